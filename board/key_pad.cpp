#include "board/key_pad.h"

#include <array>

#include "platform/text.h"
#include "platform/uefi/text_input.h"

namespace vantrel::board {
namespace {

// One character for each cell; a character that repeats makes a wider key. \016 is Shift and \033 is Esc.
using Rows = std::array<TextView, 4>;
constexpr Rows kPlainRows = {u"`1234567890-=\b\b", u"\033\033qwertyuiop[]\\", u"\016\016asdfghjkl;'\r\r",
                             u"zxcvbnm,./     "};
constexpr Rows kShiftedRows = {u"~!@#$%^&*()_+\b\b", u"\033\033QWERTYUIOP{}|", u"\016\016ASDFGHJKL:\"\r\r",
                               u"ZXCVBNM<>?     "};
constexpr Rows kNumericRows = {u"789\b\b", u"456\033\033", u"123-+", u"00.\r\r"};

constexpr int kCell = 36;
constexpr int kMargin = 6;
constexpr int kKeyInset = 2;
constexpr int kKeyRadius = 4;
constexpr int kBaselineBelowCenter = 6;
// The setup's ground, accent and text (gui/theme.h, which the board may not include), so that the keyboard looks a part
// of the setup; and a face for the keys.
constexpr Color kGround{0xFF0F141A};
constexpr Color kKeyFace{0xFF26313F};
constexpr Color kAccent{0xFF2DD4BF};
constexpr Color kInk{0xFFE6EDF3};

const Rows& RowsOf(const KeyPad& pad) {
  if (pad.layout == KeyboardLayout::kNumeric) return kNumericRows;
  return pad.shifted ? kShiftedRows : kPlainRows;
}

// Calls `visit` with each key and its cells.
template <typename Visit>
void ForEachKey(const KeyPad& pad, Visit visit) {
  int y = kMargin;
  for (const TextView row : RowsOf(pad)) {
    for (size_t start = 0, end = 0; start < row.size(); start = end) {
      end = std::min(row.find_first_not_of(row[start], start), row.size());
      visit(row[start],
            Rect{kMargin + static_cast<int>(start) * kCell, y, static_cast<int>(end - start) * kCell, kCell});
    }
    y += kCell;
  }
}

Text CaptionOf(char16_t key) {
  switch (key) {
    case CHAR_BACKSPACE: return u"Back";
    case CHAR_CARRIAGE_RETURN: return u"Enter";
    case KeyPad::kShift: return u"Shift";
    case KeyPad::kEscape: return u"Esc";
    case u' ': return u"Space";
    default: return {key};
  }
}

}  // namespace

Size KeyPad::GetSize() const {
  const Rows& rows = RowsOf(*this);
  return {static_cast<int>(rows[0].size()) * kCell + 2 * kMargin, static_cast<int>(rows.size()) * kCell + 2 * kMargin};
}

std::optional<char16_t> KeyPad::KeyAt(Point point) const {
  std::optional<char16_t> found;
  ForEachKey(*this, [&](char16_t key, const Rect& cells) {
    if (cells.Contains(point)) found = key;
  });
  return found;
}

void KeyPad::Draw(Canvas& canvas, const Font& font) const {
  canvas.Clear(kGround);
  ForEachKey(*this, [&](char16_t key, const Rect& cells) {
    const bool lit = key == pressed || (key == kShift && shifted);
    const Text caption = CaptionOf(key);
    canvas.FillRoundRect(cells.Inflated(-kKeyInset), kKeyRadius, lit ? kAccent : kKeyFace);
    font.Draw(canvas, cells.Center() + Point{-font.Measure(caption) / 2, kBaselineBelowCenter}, caption,
              lit ? kGround : kInk);
  });
}

}  // namespace vantrel::board
