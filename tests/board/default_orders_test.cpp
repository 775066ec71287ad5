#include "tests/support/board_test.h"

namespace vantrel::board {
namespace {

using DefaultOrdersTest = BoardTest;

TEST_F(DefaultOrdersTest, FollowsTheOptionsButNotTheUsersOrder) {
  constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
  constexpr Variable kDefault{u"DefaultBootOrder", MakeGuid("45CF35F6-0D6E-4D04-856A-0370A5B16F53")};
  using Order = std::array<uint16_t, 3>;
  // The order that the board finds at one start after another, and the default that it keeps.
  const std::pair<Order, Order> starts[] = {{{3, 1, 2}, {3, 1, 2}}, {{2, 1, 3}, {3, 1, 2}}, {{4, 2, 3}, {3, 2, 4}}};
  Order found{};
  BeforeDriver([&](Board&) { EXPECT_EQ(kBootOrder.WriteAs(found), EFI_SUCCESS); });
  for (const auto& [order, expected] : starts) {
    found = order;
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    EXPECT_EQ(kDefault.ReadAs<Order>(), expected);
  }
}

}  // namespace
}  // namespace vantrel::board
