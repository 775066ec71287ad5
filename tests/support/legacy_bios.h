#pragma once

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "platform/protocol.h"
#include "platform/uefi/legacy_bios.h"
#include "tests/simulator/heap.h"

namespace vantrel {

// A compatibility support module with ten hard disks, whose boots all fail. For Machine::Attach, or on the stack.
class LegacyBios {
 public:
  static constexpr size_t kDevices = 10;
  using Priorities = std::array<uint16_t, kDevices>;

  LegacyBios() {
    for (BBS_TABLE& device : devices) {
      device.BootPriority = BBS_TABLE::kUnprioritized;
      device.DeviceType = BbsDeviceType::kHardDisk;
    }
    protocol_.table.LegacyBoot = LegacyBoot;
    protocol_.table.GetBbsInfo = GetBbsInfo;
    EFI_HANDLE handle = nullptr;
    EXPECT_EQ(BootServices().InstallProtocolInterface(&handle, &Protocol::kGuid, {}, &protocol_.table), EFI_SUCCESS);
  }
  LegacyBios(const LegacyBios&) = delete;
  LegacyBios& operator=(const LegacyBios&) = delete;

  Priorities priorities() const {
    Priorities priorities{};
    for (size_t i = 0; i < kDevices; ++i) priorities[i] = devices[i].BootPriority;
    return priorities;
  }

  std::array<BBS_TABLE, kDevices> devices{};
  std::array<HDD_INFO, 2> channels{};
  // The table as each LegacyBoot found it.
  std::vector<Priorities> boots;

 private:
  using Protocol = EFI_LEGACY_BIOS_PROTOCOL;
  using Bound = BoundProtocol<Protocol, LegacyBios>;

  static EFI_STATUS EFIAPI LegacyBoot(Protocol* self, const EFI_DEVICE_PATH_PROTOCOL*, uint32_t, const void*) {
    const sim::HostScope host;
    LegacyBios& bios = Bound::OwnerOf(self);
    bios.boots.push_back(bios.priorities());
    return EFI_DEVICE_ERROR;
  }

  static EFI_STATUS EFIAPI GetBbsInfo(Protocol* self, uint16_t* hdd_count, HDD_INFO** hdd, uint16_t* count,
                                      BBS_TABLE** table) {
    LegacyBios& bios = Bound::OwnerOf(self);
    *hdd_count = bios.channels.size();
    *hdd = bios.channels.data();
    *count = kDevices;
    *table = bios.devices.data();
    return EFI_SUCCESS;
  }

  Bound protocol_{{}, this};
};

}  // namespace vantrel
