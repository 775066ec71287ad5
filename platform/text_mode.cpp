#include "platform/text_mode.h"

namespace vantrel {
namespace {

std::optional<Size> SizeOfMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, int mode) {
  size_t columns = 0;
  size_t rows = 0;
  if (EFI_ERROR(console.QueryMode(&console, mode, &columns, &rows))) return std::nullopt;
  return Size{static_cast<int>(columns), static_cast<int>(rows)};
}

}  // namespace

std::optional<Size> CurrentTextSize(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console) {
  return SizeOfMode(console, console.Mode->Mode);
}

EFI_STATUS SelectTextMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, Size size) {
  for (int mode = 0; mode < console.Mode->MaxMode; ++mode) {
    if (SizeOfMode(console, mode) == size) return console.SetMode(&console, mode);
  }
  return EFI_UNSUPPORTED;
}

}  // namespace vantrel
