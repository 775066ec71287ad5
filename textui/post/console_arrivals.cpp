#include "textui/post/console_arrivals.h"

#include <algorithm>

#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/device_path.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

// In the order of ConsoleArrivals::Device.
constexpr EFI_GUID kWatchedProtocols[] = {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, EFI_CONSOLE_CONTROL_PROTOCOL::kGuid,
                                          EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid,
                                          EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid};

// A platform with one console handle may not have entered it as the input's yet. Where input has a handle of its own,
// taking the output's would cut every reader off from the keyboard.
void ShareConsoleHandle() {
  EFI_SYSTEM_TABLE& table = SystemTable();
  if (!table.ConsoleOutHandle || !HandleProtocol<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>(table.ConsoleOutHandle)) return;
  table.ConsoleInHandle = table.ConsoleOutHandle;
  table.Hdr.CRC32 = 0;
  IgnoreStatus(BootServices().CalculateCrc32(&table, table.Hdr.HeaderSize, &table.Hdr.CRC32),
               "the checksum routine fails only on a null table or size");
}

}  // namespace

EFI_STATUS ConsoleArrivals::RegisterPostScreenNotifications() {
  for (size_t device = 0; device < kDeviceCount; ++device) {
    IgnoreStatus(
        watches_[device].event.WatchProtocol(
            kWatchedProtocols[device], [this, device] { OnPostScreenProtocolArrival(static_cast<Device>(device)); }),
        "a watch that fails leaves it to the handshake to start the screen");
  }
  RETURN_IF_ERROR(graphics_changes_.WatchProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid,
                                                  [this] { ui_.graphics.LocateGraphicsOutput(); }));

  // Only now that nothing can fail any more: the screen and its password prompt cannot be taken back.
  for (Watch& watch : watches_) {
    if (watch.event) watch.event.Signal();
  }
  graphics_changes_.Signal();
  return EFI_SUCCESS;
}

void ConsoleArrivals::OnPostScreenProtocolArrival(Device device) {
  if (ui_.engine.state.post.Status >= engine::PostStatus::kSetupEntered) return;
  Watch& watch = watches_[device];
  while (EFI_HANDLE handle = watch.event.NextArrival()) {
    if (Adopt(device, handle)) watch.arrived = true;
  }
  if (ui_.post_screen.started() || !SystemTable().ConIn || !std::ranges::all_of(watches_, &Watch::arrived)) return;

  ui_.post_screen.InitPostScreen();
  ui_.post_screen.LoadPostHotKeys();
}

bool ConsoleArrivals::Adopt(Device device, EFI_HANDLE handle) {
  switch (device) {
    case kGraphics:
      if (!HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) return false;
      ui_.graphics.output() = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
      return true;
    case kConsoleControl:
      ui_.graphics.set_console_control(HandleProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>(handle));
      return true;
    case kTextInput:
      if (!SystemTable().ConIn) return false;
      if (!watches_[device].arrived) ShareConsoleHandle();
      return true;
    default: return true;
  }
}

}  // namespace vantrel::textui
