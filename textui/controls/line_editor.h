#pragma once

#include "engine/hooks/hook_table.h"
#include "platform/text.h"
#include "textui/controls/action_object.h"

namespace vantrel::textui {

// The text of an edit field, and what keys do to it. Its storage never moves and is wiped at the end, so that no copy
// of a password stays behind.
class LineEditor {
 public:
  // A password is masked, and takes printable ASCII only. `text` is cut to `max_length`.
  LineEditor(const engine::HookTable& hooks, TextView text, size_t max_length, bool password);
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;
  ~LineEditor();

  // Enter keeps the text, and Esc brings back the one that was last kept. A key that has no use runs HOOK_KEY_REJECTED.
  void HandleAction(const Action& action);

  const Text& text() const { return text_; }
  size_t max_length() const { return max_length_; }
  // The text as the screen shows it.
  Text Shown() const { return password_ ? Text(text_.size(), u'*') : text_; }

 private:
  bool Type(const KEY_CODE_DATA& key);

  const engine::HookTable& hooks_;
  size_t max_length_;
  bool password_;
  Text text_;
  Text backup_;
};

}  // namespace vantrel::textui
