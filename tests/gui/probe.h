#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/view/view.h"

namespace vantrel::gui {

using EventLog = std::vector<std::string>;

// A focusable controller that writes what happens to it into a log, as "name event".
class Probe : public CViewController {
 public:
  Probe(CView& view, std::string name, const Rect& frame, EventLog& log)
      : CViewController(view), name_(std::move(name)), log_(log) {
    view.SetFrame(frame);
    view.SetAcceptsPointer(true);
    view.SetFocusable(true);
    view.SetEnabled(true);
  }

  // Runs after the event has been logged.
  std::function<void(const std::string& event)> on_event;
  bool takes_keys = true;
  bool logs_hover = false;
  Point last_position;

  void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
  void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
  void OnPointerUpOutside(const PointerEvent& event) override { Note("outside", event); }
  void OnClick(const PointerEvent& event) override { Note("click", event); }
  void OnThirdButton(const PointerEvent& event) override { Note("third", event); }
  void OnDrag(const PointerEvent& event) override { Note("drag", event); }
  void OnPointerOver(const PointerEvent& event) override {
    if (logs_hover) Note("over", event);
  }
  void OnPointerLeave(const PointerEvent& event) override {
    if (logs_hover) Note("leave", event);
  }
  bool OnKey(const KeyEvent& key) override {
    Note("key " + std::to_string(static_cast<int>(key.action)));
    return takes_keys;
  }
  void OnFocusGained() override { Note("focus"); }
  void OnFocusLost() override { Note("blur"); }
  void OnFocusHighlightChanged() override { Note(view().IsHighlighted() ? "lit" : "unlit"); }
  void OnCommand(Command command) override { Note("command"); }

 private:
  void Note(const std::string& what, const PointerEvent& event = {}) {
    log_.push_back(name_ + " " + what);
    if (on_event) on_event(what);
    // After the callback on purpose: a control must be able to go on when that has removed it.
    last_position = event.position;
  }

  std::string name_;
  EventLog& log_;
};

}  // namespace vantrel::gui
