#pragma once

#include <deque>
#include <functional>

#include "platform/uefi/dxe_services.h"
#include "tests/simulator/firmware_volume.h"

namespace vantrel::sim {

class ConfigurationTables;
class HandleDatabase;

// The volumes published since power-on, and the DXE service that publishes one from memory.
class VolumeList {
 public:
  explicit VolumeList(HandleDatabase& handles) : handles_(handles) {}

  void PowerOn(ConfigurationTables& tables);

  FirmwareVolume& Add(VolumeContents contents);
  FirmwareVolume& at(size_t index) { return volumes_.at(index); }
  size_t size() const { return volumes_.size(); }

  // Lets the test alter each volume that firmware code publishes, before anybody reads it.
  void set_on_publish(std::function<void(VolumeContents&)> alter) { on_publish_ = std::move(alter); }

 private:
  EFI_STATUS ProcessFirmwareVolume(const void* volume, size_t size, EFI_HANDLE* handle);
  EFI_HANDLE Publish(VolumeContents contents);

  HandleDatabase& handles_;
  EFI_DXE_SERVICES services_{};
  std::deque<FirmwareVolume> volumes_;
  std::function<void(VolumeContents&)> on_publish_;
};

}  // namespace vantrel::sim
