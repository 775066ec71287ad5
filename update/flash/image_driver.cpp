#include "update/flash/image_driver.h"

#include "platform/protocols/flash_update.h"

namespace vantrel::update {
namespace {

constexpr EFI_GUID kPlaceholder = MakeGuid("B3D1570E-62A9-4C84-9E1F-7A05C48D26F3");
constexpr EFI_GUID kFlash = FLASH_UPDATE_PROTOCOL::kGuid;

}  // namespace

ImageDriver::~ImageDriver() {
  if (image_) {
    BootServices().UnloadImage(image_);
    // A driver that cannot be unloaded must at least not be the one that checks the next image.
    for (EFI_HANDLE handle : LocateHandles(kFlash)) {
      BootServices().UninstallProtocolInterface(handle, &kFlash, HandleProtocol<FLASH_UPDATE_PROTOCOL>(handle));
    }
  }
  for (const Resident& resident : residents_) {
    EFI_HANDLE handle = resident.placeholder.handle();
    BootServices().InstallProtocolInterface(&handle, &kFlash, EFI_NATIVE_INTERFACE, resident.interface);
  }
}

EFI_STATUS ImageDriver::Start(EFI_HANDLE parent, Bytes program) {
  RETURN_IF_ERROR(SetResidentsAside());
  // An image that the platform's policy forbids is loaded all the same, and has to be unloaded.
  RETURN_IF_ERROR(BootServices().LoadImage(false, parent, nullptr, program.data(), program.size(), &image_));
  const EFI_STATUS status = BootServices().StartImage(image_, nullptr, nullptr);
  // The platform unloads a driver whose entry fails.
  if (EFI_ERROR(status)) image_ = nullptr;
  return status;
}

EFI_STATUS ImageDriver::SetResidentsAside() {
  for (EFI_HANDLE handle : LocateHandles(kFlash)) {
    Resident resident{.interface = HandleProtocol<FLASH_UPDATE_PROTOCOL>(handle)};
    RETURN_IF_ERROR(resident.placeholder.Install(handle, kPlaceholder, nullptr));
    RETURN_IF_ERROR(BootServices().UninstallProtocolInterface(handle, &kFlash, resident.interface));
    residents_.push_back(std::move(resident));
  }
  return EFI_SUCCESS;
}

}  // namespace vantrel::update
