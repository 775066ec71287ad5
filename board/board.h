#pragma once

#include <memory>
#include <utility>

#include "board/firmware_volume.h"
#include "board/hardware_router.h"
#include "board/serial_log.h"
#include "platform/type_registry.h"

namespace vantrel::board {

// Everything that the setup driver expects from the rest of a board's firmware. It stays until the power goes.
class Board {
 public:
  // `image` is the board's own image. `volume` is 8-byte aligned and outlives the board.
  Board(EFI_HANDLE image, Bytes volume, SerialLog::Writer serial);

  // The three steps of a start, in order.
  // Publishes the volume and adds the services.
  EFI_STATUS Prepare();
  // Starts the setup driver, then connects the devices.
  EFI_STATUS StartDriver();
  // Hands over to the driver's POST handshake, which as a rule does not return. EFI_NOT_FOUND when there is none.
  EFI_STATUS RunBootPhase();

  // Makes a service and keeps it. Any class will do; it gets the board if its constructor asks for that.
  template <typename Service, typename... Arguments>
  Service& Add(Arguments&&... arguments) {
    std::shared_ptr<Service> service;
    if constexpr (std::is_constructible_v<Service, Board&, Arguments...>) {
      service = std::make_shared<Service>(*this, std::forward<Arguments>(arguments)...);
    } else {
      service = std::make_shared<Service>(std::forward<Arguments>(arguments)...);
    }
    return services_.Add(std::move(service));
  }

  // The service of this class that was added first, or null.
  template <typename Service>
  Service* Find() const {
    return services_.Find<Service>();
  }

  EFI_HANDLE image() const { return image_; }
  // The setup driver's image, while it is loaded.
  EFI_HANDLE driver_image() const { return driver_image_; }
  FirmwareVolume& volume() { return volume_; }
  HardwareRouter& hardware() { return hardware_; }

 private:
  EFI_HANDLE image_;
  EFI_HANDLE driver_image_ = nullptr;
  SerialLog log_;
  HardwareRouter hardware_;
  FirmwareVolume volume_;
  TypeRegistry services_;
};

}  // namespace vantrel::board
