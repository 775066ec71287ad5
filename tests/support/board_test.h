#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/simulated_board.h"

namespace vantrel {

// The fixture for tests of the whole driver. A failed test prints the end of the serial log.
class BoardTest : public testing::Test, public SimulatedBoard {
 protected:
  ~BoardTest() override {
    constexpr size_t kShown = 2000;
    if (!HasFailure()) return;
    std::printf("The serial log ends:\n%s", serial().c_str() + serial().size() - std::min(serial().size(), kShown));
  }
};

}  // namespace vantrel
