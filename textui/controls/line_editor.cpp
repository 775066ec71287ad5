/*
 * Edits a line of text at its end only, keeping a second copy that Enter updates and Esc restores.
 * Arrow keys do nothing, and a key that Type turns down runs the rejection hook.
 */
#include "textui/controls/line_editor.h"

#include "engine/hooks/hooks.h"

namespace vantrel::textui {
namespace {

bool IsSilent(const KEY_CODE_DATA& key) {
  return key.ScanCode == SCAN_NULL || key.EfiKey == EfiKeyCapsLock || key.EfiKey == EfiKeyNLck ||
         key.EfiKey == EfiKeySLck;
}

}  // namespace

LineEditor::LineEditor(const engine::HookTable& hooks, TextView text, size_t max_length, bool password)
    : hooks_(hooks), max_length_(max_length), password_(password) {
  // Full capacity from the start: typing stops at `max_length` and each copy fits into the other,
  // so no reallocation leaves old characters in freed memory.
  for (Text* copy : {&text_, &backup_}) {
    copy->reserve(max_length);
    copy->assign(text.substr(0, max_length));
  }
}

LineEditor::~LineEditor() {
  Wipe(text_);
  Wipe(backup_);
}

void LineEditor::HandleAction(const Action& action) {
  if (!action.IsKey()) return;
  switch (action.code) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
    case KeyAction::kUp:
    case KeyAction::kDown:
    case KeyAction::kNext: break;
    case KeyAction::kSelect: backup_ = text_; break;
    case KeyAction::kEscape: text_ = backup_; break;
    case KeyAction::kBackspace:
      if (!text_.empty()) text_.pop_back();
      break;
    default:
      if (!Type(action.key)) hooks_.RunHook(engine::HOOK_KEY_REJECTED);
  }
}

bool LineEditor::Type(const KEY_CODE_DATA& key) {
  const char16_t character = key.UnicodeChar;
  // Keys without a character, such as Caps Lock, pass silently or, like a function key, count as
  // rejected.
  if (character == CHAR_NULL) return IsSilent(key);
  // The console would obey a control character, such as the one of Shift+Tab.
  if (character < u' ' || (password_ && character > u'~') || text_.size() == max_length_) return false;
  text_.push_back(character);
  return true;
}

}  // namespace vantrel::textui
