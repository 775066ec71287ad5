// The reference board with another boot phase: it reports what a driver can see, and changes some settings.
#include "board/main_forms_ids.h"
#include "board/qemu/qemu_board.h"
#include "engine/strings/hii_strings.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/event.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/post_control.h"
#include "platform/result.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/text_input.h"
#include "resources/string_ids.h"

namespace vantrel::board {
namespace {

// A driver loaded from a firmware volume has that volume as its device, so the volume protocol on
// the image's device handle tells where it came from.
void ReportDriver(const Board& board, engine::HiiProtocols& hii) {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(board.driver_image());
  Debug("check: driver came from a volume: %d",
        image && HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(image->DeviceHandle));
  Debug("check: POST services: %d", LocateHandles(MakeGuid("8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF")).size());

  // Only the driver puts its strings into the database.
  std::vector<EFI_HII_HANDLE> lists(64);
  // Counted in bytes, both ways: it goes in as the room in the vector and comes back as what was
  // filled.
  size_t size = lists.size() * sizeof(EFI_HII_HANDLE);
  IgnoreStatus(hii.database().ListPackageLists(&hii.database(), HiiPackageType::kStrings, nullptr, &size, lists.data()),
               "a database that lists nothing is reported as such below");
  engine::HiiStrings reader(hii);
  // Only the filled part is read: with handles of 8 bytes, a returned size of 24 means 3 lists.
  for (EFI_HII_HANDLE list : std::span(lists).first(size / sizeof(EFI_HII_HANDLE))) {
    // Lists of other origin either lack this string, which reads as empty here, or hold a
    // different text under the same number, and are passed over.
    if (!reader.GetHiiString(list, strings::kBannerTitle, "en-US").value_or(u"").starts_with(u"Vantrel Setup"))
      continue;
    for (const char* language : {"en-US", "de-DE"}) {
      Debug("check: %a is %s", language, reader.GetHiiString(list, strings::kLanguageName, language).value_or(u""));
    }
  }
}

void ReportFirstWideModes() {
  for (auto* output : LocateProtocols<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    for (uint32_t mode = 0; mode < output->Mode->MaxMode; ++mode) {
      size_t size = 0;
      EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
      if (EFI_ERROR(output->QueryMode(output, mode, &size, &info))) continue;
      // QueryMode allocates the description and leaves it to the caller to free. The owner does so
      // at the end of each turn, including those left by continue or break.
      const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> owner(info);
      if (info->HorizontalResolution != 1024) continue;
      IgnoreStatus(output->SetMode(output, mode), "the check reports the mode that the output has, whatever it took");
      // Prints the rows that were asked for beside those the output reports after the switch, so
      // that a refused or altered mode shows.
      Debug("check: first wide mode has %d rows, and gives %d", info->VerticalResolution,
            output->Mode->Info->VerticalResolution);
      // Leaves the modes of this output only; the next output is still tried.
      break;
    }
  }
}

// Prints each value as two hex digits a byte, in stored order, so a 16-bit 5 appears as 0500. A
// variable that can't be read is still listed, with no digits.
void ReportGlobalVariables() {
  for (const auto& [name, guid] : ListVariables()) {
    if (guid != EFI_GLOBAL_VARIABLE) continue;
    const auto value = Variable{name.c_str(), guid}.Read();
    std::string digits;
    for (const uint8_t byte : value ? value->bytes() : Bytes()) digits += FormatAscii("%02x", byte);
    Debug("check: variable %s = %a", name, digits);
  }
}

// Counts the starts in the last byte of Setup, by way of the main forms' driver.
void CountStart(EFI_HII_CONFIG_ROUTING_PROTOCOL& routing) {
  const auto hex = [](Bytes bytes) {
    Text digits;
    for (const uint8_t byte : bytes) digits += Format(u"%02x", byte);
    return digits;
  };
  // The vendor node with the form set's GUID makes up the device path by which the routing
  // protocol finds the driver that owns the settings.
  const auto path = DevicePath().Append(DeviceNodeKind::kHardwareVendor, BytesOf(main_forms::kFormSetGuid));
  // Asks for a single byte, the last one, at offset kSetupSize - 1. The GUID and the path are
  // written as the hex of their bytes in memory order.
  const Text request = Format(u"GUID=%s&NAME=00530065007400750070&PATH=%s&OFFSET=%04x&WIDTH=0001",
                              hex(BytesOf(settings::kSetup.guid)), hex(path.bytes()), settings::kSetupSize - 1);
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  const EFI_STATUS status = routing.ExtractConfig(&routing, request.c_str(), &progress, &results);
  if (EFI_ERROR(status)) return Debug("check: extract: %r", status);
  const Text answer = TakePoolText(results);
  // Takes the two hex digits behind "VALUE=", which is 6 characters long: 01 gives start 2. Digits
  // that don't parse count as 0xFE and so give 255, which stands out in the log.
  const uint64_t starts = ParseUnsigned(answer.substr(answer.find(u"VALUE=") + 6, 2), 16).value_or(0xFE) + 1;
  // The request already names the store, the offset and the width, so adding the value turns it
  // into the change to route.
  const Text change = Format(u"%s&VALUE=%02x", request, starts);
  Debug("check: start %d: %r", starts, routing.RouteConfig(&routing, change.c_str(), &progress));
}

// Runs at each tick of the timer and reads until no key is left, so keys that arrive together are
// all reported in one call.
void ReportKeys() {
  EFI_INPUT_KEY key{};
  while (SystemTable().ConIn->ReadKeyStroke(SystemTable().ConIn, &key) == EFI_SUCCESS) {
    Debug("check: key %d %d", key.ScanCode, key.UnicodeChar);
  }
}

// The order matters: the global variables are reported before two of them are overwritten. If the
// HII protocols can't be found, it ends early and the closing line never appears.
void Check(Board& board) {
  engine::HiiProtocols hii;
  if (EFI_ERROR(hii.LocateHiiProtocols())) return;
  ReportDriver(board, hii);
  ReportFirstWideModes();
  ReportGlobalVariables();
  IgnoreStatus(Variable{u"PlatformLang", EFI_GLOBAL_VARIABLE}.Write(BytesOf("ja-JP")),
               "the driver's reading of the variable is what the test checks");
  IgnoreStatus(Variable{u"Timeout", EFI_GLOBAL_VARIABLE}.WriteAs<uint16_t>(0xFFFF),
               "the driver's reading of the variable is what the test checks");
  CountStart(hii.config_routing());
  // Until a handshake stops it, the driver's own poll for the POST hot keys would take keys away from this one.
  if (auto* post = LocateProtocol<POST_CONTROL_PROTOCOL>())
    IgnoreStatus(post->StopPostTimer(), "without a POST timer there is none to stop");
  // The event is added to the board and not kept in a local variable, as the timer has to go on
  // reporting keys after this function has returned.
  IgnoreStatus(board.Add<Event>().StartTimer(TimerPeriodic, 20 * kTimerMillisecond, ReportKeys),
               "the test waits for the keys it reports, and fails without them");
  // Printed last, so once it is in the log, the reports above are complete and the timer for the
  // keys has been set up.
  Debug("check: done");
}

}  // namespace

extern "C" EFI_STATUS EFIAPI BoardCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  // Has to come first, since the code that runs after it reaches the firmware through
  // SystemTable().
  InitFirmware(image, system_table);
  RunQemuBoard({.boot_phase = Check});
}

}  // namespace vantrel::board
