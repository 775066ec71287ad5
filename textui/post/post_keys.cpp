#include "textui/post/post_keys.h"

#include <algorithm>

#include "platform/key_input.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

using engine::BootFlow;

constexpr uint64_t kPollInterval = 500 * kTimerMillisecond;
constexpr KEY_SPEC kSetupKeys[] = {{SCAN_DELETE}, {SCAN_F2}, {SCAN_NULL, u'.'}};
constexpr KEY_SPEC kBootMenuKey = {SCAN_F8};

}  // namespace

void PostKeys::StartPostTimer() {
  if (timer_) return;
  const auto poll = [this] {
    if (!paused_ && !popup_open_) HookPollPostKeys(timer_.get());
  };
  if (!EFI_ERROR(timer_.StartTimer(TimerPeriodic, kPollInterval, poll))) timer_.Signal();
}

void PostKeys::HookPollPostKeys(EFI_EVENT event) {
  const auto pause = PauseTimer();
  ui_.engine.hooks.RunHook(
      engine::HOOK_POLL_POST_KEYS, [this](EFI_EVENT, void*) { PollPostHotKeys(); }, event, nullptr);
}

void PostKeys::PollPostHotKeys() {
  const engine::State& state = ui_.engine.state;
  if (!SystemTable().ConIn || state.enter_setup || state.post_request != BootFlow::kNormal) return;
  while (const auto key = ReadKeyAndDiscardRest()) ActOn(*key);
}

void PostKeys::ActOn(const KEY_CODE_DATA& key) {
  engine::State& state = ui_.engine.state;
  if (std::ranges::any_of(kSetupKeys, [&key](const KEY_SPEC& setup_key) { return MatchKey(key, setup_key); })) {
    state.enter_setup = true;
  } else if (MatchKey(key, kBootMenuKey)) {
    AskForBootMenu();
  } else if (const auto option = ui_.boot.find_hot_key ? ui_.boot.find_hot_key(key) : std::nullopt) {
    hot_key_option_ = option;
    state.post_request = BootFlow::kHotKeyOption;
  } else if (key.ScanCode == SCAN_NULL && key.UnicodeChar == CHAR_TAB) {
    LeaveQuietBoot();
  }
}

void PostKeys::AskForBootMenu() {
  if (!std::exchange(boot_menu_announced_, true)) {
    IgnoreStatus(
        ui_.services.table().PostPrintMessage(ui_.engine.strings.OwnString(strings::kEnteringBootMenu).c_str()),
        "the boot menu opens whether or not its notice is shown");
  }
  ui_.engine.state.post_request = BootFlow::kBootMenu;
}

void PostKeys::LeaveQuietBoot() {
  if (ui_.post_screen.quiet_boot_active() == 0) return;
  ui_.post_screen.HideLogo();
  ui_.engine.hooks.RunHook(engine::HOOK_LEAVE_QUIET_BOOT);
  ui_.post_screen.SwitchToPostScreen();
}

}  // namespace vantrel::textui
