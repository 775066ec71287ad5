#pragma once

#include <optional>
#include <vector>

#include "platform/protocols/hdd_security.h"

namespace vantrel::engine {
class HiiStrings;
}

namespace vantrel::boot {

// The drives that take a password, in handle order. The platform's driver reads it too, so it never moves.
class DriveList {
 public:
  explicit DriveList(engine::HiiStrings& strings) : strings_(strings) {}
  DriveList(const DriveList&) = delete;
  DriveList& operator=(const DriveList&) = delete;
  ~DriveList() { Replace({}); }

  // Follows the drives that have come and gone; one that stays keeps its record. Returns the count.
  uint16_t BuildHddSecurityDeviceList();
  // Null beyond the last drive, and for one that has been unplugged. Builds the list when it is empty.
  IDE_SECURITY_DEVICE* GetHddSecurityDevice(size_t index);

  uint16_t count() const { return count_; }

 private:
  std::optional<IDE_SECURITY_DEVICE> Describe(EFI_HANDLE handle, size_t position);
  void Replace(std::vector<IDE_SECURITY_DEVICE> drives);

  engine::HiiStrings& strings_;
  // All that the list was built from, with those that were left out.
  std::vector<EFI_HANDLE> handles_;
  std::vector<IDE_SECURITY_DEVICE> drives_;
  // `drives_` as the platform's driver sees it.
  IDE_SECURITY_DEVICE* first_ = nullptr;
  uint16_t count_ = 0;
};

}  // namespace vantrel::boot
