#include "board/default_orders.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
constexpr Variable kDriverOrder{u"DriverOrder", EFI_GLOBAL_VARIABLE};
constexpr Variable kLegacyOrder{u"LegacyDevOrder", MakeGuid("A56074DB-65FE-45F7-BD21-2D2BDD8E9652")};
constexpr Variable kDefaultBootOrder{u"DefaultBootOrder", MakeGuid("45CF35F6-0D6E-4D04-856A-0370A5B16F53")};
constexpr Variable kDefaultDriverOrder{u"DefaultDriverOrder", MakeGuid("DE788BED-B6E2-4290-BDC8-2ABB65D62178")};
constexpr Variable kDefaultLegacyOrder{u"DefaultLegacyDevOrder", MakeGuid("3C4EAD08-45AE-4315-8D15-A60EAA8CAF69")};

std::vector<uint16_t> ReadOrder(const Variable& variable) {
  std::vector<uint16_t> order;
  const auto bytes = variable.Read();
  if (!bytes) return order;
  ByteReader in(*bytes);
  for (uint16_t number = in.U16(); in.Ok(); number = in.U16()) order.push_back(number);
  return order;
}

bool Holds(const std::vector<uint16_t>& order, uint16_t number) {
  return std::ranges::find(order, number) != order.end();
}

void UpdateOptionOrder(const Variable& order, const Variable& default_order) {
  const auto current = ReadOrder(order);
  const auto before = ReadOrder(default_order);
  auto updated = before;
  std::erase_if(updated, [&](uint16_t number) { return !Holds(current, number); });
  for (const uint16_t number : current) {
    if (!Holds(updated, number)) updated.push_back(number);
  }
  if (updated != before)
    IgnoreStatus(default_order.Write(ElementBytes(updated)),
                 "a default order that cannot be stored is made again at the next start");
}

// Setup uses a default legacy order only when it is as long as the present one.
void UpdateLegacyOrder() {
  const auto current = kLegacyOrder.Read();
  const auto before = kDefaultLegacyOrder.Read();
  if (current && (!before || before->size() != current->size()))
    IgnoreStatus(kDefaultLegacyOrder.Write(*current),
                 "a default order that cannot be stored is made again at the next start");
}

}  // namespace

void UpdateDefaultOrders() {
  UpdateOptionOrder(kBootOrder, kDefaultBootOrder);
  UpdateOptionOrder(kDriverOrder, kDefaultDriverOrder);
  UpdateLegacyOrder();
}

}  // namespace vantrel::board
