#include "platform/key_action.h"

#include "platform/key_input.h"
#include "platform/text.h"

namespace vantrel {
namespace {

struct KeyActionRow {
  KeyAction action;
  KEY_SPEC key;
};

constexpr KeyActionRow KEY_ACTION_TABLE[] = {
    {KeyAction::kSelect, {SCAN_NULL, CHAR_CARRIAGE_RETURN}},
    {KeyAction::kNext, {SCAN_NULL, CHAR_TAB}},
    {KeyAction::kPrevious, {SCAN_NULL, CHAR_TAB, EFI_SHIFT_STATE_VALID | kEitherShift}},
    {KeyAction::kBackspace, {SCAN_NULL, CHAR_BACKSPACE}},
    {KeyAction::kMinus, {SCAN_NULL, u'-'}},
    {KeyAction::kSpace, {SCAN_NULL, u' '}},
    {KeyAction::kPlus, {SCAN_NULL, u'+'}},
    {KeyAction::kLeft, {SCAN_LEFT}},
    {KeyAction::kRight, {SCAN_RIGHT}},
    {KeyAction::kUp, {SCAN_UP}},
    {KeyAction::kDown, {SCAN_DOWN}},
    {KeyAction::kEscape, {SCAN_ESC}},
    {KeyAction::kPageUp, {SCAN_PAGE_UP}},
    {KeyAction::kPageDown, {SCAN_PAGE_DOWN}},
    {KeyAction::kScrollUp, {SCAN_NULL, u'k'}},
    {KeyAction::kScrollDown, {SCAN_NULL, u'm'}},
    {KeyAction::kHome, {SCAN_HOME}},
    {KeyAction::kEnd, {SCAN_END}},
};

}  // namespace

KeyAction MapKeyToAction(const KEY_CODE_DATA& key) {
  for (const KeyActionRow& row : KEY_ACTION_TABLE) {
    if (MatchKey(key, row.key)) return row.action;
  }
  if (const char16_t upper = ToUpperAscii(key.UnicodeChar); upper >= u'A' && upper <= u'Z') return KeyAction::kAlpha;
  return IsDigit(key.UnicodeChar) ? KeyAction::kNumeric : KeyAction::kNone;
}

}  // namespace vantrel
