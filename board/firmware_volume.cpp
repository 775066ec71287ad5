#include "board/firmware_volume.h"

#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/dxe_services.h"
#include "platform/uefi/hii.h"

namespace vantrel::board {

EFI_STATUS FirmwareVolume::Publish() {
  if (handle_) return EFI_SUCCESS;
  const auto* services = static_cast<const EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid));
  if (!services) return EFI_UNSUPPORTED;
  return services->ProcessFirmwareVolume(contents_.data(), contents_.size(), &handle_);
}

Result<Buffer> FirmwareVolume::Read(const EFI_GUID& file) const {
  const auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle_);
  if (!volume) return EFI_NOT_READY;
  return ReadSection(*volume, file, EFI_SECTION_RAW);
}

Result<DevicePath> FirmwareVolume::PathOf(const EFI_GUID& file) const {
  auto path = DevicePath::OfHandle(handle_);
  if (path) path->Append(DeviceNodeKind::kFirmwareFile, BytesOf(file));
  return path;
}

EFI_STATUS FirmwareVolume::StartDriver(const EFI_GUID& file, const EFI_GUID* strings, EFI_HANDLE* image) {
  *image = nullptr;
  const auto path = PathOf(file);
  if (!path) return path.status();
  RETURN_IF_ERROR(BootServices().LoadImage(false, board_image_, path->get(), nullptr, 0, image));

  EFI_STATUS status = strings ? AttachStrings(*image, *strings) : EFI_SUCCESS;
  if (EFI_ERROR(status)) {
    IgnoreStatus(BootServices().UnloadImage(std::exchange(*image, nullptr)),
                 "the failure to attach the strings is the one reported");
    return status;
  }
  void* package_list = HandleProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(*image);
  status = BootServices().StartImage(*image, nullptr, nullptr);
  if (EFI_ERROR(status)) {
    // The platform has unloaded the driver, but the strings would keep its handle alive.
    if (strings)
      IgnoreStatus(
          BootServices().UninstallProtocolInterface(*image, &EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, package_list),
          "the failure to attach the strings is the one reported");
    *image = nullptr;
  }
  return status;
}

EFI_STATUS FirmwareVolume::AttachStrings(EFI_HANDLE image, const EFI_GUID& strings) {
  auto list = Read(strings);
  if (!list) return list.status();
  Buffer& kept = package_lists_.emplace_back(std::move(*list));
  return BootServices().InstallProtocolInterface(&image, &EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, EFI_NATIVE_INTERFACE,
                                                 kept.data());
}

}  // namespace vantrel::board
