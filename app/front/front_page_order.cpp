/*
 * Builds the button order by pulling stored entries forward within the default one, so the result
 * stays a permutation at every step.
 */
#include "app/front/front_page_order.h"

#include <algorithm>

namespace vantrel::app {

FrontPageOrder ReadFrontPageOrder() {
  FrontPageOrder order = kDefaultFrontPageOrder;
  auto slot = order.begin();
  for (const FrontButton wanted : kFrontPageLayoutOrder.ReadAs<FrontPageOrder>().value_or(order)) {
    const auto unplaced = std::find(slot, order.end(), wanted);
    if (unplaced == order.end()) break;
    // Stored 7, 5, 7 turns 5 6 7 8 9 into 7 5 6 8 9, and the second 7 ends the loop.
    std::rotate(slot++, unplaced, unplaced + 1);
  }
  return order;
}

}  // namespace vantrel::app
