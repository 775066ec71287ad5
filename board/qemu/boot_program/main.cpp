// What the reference machine's disks boot in place of an operating system: it says where it came from, and returns.
#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/file.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/text_output.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

constexpr size_t kShownMicroseconds = 2'000'000;

Text LabelOf(EFI_HANDLE volume) {
  const auto root = File::OpenVolume(volume);
  return root ? root->GetVolumeInfo().value_or({}).label : Text();
}

Text Describe(const EFI_LOADED_IMAGE_PROTOCOL& image) {
  Text line = Format(u"Booted from %s", LabelOf(image.DeviceHandle));
  if (const auto number = Variable{u"BootCurrent", EFI_GLOBAL_VARIABLE}.ReadAs<uint16_t>()) {
    line += Format(u" by Boot%04X", *number);
  }
  ByteReader options(BytesAt(image.LoadOptions, image.LoadOptionsSize));
  if (!options.AtEnd()) line += Format(u" with \"%s\"", options.FixedText(options.Remaining() / sizeof(char16_t)));
  return line;
}

}  // namespace

extern "C" EFI_STATUS EFIAPI BootProgramEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  if (!loaded) return EFI_NOT_FOUND;
  const Text line = Describe(*loaded);
  if (auto* console = system_table->ConOut) {
    IgnoreStatus(console->SetAttribute(console, TextAttribute(EFI_WHITE, EFI_BLACK)),
                 "a console that refuses a colour still takes the text");
    IgnoreStatus(console->ClearScreen(console),
                 "the line is written over whatever a console that cannot be cleared shows");
    IgnoreStatus(console->OutputString(
                     console, (line + u".\r\nThis disk has no operating system. Returning to the firmware...").c_str()),
                 "the line is also on the debug port");
  }
  Debug("disk: %s", line);
  IgnoreStatus(BootServices().Stall(kShownMicroseconds), "a wait that is cut short only returns sooner");
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
