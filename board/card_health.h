#pragma once

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/driver_health.h"

namespace vantrel::board {

class Board;
class StorageCard;

// The storage card's reports on its health. After each start the card is healthy, and its one array needs a repair.
// It also keeps `DrvHealthCount`, by which the board's forms know how many drivers report.
class CardHealth {
 public:
  explicit CardHealth(Board& board);
  CardHealth(const CardHealth&) = delete;
  CardHealth& operator=(const CardHealth&) = delete;

  void set_array_state(EFI_DRIVER_HEALTH_STATUS state) { array_state_ = state; }

 private:
  using Health = BoundProtocol<EFI_DRIVER_HEALTH_PROTOCOL, CardHealth>;
  using Names = BoundProtocol<EFI_COMPONENT_NAME_PROTOCOL, CardHealth>;

  static EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                                           EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                           EFI_HII_HANDLE* form);
  static EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child, void*);
  static EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME_PROTOCOL* self, const char*, const char16_t** name);
  static EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                                             const char*, const char16_t** name);

  bool Manages(EFI_HANDLE controller, EFI_HANDLE child) const;
  EFI_DRIVER_HEALTH_HII_MESSAGE* MakeMessages();

  const StorageCard& card_;
  EFI_DRIVER_HEALTH_STATUS array_state_ = EFI_DRIVER_HEALTH_STATUS::kRepairRequired;
  EFI_STRING_ID message_ = 0;
  Health health_ = {{GetHealthStatus, Repair}, this};
  Names names_ = {{GetDriverName, GetControllerName, "en;en-US"}, this};
  // The driver's handle stands for the card too.
  InstalledProtocol installed_health_;
  InstalledProtocol installed_names_;
  InstalledProtocol array_;
  Event new_drivers_;
};

}  // namespace vantrel::board
