// Tests of the landxml command line's --interval: the shortest interval allowed.
#include "table/landxml_command.h"

#include <gtest/gtest.h>

namespace {

// The man page allows 0.01 m or more: 0.01 itself is taken, a millimetre less is
// refused, a millimetre more is taken.
TEST(LandXmlCommand, IntervalOfAHundredthOfAMetreOrMore) {
  const struct {
    const char* interval;
    bool allowed;
  } cases[] = {
      {"0.009", false},
      {"0.01", true},  // read as written, not as the single just under it
      {"0.011", true},
      {"1E400", false},  // beyond the range of numbers
      {"abc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    const LandXmlCommand command =
        parseLandXmlCommand({"--interval", c.interval, "a.dat", "b.xml", "c.dat"});
    EXPECT_EQ(command.wrong.empty(), c.allowed) << command.wrong;
  }
}

}  // namespace
