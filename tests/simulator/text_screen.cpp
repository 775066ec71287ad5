#include "tests/simulator/text_screen.h"

#include "platform/result.h"
#include "platform/uefi/text_input.h"
#include "tests/simulator/handle_database.h"

namespace vantrel::sim {
namespace {

constexpr size_t kLargestAttribute = 0x7F;
// These switch between narrow and wide glyphs and take no cell.
constexpr char16_t kNarrowMark = 0xFFF0;
constexpr char16_t kWideMark = 0xFFF1;

void AppendUtf8(std::string& text, char16_t character) {
  const auto append = [&](int byte) { text.push_back(static_cast<char>(byte)); };
  if (character < 0x80) return append(character);
  if (character < 0x800) {
    append(0xC0 | character >> 6);
  } else {
    append(0xE0 | character >> 12);
    append(0x80 | (character >> 6 & 0x3F));
  }
  append(0x80 | (character & 0x3F));
}

}  // namespace

void TextScreen::PowerOn(EFI_SYSTEM_TABLE& table, HandleDatabase& handles) {
  Serve<&TextScreen::Reset>(this, output_.Reset, "resetting the text screen", TPL_NOTIFY);
  Serve<&TextScreen::OutputString>(this, output_.OutputString, "OutputString", TPL_NOTIFY);
  Serve<&TextScreen::TestString>(this, output_.TestString, "TestString", TPL_NOTIFY);
  Serve<&TextScreen::QueryMode>(this, output_.QueryMode, "QueryMode", TPL_NOTIFY);
  Serve<&TextScreen::SetMode>(this, output_.SetMode, "SetMode", TPL_NOTIFY);
  Serve<&TextScreen::SetAttribute>(this, output_.SetAttribute, "SetAttribute", TPL_NOTIFY);
  Serve<&TextScreen::ClearScreen>(this, output_.ClearScreen, "ClearScreen", TPL_NOTIFY);
  Serve<&TextScreen::SetCursorPosition>(this, output_.SetCursorPosition, "SetCursorPosition", TPL_NOTIFY);
  Serve<&TextScreen::EnableCursor>(this, output_.EnableCursor, "EnableCursor", TPL_NOTIFY);
  output_.Mode = &state_;
  SetModes(modes_);
  table.ConOut = table.StdErr = &output_;
  table.ConsoleOutHandle = table.StandardErrorHandle = handles.Install(nullptr, &output_);
}

void TextScreen::SetModes(std::vector<Mode> modes) {
  modes_ = std::move(modes);
  state_ = {.MaxMode = static_cast<int32_t>(modes_.size()), .CursorVisible = true};
  IgnoreStatus(Reset(false), "a reset of the screen does not fail");
}

std::string TextScreen::Row(size_t row) const {
  std::string text;
  for (size_t column = 0; column < size().columns; ++column) AppendUtf8(text, At(column, row).character);
  return text.erase(text.find_last_not_of(' ') + 1);
}

std::string TextScreen::Text() const {
  std::string text;
  for (size_t row = 0; row < size().rows; ++row) text += Row(row) + '\n';
  const size_t last = text.find_last_not_of('\n');
  return text.erase(last == std::string::npos ? 0 : last + 2);
}

EFI_STATUS TextScreen::Reset(bool) {
  state_.Attribute = TextAttribute(EFI_LIGHTGRAY, EFI_BLACK);
  return SetMode(0);
}

EFI_STATUS TextScreen::OutputString(const char16_t* text) {
  for (const char16_t character : std::u16string_view(text)) Put(character);
  return EFI_SUCCESS;
}

EFI_STATUS TextScreen::TestString(const char16_t*) { return EFI_SUCCESS; }

EFI_STATUS TextScreen::QueryMode(size_t mode, size_t* columns, size_t* rows) {
  if (!Has(mode)) return EFI_UNSUPPORTED;
  *columns = modes_[mode].columns;
  *rows = modes_[mode].rows;
  return EFI_SUCCESS;
}

EFI_STATUS TextScreen::SetMode(size_t mode) {
  if (!Has(mode)) return EFI_UNSUPPORTED;
  state_.Mode = static_cast<int32_t>(mode);
  return ClearScreen();
}

EFI_STATUS TextScreen::SetAttribute(size_t attribute) {
  if (attribute > kLargestAttribute) return EFI_UNSUPPORTED;
  state_.Attribute = static_cast<int32_t>(attribute);
  return EFI_SUCCESS;
}

EFI_STATUS TextScreen::ClearScreen() {
  cells_.assign(size().columns * size().rows, MakeCell(u' '));
  return SetCursorPosition(0, 0);
}

EFI_STATUS TextScreen::SetCursorPosition(size_t column, size_t row) {
  if (column >= size().columns || row >= size().rows) return EFI_UNSUPPORTED;
  state_.CursorColumn = static_cast<int32_t>(column);
  state_.CursorRow = static_cast<int32_t>(row);
  return EFI_SUCCESS;
}

EFI_STATUS TextScreen::EnableCursor(bool visible) {
  state_.CursorVisible = visible;
  return EFI_SUCCESS;
}

// As on a real console, writing the last cell scrolls the screen.
void TextScreen::Put(char16_t character) {
  int32_t& column = state_.CursorColumn;
  switch (character) {
    case kNarrowMark:
    case kWideMark: return;
    case CHAR_CARRIAGE_RETURN: column = 0; return;
    case CHAR_BACKSPACE: column -= column > 0 ? 1 : 0; return;
    case CHAR_LINEFEED: return NextRow();
    default: break;
  }
  cells_[state_.CursorRow * size().columns + column] = MakeCell(character);
  if (static_cast<size_t>(++column) < size().columns) return;
  column = 0;
  NextRow();
}

void TextScreen::NextRow() {
  if (static_cast<size_t>(state_.CursorRow) + 1 < size().rows) {
    ++state_.CursorRow;
    return;
  }
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<ptrdiff_t>(size().columns));
  cells_.insert(cells_.end(), size().columns, MakeCell(u' '));
}

}  // namespace vantrel::sim
