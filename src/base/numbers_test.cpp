// Tests of single storage and extended evaluation.
#include "base/numbers.h"

#include <gtest/gtest.h>

#include "base/fault.h"
#include "base/num_text.h"

namespace {

TEST(Arithmetic, StoringAndDividing) {
  EXPECT_EQ(single(0.1L), 0.1f);
  EXPECT_THROW(single(1e39L), Fault);
  EXPECT_THROW(quot(1, 0), Fault);
  EXPECT_EQ(floorOf(-2.5L), -3);
  EXPECT_EQ(nearestInt(2.5L), 2);
  EXPECT_EQ(nearestInt(3.5L), 4);
  // 80-bit evaluation: 10 / 15 rounded once, not after each step.
  EXPECT_EQ(numText(single(quot(ext(1.0f) * 10, 15))), ".6666667");
}

}  // namespace
