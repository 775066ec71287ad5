#include "board/card_health.h"

#include "board/board.h"
#include "board/storage_card.h"
#include "platform/pool.h"
#include "platform/result.h"
#include "platform/uefi/hii_string.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

using State = EFI_DRIVER_HEALTH_STATUS;

constexpr Variable kHealthDriverCount{u"DrvHealthCount", MakeGuid("91F4C6B8-0E3D-47A2-85CB-D86A14F7293E"), kVolatile};
// Only there to give the array a handle.
constexpr EFI_GUID kArrayGuid = MakeGuid("3A9C51E7-08B4-4F6D-A2C3-7E15D94B60F8");

void CountDrivers() {
  IgnoreStatus(kHealthDriverCount.WriteAs<uint64_t>(LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid).size()),
               "the count is only shown, and a count that cannot be stored shows the last one");
}

}  // namespace

CardHealth::CardHealth(Board& board) : card_(*board.Find<StorageCard>()) {
  IgnoreStatus(installed_health_.Install(nullptr, &health_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  IgnoreStatus(installed_names_.Install(installed_health_.handle(), &names_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  IgnoreStatus(array_.Install(nullptr, kArrayGuid, nullptr),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  IgnoreStatus(new_drivers_.WatchProtocol(EFI_DRIVER_HEALTH_PROTOCOL::kGuid, CountDrivers),
               "without the watch the board goes on as if the protocol never came");
  CountDrivers();
}

bool CardHealth::Manages(EFI_HANDLE controller, EFI_HANDLE child) const {
  return controller == installed_health_.handle() && (!child || child == array_.handle());
}

EFI_DRIVER_HEALTH_HII_MESSAGE* CardHealth::MakeMessages() {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (strings && message_ == 0) {
    IgnoreStatus(
        strings->NewString(strings, card_.hii_handle(), &message_, "en-US", nullptr, u"No errors were found.", nullptr),
        "a message that cannot be made leaves the card's report without a text");
  }
  const EFI_DRIVER_HEALTH_HII_MESSAGE list[] = {{card_.hii_handle(), message_, 0}, {}};
  return static_cast<EFI_DRIVER_HEALTH_HII_MESSAGE*>(CopyToPool(BytesOf(list)));
}

EFI_STATUS EFIAPI CardHealth::GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                                              State* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                              EFI_HII_HANDLE* form) {
  CardHealth& card = Health::OwnerOf(self);
  if (controller && !card.Manages(controller, child)) return EFI_UNSUPPORTED;
  *status = controller && !child ? State::kHealthy : card.array_state_;
  if (messages) *messages = *status == State::kHealthy ? card.MakeMessages() : nullptr;
  if (form) *form = *status == State::kConfigurationRequired ? card.card_.hii_handle() : nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CardHealth::Repair(EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child, void*) {
  CardHealth& card = Health::OwnerOf(self);
  if (!child || !card.Manages(controller, child)) return EFI_UNSUPPORTED;
  card.array_state_ = State::kHealthy;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CardHealth::GetDriverName(EFI_COMPONENT_NAME_PROTOCOL*, const char*, const char16_t** name) {
  *name = u"Corvan Storage Driver";
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CardHealth::GetControllerName(EFI_COMPONENT_NAME_PROTOCOL* self, EFI_HANDLE controller,
                                                EFI_HANDLE child, const char*, const char16_t** name) {
  if (!Names::OwnerOf(self).Manages(controller, child)) return EFI_UNSUPPORTED;
  *name = child ? u"Mirror Array 0" : u"Corvan Storage Accelerator";
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
