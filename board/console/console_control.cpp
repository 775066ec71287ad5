#include "board/console/console_control.h"

#include "board/console/monitor.h"
#include "platform/result.h"
#include "platform/text_mode.h"

namespace vantrel::board {
namespace {

constexpr Size kTextSize = {100, 31};

}  // namespace

ConsoleControl::ConsoleControl() {
  if (auto* console = SystemTable().ConOut) {
    IgnoreStatus(SelectTextMode(*console, kTextSize), "a console without that mode stays in the one it has");
    IgnoreStatus(console->EnableCursor(console, false), "a console that refuses its cursor still takes the text");
  }
  if (const auto* output = FindDisplay()) text_resolution_ = output->Mode->Mode;
  IgnoreStatus(installed_.Install(nullptr, &protocol_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

bool ConsoleControl::Admit(char16_t character) {
  if (!locked()) return true;
  typed_ += character;
  if (typed_.size() > password_.size()) typed_.erase(0, 1);
  if (typed_ == password_) {
    Wipe(password_);
    Wipe(typed_);
  }
  return false;
}

EFI_STATUS ConsoleControl::GetMode(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, bool* has_graphics,
                                   bool* locked) {
  const ConsoleControl& control = decltype(protocol_)::OwnerOf(self);
  if (mode) *mode = control.mode_;
  if (has_graphics) *has_graphics = FindDisplay() != nullptr;
  if (locked) *locked = control.locked();
  return EFI_SUCCESS;
}

EFI_STATUS ConsoleControl::SetMode(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (mode > EfiConsoleControlScreenGraphics) return EFI_INVALID_PARAMETER;
  ConsoleControl& control = decltype(protocol_)::OwnerOf(self);
  control.mode_ = mode;
  auto* output = FindDisplay();
  if (mode != EfiConsoleControlScreenText || !output || !control.text_resolution_) return EFI_SUCCESS;
  if (output->Mode->Mode == *control.text_resolution_) return EFI_SUCCESS;
  return output->SetMode(output, *control.text_resolution_);
}

EFI_STATUS ConsoleControl::LockStdIn(Self* self, const char16_t* password) {
  if (ViewOf(password).empty()) return EFI_INVALID_PARAMETER;
  decltype(protocol_)::OwnerOf(self).password_ = password;
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
