#include "update/flash/image_driver.h"

#include "platform/protocols/flash_update.h"
#include "platform/result.h"

namespace vantrel::update {
namespace {

constexpr EFI_GUID kPlaceholder = MakeGuid("B3D1570E-62A9-4C84-9E1F-7A05C48D26F3");
constexpr EFI_GUID kFlash = FLASH_UPDATE_PROTOCOL::kGuid;

}  // namespace

ImageDriver::~ImageDriver() {
  if (image_) {
    IgnoreStatus(BootServices().UnloadImage(image_),
                 "the driver's protocols are taken away below whether or not it unloads");
    // A driver that cannot be unloaded must at least not be the one that checks the next image.
    for (EFI_HANDLE handle : LocateHandles(kFlash)) {
      IgnoreStatus(
          BootServices().UninstallProtocolInterface(handle, &kFlash, HandleProtocol<FLASH_UPDATE_PROTOCOL>(handle)),
          "an interface that the firmware will not remove stays installed either way");
    }
  }
  for (const Resident& resident : residents_) {
    EFI_HANDLE handle = resident.placeholder.handle();
    IgnoreStatus(BootServices().InstallProtocolInterface(&handle, &kFlash, EFI_NATIVE_INTERFACE, resident.interface),
                 "the image driver is going away, with no one left to tell");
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
