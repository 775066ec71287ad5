#include "board/card_health.h"

#include "board/board.h"
#include "board/storage_card.h"
#include "platform/pool.h"
#include "platform/uefi/hii_string.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

using State = EFI_DRIVER_HEALTH_STATUS;

constexpr Variable kHealthDriverCount{u"DrvHealthCount", MakeGuid("91F4C6B8-0E3D-47A2-85CB-D86A14F7293E"), kVolatile};
// Only there to give the array a handle.
constexpr EFI_GUID kArrayGuid = MakeGuid("3A9C51E7-08B4-4F6D-A2C3-7E15D94B60F8");

void CountDrivers() { kHealthDriverCount.WriteAs<uint64_t>(LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid).size()); }

}  // namespace

CardHealth::CardHealth(Board& board) : card_(*board.Find<StorageCard>()) {
  installed_health_.Install(nullptr, &health_.table);
  installed_names_.Install(installed_health_.handle(), &names_.table);
  array_.Install(nullptr, kArrayGuid, nullptr);
  new_drivers_.WatchProtocol(EFI_DRIVER_HEALTH_PROTOCOL::kGuid, CountDrivers);
  CountDrivers();
}

bool CardHealth::Manages(EFI_HANDLE controller, EFI_HANDLE child) const {
  return controller == installed_health_.handle() && (!child || child == array_.handle());
}

EFI_DRIVER_HEALTH_HII_MESSAGE* CardHealth::MakeMessages() {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (strings && message_ == 0) {
    strings->NewString(strings, card_.hii_handle(), &message_, "en-US", nullptr, u"No errors were found.", nullptr);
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
