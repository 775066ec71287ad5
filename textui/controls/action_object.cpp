/*
 * Merges a 100 ms clock and the keyboard into one stream of actions for a dialog. The timer's
 * callback counts ticks, GetAction hands them out before it looks for a key, and WaitForKey drops
 * them and repaints the popups on each round.
 */
#include "textui/controls/action_object.h"

#include "platform/key_input.h"
#include "platform/result.h"
#include "textui/input/control_hooks.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

constexpr uint64_t kTickPeriod = 100 * kTimerMillisecond;

}  // namespace

ActionObject::ActionObject(TextUi& ui) : ui_(ui) {
  // Keys work without the clock.
  IgnoreStatus(timer_.StartTimer(TimerPeriodic, kTickPeriod, [this] { ticks_ = ticks_ + 1; }),
               "keys work without the clock");
}

std::optional<Action> ActionObject::GetAction() {
  if (const uint32_t ticks = ticks_; ticks != 0) {
    // Ticks gather between calls, so one action may carry several, such as 3 after 300 ms.
    ticks_ = 0;
    return Action{.ticks = ticks};
  }
  const auto key = ReadKeyWithTimeout();
  if (!key) return std::nullopt;
  return Action{.key = *key, .code = HookMapKeyToAction(ui_.engine.hooks, *key)};
}

Action ActionObject::WaitForKey() {
  while (true) {
    ui_.popups.Repaint();
    if (const auto action = GetAction(); action && action->IsKey()) return *action;
  }
}

}  // namespace vantrel::textui
