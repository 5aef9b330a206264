// Installing the build folder into a prefix and packing it as a Debian package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Standard output and standard error together.
RunResult run(const std::string& command) {
  // The redirection binds to the last command of a chain only, so in "cd X && cpack" the errors of
  // cpack are caught and those of cd are not.
  return runCommand(command + " 2>&1", {}, std::chrono::minutes(10));
}

// Single quotes keep blanks and dollar signs literal in the shell; the path itself must hold no
// single quote, which would end the quoting early.
std::string quoted(const fs::path& path) { return std::string("'").append(path.string()) + "'"; }

// The regular files under root, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> files;
  // Folders are walked but not recorded, so an empty folder leaves no trace in the set.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// Debian's compressed documentation: a gzip stream that holds neither the
// original file name nor a time (gzip -9n), so the package is reproducible.
void expectReproducibleGzip(const fs::path& path) {
  const std::string bytes = readFile(path.string());
  // The fixed gzip header is 10 bytes long. Stopping here on a shorter file keeps the index and
  // substr calls below within bounds.
  ASSERT_GE(bytes.size(), 10u) << path << " is not a gzip file";
  EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << path << " is not a gzip file";
  // Byte 3 holds the header flags; bit 0x08 is set when a file name follows the header.
  EXPECT_EQ(bytes[3] & 0x08, 0) << path << " holds the original file name";
  // Bytes 4 to 7 are the modification time, zero when none is stored. The expected value is built
  // by count because a literal of zero bytes would convert to an empty string.
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << path << " holds a time";
}

