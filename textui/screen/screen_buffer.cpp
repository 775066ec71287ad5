#include "textui/screen/screen_buffer.h"

#include <algorithm>
#include <new>

#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/text_mode.h"
#include "textui/screen/console_writer.h"

namespace vantrel::textui {

void ScreenBuffer::Resize(Size size) {
  const Size old = size_;
  size_ = {std::clamp(size.width, 1, kLargest.width), std::clamp(size.height, 1, kLargest.height)};
  if (size_ == old) return;

  const std::vector<Cell> earlier(active_.begin(), active_.end());
  ResetScreenBuffer();
  for (int row = 0; row < std::min(old.height, rows()); ++row) {
    std::copy_n(&earlier[static_cast<size_t>(row) * old.width], std::min(old.width, columns()), Row(row).begin());
  }
  ForgetShown();
}

void ScreenBuffer::MarkDirty(int first_row, int last_row) {
  first_dirty_ = std::min({first_dirty_, first_row, last_row});
  last_dirty_ = std::max({last_dirty_, first_row, last_row});
}

void ScreenBuffer::FlushScreenBuffer() {
  auto* console = SystemTable().ConOut;
  if (!console) return;

  ConsoleWriter writer(*console, layout_, size_);
  for (int row = std::max(first_dirty_, 0); row <= std::min(last_dirty_, rows() - 1); ++row) {
    const auto shown = std::span(shadow_).subspan(IndexOf({0, row}), columns());
    writer.UpdateRow(row, Row(row), shown);
    std::ranges::copy(Row(row), shown.begin());
  }
  first_dirty_ = kLargest.height;
  last_dirty_ = -1;
}

void ScreenBuffer::ResetScreenBuffer() { active_.fill({}); }

void ScreenBuffer::ClearScreen() {
  ResetScreenBuffer();
  if (auto* console = SystemTable().ConOut) {
    // A reset falls back to mode 0, which may be too small for the cells.
    const int mode = console->Mode->Mode;
    IgnoreStatus(console->Reset(console, false), "a console that cannot be reset is set up from the state it has");
    if (EFI_ERROR(SelectTextMode(*console, size_)))
      IgnoreStatus(console->SetMode(console, mode), "a console that refuses both modes is drawn on in the one it has");
  }
  ClearConsole();
  MarkAllDirty();
}

void ScreenBuffer::ClearConsole() {
  auto* console = SystemTable().ConOut;
  if (!console) return;
  IgnoreStatus(console->EnableCursor(console, false), "a console that refuses its cursor still takes the text");
  IgnoreStatus(console->SetAttribute(console, kPlainAttribute), "a console that refuses a colour still takes the text");
  IgnoreStatus(console->ClearScreen(console),
               "the cells are drawn over whatever a console that cannot be cleared shows");
  shadow_.fill({});
}

void ScreenBuffer::ForgetShown() { shadow_.fill({0, 0}); }

ScreenBuffer::Saved ScreenBuffer::SaveScreenBuffer() const { return Saved(new (std::nothrow) Cells(active_)); }

void ScreenBuffer::RestoreScreenBuffer(Saved saved) {
  if (!saved) return;
  PutBack(saved);
  ForgetShown();
  FlushScreenBuffer();
}

void ScreenBuffer::PutBack(const Saved& saved) {
  if (!saved) return;
  active_ = *saved;
  MarkAllDirty();
}

}  // namespace vantrel::textui
