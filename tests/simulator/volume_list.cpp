#include "tests/simulator/volume_list.h"

#include "platform/result.h"
#include "tests/simulator/configuration_tables.h"
#include "tests/simulator/handle_database.h"

namespace vantrel::sim {

void VolumeList::PowerOn(ConfigurationTables& tables) {
  volumes_.clear();
  ServeTable<&VolumeList::ProcessFirmwareVolume>(this, services_.ProcessFirmwareVolume, "ProcessFirmwareVolume",
                                                 TPL_CALLBACK);
  IgnoreStatus(tables.Install(&EFI_DXE_SERVICES::kGuid, &services_),
               "a table that cannot be installed is one the machine starts without");
}

FirmwareVolume& VolumeList::Add(VolumeContents contents) {
  const HostScope host;
  const size_t index = volumes_.size();
  Publish(std::move(contents));
  return volumes_[index];
}

EFI_STATUS VolumeList::ProcessFirmwareVolume(const void* volume, size_t size, EFI_HANDLE* handle) {
  auto contents = VolumeContents::Parse(BytesAt(volume, size));
  if (!contents) return contents.status();
  if (on_publish_) on_publish_(*contents);
  *handle = Publish(std::move(*contents));
  return EFI_SUCCESS;
}

EFI_HANDLE VolumeList::Publish(VolumeContents contents) {
  const FirmwareVolume& volume = volumes_.emplace_back(std::move(contents));
  return handles_.Install(handles_.InstallPath(nullptr, volume.path()), volume.protocol());
}

}  // namespace vantrel::sim
