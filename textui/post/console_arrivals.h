#pragma once

#include <array>

#include "platform/event.h"

namespace vantrel::textui {

struct TextUi;

// Starts the POST screen as soon as graphics output, console control, text input and text output are all there.
class ConsoleArrivals {
 public:
  explicit ConsoleArrivals(TextUi& ui) : ui_(ui) {}

  // Those that are there already count, so the screen may be up when this returns.
  EFI_STATUS RegisterPostScreenNotifications();

 private:
  enum Device : size_t { kGraphics, kConsoleControl, kTextInput, kTextOutput, kDeviceCount };

  struct Watch {
    Event event;
    bool arrived = false;
  };

  void OnPostScreenProtocolArrival(Device device);
  // Whether the device can be used.
  bool Adopt(Device device, EFI_HANDLE handle);

  TextUi& ui_;
  std::array<Watch, kDeviceCount> watches_;
  // Follows the graphics outputs for good, where the others end with POST.
  Event graphics_changes_;
};

}  // namespace vantrel::textui
