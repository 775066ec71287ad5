#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/protocol.h"
#include "platform/protocols/flash_update.h"

namespace vantrel::board {

// The board's flash protocol, both the resident one and that of an image's driver. It accepts an image for this model
// that is signed with the build's key; tools/pack_update.py describes the format.
class FlashService {
 public:
  FlashService();
  ~FlashService() { instance_ = earlier_; }
  FlashService(const FlashService&) = delete;
  FlashService& operator=(const FlashService&) = delete;

  // The entry of the flash driver: a service that lasts until the image is unloaded.
  static EFI_STATUS StartDriver(EFI_HANDLE image);

 private:
  using Callback = FLASH_UPDATE_PROTOCOL::Callback;

  static size_t EFIAPI Flash(const void* file, Callback progress, size_t mode);
  static size_t EFIAPI Check(const void* file, Callback progress, size_t mode, FLASH_UPDATE_PROTOCOL* self);
  static EFI_STATUS EFIAPI Unload(EFI_HANDLE image);

  bool Accept(Bytes image);
  // Null, or what went wrong.
  const char* Write(Bytes image, Callback progress);

  // Flash gets no `self`. In the simulator, the resident service and the driver's share this.
  static inline FlashService* instance_ = nullptr;
  FlashService* earlier_ = std::exchange(instance_, this);

  std::string model_;
  std::string major_version_;
  std::string minor_version_;
  std::string date_;
  uint32_t options_ = 0;
  uint32_t remaining_ = 0;
  FLASH_UPDATE_INFO info_{.Options = &options_, .Remaining = &remaining_};
  FLASH_UPDATE_PROTOCOL protocol_{.Info = &info_, .Flash = Flash, .Check = Check};
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