// Checks an installed tree below root (a prefix): the programs, a compressed
// man page for every program, the example with its description, the copyright
// and the changelog, and nothing else.
void expectInstalledTree(const fs::path& root) {
  const std::set<std::string> files = filesUnder(root);
  for (const char* file :
       {"bin/lsection", "bin/lsection-preview", "bin/lsection-table",
        "share/man/man1/lsection.1.gz", "share/man/man1/lsection-preview.1.gz",
        "share/man/man1/lsection-table.1.gz", "share/doc/lsection/road.dat",
        "share/doc/lsection/road.csv", "share/doc/lsection/README.md",
        "share/doc/lsection/copyright", "share/doc/lsection/changelog.gz"}) {
    EXPECT_TRUE(files.count(file)) << file << " is not installed";
  }
  // The reverse direction: each file found must lie directly in one of the three folders. For
  // "bin/lsection" the folder is "bin" and the page looked up is "share/man/man1/lsection.1.gz".
  for (const std::string& file : files) {
    const fs::path path = file;
    const std::string folder = path.parent_path().string();
    EXPECT_TRUE(folder == "bin" || folder == "share/man/man1" || folder == "share/doc/lsection")
        << file << " is installed outside the program, manual and example folders";
    if (folder == "bin") {
      EXPECT_EQ(access((root / path).c_str(), X_OK), 0) << file << " is not executable";
      EXPECT_TRUE(files.count("share/man/man1/" + path.filename().string() + ".1.gz"))
          << file << " has no man page";
    }
    if (path.extension() == ".gz") expectReproducibleGzip(root / path);
  }
  EXPECT_EQ(readFixture(root / "share/doc/lsection/road.dat"),
            readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  // Regression: the installed guide told the user to run ../build/lsection.
  const std::string guide = readFile((root / "share/doc/lsection/README.md").string());
  EXPECT_EQ(guide.find("../build/"), std::string::npos) << "the installed README.md runs the build";
  // The line end right after the name requires a command line that pipes into the bare program
  // name, found through PATH and given no arguments.
  EXPECT_NE(guide.find("| lsection\n"), std::string::npos)
      << "the installed README.md runs no lsection";
  // rfind with position 0 can match only at the start, so 0 means the file begins with this line.
  EXPECT_EQ(readFile((root / "share/doc/lsection/copyright").string())
                .rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u)
      << "the copyright file is not in Debian's machine-readable format";
}

// The script a program writes for data in a fresh folder below the current one.
std::string scriptOf(const fs::path& program, const fs::path& data, const std::string& folder) {
  // Each call needs a folder name of its own: copy_file throws if road.dat is already there, and
  // two programs sharing a folder would write the same road.scr.
  fs::create_directory(folder);
  fs::copy_file(data, fs::path(folder) / "road.dat");
  ProgramOptions options = inFolder(folder);
  options.program = program.string();
  const RunResult outcome = runProgram("road.dat\nroad\n", options);
  // An ASSERT cannot be used in a function that returns a value, so after a failure the script is
  // still read and returned.
  EXPECT_EQ(outcome.status, 0) << program << ": " << outcome.output;
  return readFile((fs::path(folder) / "road.scr").string());
}

// Installs into a temporary prefix, checks the tree, then runs the installed and the built program
// on their own copies of the example and compares the results.
TEST(Install, InstalledProgramWritesTheScriptOfTheBuiltOne) {
  TempFolder temp;
  const fs::path prefix = temp.path / "prefix";
  const RunResult install = run(quoted(LSECTION_CMAKE) + " --install " +
                                quoted(LSECTION_BUILD_DIR) + " --prefix " + quoted(prefix));
  ASSERT_EQ(install.status, 0) << install.output;
  expectInstalledTree(prefix);
  // A missing man fails the test but does not end it; the script and table comparisons below do
  // not need it.
  if (run("command -v man").status != 0) {
    ADD_FAILURE() << "man is missing: install the Debian package man-db";
  } else {
    for (const char* program : {"lsection", "lsection-preview", "lsection-table"}) {
      const fs::path page = prefix / "share/man/man1" / (std::string(program) + ".1.gz");
      // The -l option formats the given file instead of searching the system's manual by name, and
      // MANWIDTH fixes the line width whatever the terminal.
      const RunResult read = run("MANWIDTH=80 man -l " + quoted(page));
      EXPECT_EQ(read.status, 0) << page << ": " << read.output;
      EXPECT_NE(read.output.find("NAME"), std::string::npos) << page << ": " << read.output;
      EXPECT_NE(read.output.find(program), std::string::npos) << page << ": " << read.output;
    }
  }

  const std::string installed = scriptOf(prefix / "bin/lsection",
                                         prefix / "share/doc/lsection/road.dat", "installed");
  const std::string built = scriptOf(LSECTION_EXE, fs::path(LSECTION_EXAMPLES) / "road.dat", "built");
  // Two empty scripts would compare equal, so the comparison counts only once the built program's
  // script is known to hold something.
  ASSERT_FALSE(built.empty());
  // Comparing inside EXPECT_TRUE keeps both whole scripts out of the failure message.
  EXPECT_TRUE(installed == built) << "the installed program writes another script";

  const RunResult exported = run(quoted(prefix / "bin/lsection-table") + " export " +
                                 quoted(prefix / "share/doc/lsection/road.dat") + " road.csv");
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(readFile("road.csv"), readFile((prefix / "share/doc/lsection/road.csv").string()))
      << "the installed lsection-table does not export the installed example as its road.csv";
}

// The Debian tools the package test uses, each with the package that holds it.
bool haveDebianTools() {
  // std::pair deduces const char* for both members, so entries with literals of different lengths
  // share one type and can form the list. The first missing tool ends the loop.
  for (const auto& [tool, package] : {std::pair{"dpkg-deb", "dpkg"},
                                      std::pair{"dpkg-shlibdeps", "dpkg-dev"},
                                      std::pair{"file", "file"}}) {
    if (run(std::string("command -v ") + tool).status != 0) {
      ADD_FAILURE() << tool << " is missing: install the Debian package " << package;
      return false;
    }
  }
  return true;
}

// Parts are trimmed of blanks and line ends, and empty ones dropped: " a,, b\n" split at ',' gives
// "a" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    // For a part of blanks only, find_first_not_of gives npos and everything is erased. On the
    // next line npos + 1 then wraps to 0, which is harmless on an empty string.
    part.erase(0, part.find_first_not_of(" \n"));
    part.erase(part.find_last_not_of(" \n") + 1);
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

TEST(Package, DebHoldsTheInstalledTreeAndDeclaresItsLibraries) {
  TempFolder temp;
  if (!haveDebianTools()) return;
  // cpack reads its configuration from the current folder, hence the cd. The -B folder is resolved
  // after it, so it has to be an absolute path.
  const RunResult pack = run("cd " + quoted(LSECTION_BUILD_DIR) + " && " + quoted(LSECTION_CPACK) +
                             " -G DEB -B " + quoted(temp.path / "pack"));
  ASSERT_EQ(pack.status, 0) << pack.output;
  std::vector<fs::path> packages;
  // Only the top level is searched, so packages in cpack's working subfolders are not counted.
  for (const auto& entry : fs::directory_iterator(temp.path / "pack")) {
    if (entry.path().extension() == ".deb") packages.push_back(entry.path());
  }
  // Exactly one package must exist before front() is called, which is undefined on an empty
  // vector.
  ASSERT_EQ(packages.size(), 1u) << pack.output;
  const fs::path deb = packages.front();

  // Extracting with -x unpacks the files without installing the package, so the system stays
  // unchanged.
  const RunResult unpack = run("dpkg-deb -x " + quoted(deb) + " root");
  ASSERT_EQ(unpack.status, 0) << unpack.output;
  ASSERT_TRUE(fs::is_directory("root/usr"));
  for (const std::string& file : filesUnder("root")) {
    EXPECT_EQ(file.rfind("usr/", 0), 0u) << file << " is not under /usr";
  }
  expectInstalledTree("root/usr");

  EXPECT_EQ(run("dpkg-deb -f " + quoted(deb) + " Package").output, "lsection\n");
  // The newest changelog entry names the packed version.
  const RunResult version = run("dpkg-deb -f " + quoted(deb) + " Version");
  const RunResult changelog = run("gzip -dc root/usr/share/doc/lsection/changelog.gz");
  ASSERT_EQ(changelog.status, 0) << changelog.output;
  // Keeps the text up to and including the first ')', the entry's name and version. Without a ')'
  // npos + 1 wraps to 0 and the empty result fails the comparison.
  EXPECT_EQ(changelog.output.substr(0, changelog.output.find(')') + 1),
            "lsection (" + split(version.output, '\n').at(0) + ")")
      << changelog.output;
  const RunResult depends = run("dpkg-deb -f " + quoted(deb) + " Depends");
  ASSERT_EQ(depends.status, 0) << depends.output;
  std::set<std::string> names;
  for (const std::string& dependency : split(depends.output, ',')) {
    // Cuts off a version condition or an alternative: "a (>= 1)" and "a | b" both give "a". A bare
    // name has neither character, so npos keeps it whole.
    const std::string name = dependency.substr(0, dependency.find_first_of(" ("));
    names.insert(name);
    EXPECT_EQ(name.find("-dev"), std::string::npos) << dependency << " is not a run-time package";
    // dpkg-query fails for a name the package database does not know, which catches a misspelt
    // dependency.
    EXPECT_EQ(run("dpkg-query -W " + name).status, 0)
        << dependency << " is not a package of this system";
  }
  EXPECT_TRUE(names.count("libc6")) << depends.output;
  EXPECT_TRUE(names.count("libstdc++6")) << depends.output;
  // dpkg-shlibdeps finds packages through the shared libraries that binaries link, so a package of
  // data files has to be declared separately.
  EXPECT_TRUE(names.count("librecad-data")) << "the preview's stroke font: " << depends.output;
  EXPECT_TRUE(names.count("libpugixml1v5")) << "lsection-table's LandXML reader: " << depends.output;
}

}  // namespace
