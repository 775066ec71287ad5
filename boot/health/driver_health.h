#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/driver_health.h"
#include "platform/variable.h"

namespace vantrel::engine {
struct Control;
struct Engine;
}  // namespace vantrel::engine

namespace vantrel::boot {

// How many rows the chosen driver's page has; 64 bits.
inline constexpr Variable kHealthControllerCount{u"DrvHealthCtrlCnt", MakeGuid("58279C2D-FB19-466E-B42E-CD437016DC25"),
                                                 kVolatile};

// Behind setup's driver-health pages: the drivers that report on their devices, and the devices of the chosen one.
class DriverHealth {
 public:
  // A controller, or one of its children.
  struct Node {
    EFI_HANDLE controller;
    EFI_HANDLE child;
    // As last read.
    EFI_DRIVER_HEALTH_STATUS state;
  };

  explicit DriverHealth(engine::Engine& engine) : engine_(engine) {}

  // The name and overall state of a driver; nothing beyond the last.
  std::optional<Text> GetDriverHealthDriverName(size_t driver);
  // Lists the driver's devices, and writes `DrvHealthCtrlCnt`.
  EFI_STATUS SelectDriverHealthDriver(size_t driver);

  const std::vector<Node>& nodes() const { return nodes_; }
  // The name of a device and its state, which is read again; nothing when that fails.
  std::optional<Text> GetControllerHealthText(size_t node);
  // Does what the device's state calls for. For one that needs configuring, `control` becomes a link to its form.
  void ProcessDriverHealthItem(engine::Control& control, size_t node);

 private:
  void BuildDriverHealthControllerList(EFI_DRIVER_HEALTH_PROTOCOL& driver);
  Text WithState(const Text& name, EFI_DRIVER_HEALTH_STATUS state);
  void Report(EFI_DRIVER_HEALTH_PROTOCOL& driver, Node& node, engine::Control& control);
  void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages);
  void LinkToForm(engine::Control& control, EFI_HII_HANDLE form);
  void Reconnect(const Node& node);
  void Reboot(EFI_DRIVER_HEALTH_PROTOCOL& driver);
  // Returns whether the first button was chosen.
  bool ShowBox(const Text& message, uint8_t type);
  // Null when there is none, or it has been unloaded since.
  EFI_DRIVER_HEALTH_PROTOCOL* ChosenDriver() const;

  engine::Engine& engine_;
  EFI_HANDLE chosen_ = nullptr;
  std::vector<Node> nodes_;
};

}  // namespace vantrel::boot
