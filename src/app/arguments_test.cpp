// Tests of the command line: the dialogue, --help, --version and refused arguments.
#include "app/arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(Arguments, OnlyNoneOrExactlyOneKnownOptionIsTaken) {
  struct Case {
    std::vector<std::string> arguments;
    Request request;
  };
  // The near misses matter most: "-h" and "--HELP" show that neither short forms nor other letter
  // cases are taken, and one empty argument is Refused, unlike an empty list, which means
  // Dialogue.
  const Case cases[] = {
      {{}, Request::Dialogue},
      {{"--help"}, Request::Help},
      {{"--version"}, Request::Version},
      {{"road.dat"}, Request::Refused},
      {{"-h"}, Request::Refused},
      {{"--HELP"}, Request::Refused},
      {{""}, Request::Refused},
      {{"--help", "--version"}, Request::Refused},
      {{"--version", "road.dat"}, Request::Refused},
  };
  for (const Case& c : cases) {
    // Adds the case's arguments to a failure message, which would otherwise point only at the
    // shared line in the loop.
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(readArguments(c.arguments), c.request);
  }
}

TEST(Arguments, UsageLineNamesTheFirstUnknownArgument) {
  const std::string usage =
      "; usage: lsection [--help | --version], or no argument for the dialogue\n";
  EXPECT_EQ(usageLine({"--help", "road.dat", "x"}), "lsection: unknown argument 'road.dat'" + usage);
  // Both options are known, so the default wording survives the loop.
  EXPECT_EQ(usageLine({"--help", "--version"}), "lsection: too many arguments" + usage);
}

TEST(Arguments, VersionIsOneLineWithTheProgramsName) {
  const std::string version = versionText();
  EXPECT_EQ(version.rfind("lsection ", 0), 0u) << version;
  // The first line feed being the last character proves both that the text ends its line and that
  // no second line follows.
  EXPECT_EQ(version.find('\n'), version.size() - 1) << version;
}

}  // namespace
