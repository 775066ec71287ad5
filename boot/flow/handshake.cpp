#include "boot/flow/handshake.h"

#include <algorithm>

#include "boot/boot.h"
#include "boot/flow/boot_flow_variable.h"
#include "boot/flow/forced_setup.h"
#include "boot/launch/boot_events.h"
#include "boot/options/option_variables.h"
#include "boot/passwords/password_record.h"
#include "engine/defaults/default_sets.h"
#include "engine/strings/banner_strings.h"
#include "engine/values/legacy_order.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/hardware.h"
#include "platform/password_record.h"
#include "platform/result.h"
#include "platform/uefi/legacy_bios.h"
#include "resources/string_ids.h"
#include "textui/post/version_strings.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

using engine::AccessLevel;
using engine::BootFlow;
using engine::PostStatus;

constexpr uint16_t kDefaultTimeout = 10;
constexpr uint16_t kNoTimeLimit = 0xFFFF;
constexpr uint64_t kTick = 100 * kTimerMillisecond;
constexpr uint64_t kMostTicks = 0xFFFE;

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyWaiting = 0x01;
constexpr uint16_t kPostCodePort = 0x80;

void StallOneSecond() { IgnoreStatus(BootServices().Stall(1'000'000), "a wait that is cut short only goes on sooner"); }

uint64_t TimeoutTicks(uint16_t seconds) {
  constexpr uint64_t kTicksPerSecond = kTimerSecond / kTick;
  return seconds >= kMostTicks / kTicksPerSecond ? kMostTicks : seconds * kTicksPerSecond;
}

class Handshake {
 public:
  explicit Handshake(BootManager& boot) : boot_(boot), engine_(boot.engine), state_(engine_.state), ui_(boot.text_ui) {}

  EFI_STATUS Run() {
    if (state_.post.HandshakeDepth++ != 0) {
      EnterSetup();
      --state_.post.HandshakeDepth;
      return status_;
    }
    for (Stage stage = Stage::kPrepare; stage != Stage::kEnd;) stage = Run(stage);
    IgnoreStatus(EndPostHandshake(), "the handshake is over either way, and the end's own steps report what fails");
    return status_;
  }

 private:
  enum class Stage { kPrepare, kSettleRequest, kWait, kSetup, kBootNext, kBootOrder, kEnd };

  Stage Run(Stage stage) {
    switch (stage) {
      case Stage::kPrepare: return Prepare();
      case Stage::kSettleRequest: return SettleRequest();
      case Stage::kWait: return Wait();
      case Stage::kSetup: return Setup();
      case Stage::kBootNext: return BootNext();
      case Stage::kBootOrder: return BootOrder();
      case Stage::kEnd: break;
    }
    return Stage::kEnd;
  }

  bool Delegated() const { return state_.post_request == BootFlow::kDelegatedBoot; }
  bool Requested() const { return state_.enter_setup || state_.post_request != BootFlow::kNormal; }
  bool UserAccess() const { return state_.access_level == AccessLevel::kUser; }
  void PollKeys() { ui_.keys.HookPollPostKeys(); }

  Stage Prepare() {
    if (settings::kEnterQikUpdate.ReadAs<uint8_t>() == 1) state_.post_request = BootFlow::kFirmwareUpdate;
    engine_.hooks.RunHook(engine::HOOK_HANDSHAKE_START);
    ui_.post_screen.InitPostScreen();
    if (engine_.values.working().empty())
      IgnoreStatus(engine_.values.BuildVariableCache(), "without a working copy the handshake reads the stored values");
    ui_.keys.StopPostTimer();
    OfferKeyWindow();

    // The rest runs at application level, whatever the caller's was.
    BootServices().RaiseTPL(TPL_HIGH_LEVEL);
    BootServices().RestoreTPL(TPL_APPLICATION);

    IgnoreStatus(boot_.options.LoadBootAndDriverOptions(),
                 "an option that cannot be read is left out of the boot order, and the load says so on the debug port");
    boot_.hot_keys.LoadHotkeyBootOptions();
    engine_.strings.InitPlatformLanguages();
    engine::FillBannerVersionStrings(engine_.strings, textui::FormatVersionString);
    state_.post.Status = PostStatus::kOptionsLoaded;
    ReadTimeout();
    PollKeys();
    return Stage::kSettleRequest;
  }

  // A delegated boot has no time-out, so a key that is already on its way gets a second to arrive.
  void OfferKeyWindow() {
    if (state_.enter_setup || ReadBootFlow() != BootFlow::kDelegatedBoot) return;
    const auto keyboard = hardware::ReadPort<uint8_t>(kKeyboardStatusPort);
    if (!(keyboard & kKeyWaiting)) return;
    Event timer;
    IgnoreStatus(timer.StartTimer(TimerPeriodic, kTick, [&] { ui_.keys.HookPollPostKeys(timer.get()); }),
                 "without the timer the keys are polled between the stages");
    hardware::WritePort(kPostCodePort, keyboard);
    StallOneSecond();
    timer.Close();
    PollKeys();
  }

  void ReadTimeout() {
    const auto stored = engine_.values.GetSetupVariable(engine::kTimeoutVariable);
    timeout_ = stored ? static_cast<uint16_t>(LoadLittleEndian(*stored)) : kDefaultTimeout;
    // Only a missing value gets the default for good: one that could not be read, say for want of memory, stays.
    if (!stored && stored.status() == EFI_NOT_FOUND) {
      IgnoreStatus(engine_.values.SetSetupVariable(engine::kTimeoutVariable, BytesOf(timeout_)),
                   "a time-out that cannot be stored is used for this start only");
    }
  }

  // A stored flow goes before what a key asks for, except that a key calls a delegated boot off.
  Stage SettleRequest() {
    if (Requested()) {
      const BootFlow stored = ReadBootFlow();
      if (stored == BootFlow::kDelegatedBoot && (!Delegated() || state_.enter_setup)) return Stage::kEnd;
      if (stored == BootFlow::kNormal) {
        StoreRequest();
      } else {
        state_.post_request = BootFlow::kNormal;
      }
    }
    SignalProtocolEvent(HANDSHAKE_CHECKS_GUID);
    CheckForcedSetup(ui_);

    const EFI_STATUS action = boot_.flows.RunBootFlowAction();
    if (action == EFI_NOT_STARTED) timeout_ = 0;
    if (action == EFI_UNSUPPORTED) {
      state_.stay_in_setup = true;
      if (timeout_ != 0) timeout_ = kNoTimeLimit;
    }
    if (!Delegated()) {
      state_.post_request = BootFlow::kNormal;
    } else if (state_.access_level == AccessLevel::kNone && GetInstalledPasswords(engine_).user) {
      return Stage::kEnd;
    }
    return Stage::kWait;
  }

  void StoreRequest() {
    const BootFlow request = state_.post_request;
    IgnoreStatus(kBootFlow.WriteAs(request), "a request that cannot be stored is acted on for this start only");
  }

  Stage Wait() {
    Event timer;
    if (timeout_ != 0 && timeout_ != kNoTimeLimit)
      IgnoreStatus(timer.StartTimer(TimerRelative, TimeoutTicks(timeout_) * kTick),
                   "without the timer the wait has no end but a key");
    Debug("setup: time-out %d", timeout_);
    SignalProtocolEvent(BEFORE_TIMEOUT_WAIT_GUID);
    while (timeout_ != 0 && !timer.Check() && !Requested()) {
      PollKeys();
      engine_.hooks.RunHook(engine::HOOK_POST_WAIT);
    }
    SignalProtocolEvent(AFTER_TIMEOUT_WAIT_GUID);
    timer.Close();

    if (!state_.stay_in_setup && state_.post_request != BootFlow::kNormal) {
      StoreRequest();
      IgnoreStatus(boot_.flows.RunBootFlowAction(), "a boot flow that fails falls through to the boot order");
    }
    return state_.enter_setup || state_.stay_in_setup ? Stage::kSetup : Stage::kBootNext;
  }

  Stage Setup() {
    // Without a setup to wait in, a machine that boots nothing would go round at full speed.
    if (!EnterSetup() && (has_tried_booting_ || !UserAccess())) StallOneSecond();
    // A user may not enter setup, and so cannot be kept there.
    return state_.stay_in_setup && !UserAccess() ? Stage::kSetup : Stage::kBootNext;
  }

  // False when it was not allowed, or could not run.
  bool EnterSetup() {
    state_.enter_setup = !UserAccess();
    if (!state_.enter_setup) return false;
    const ScopedValue messages(state_.post_messages_enabled, false);
    const ScopedValue running(state_.setup_ui_running, true);
    if (state_.post.Status != PostStatus::kBootMenuRequested) state_.post.Status = PostStatus::kSetupEntered;
    if (auto* keyboard = SystemTable().ConIn)
      IgnoreStatus(keyboard->Reset(keyboard, false), "keys left in a console that cannot be reset are read as typed");
    Debug("setup: entering setup");
    status_ = engine_.ui ? engine_.ui->RunGraphicalSetup() : EFI_UNSUPPORTED;
    SignalProtocolEvent(AFTER_SETUP_GUID);
    return !EFI_ERROR(status_);
  }

  Stage BootNext() {
    const auto passwords = engine_.values.GetVariableValue(engine::kPasswordVariable);
    // The reload completes a short or missing password record and stores settings of the wrong size at their own.
    const bool short_record = !passwords || passwords->size() < sizeof(ORLOKESH_SETUP);
    if (short_record || !engine_.values.FindMisfitVariables().empty()) {
      IgnoreStatus(engine_.SetupEngineCleanup(ReloadSetupData(engine_)),
                   "the reload's failure leaves the record as it is, and the boot goes on");
    }
    state_.post.Status = PostStatus::kBooting;
    has_tried_booting_ = true;
    engine_.hooks.RunHook(engine::HOOK_BEFORE_BOOT_LOOP);

    const auto next = kBootNext.Read();
    if (!next || next->size() != sizeof(uint16_t)) return Stage::kBootOrder;
    IgnoreStatus(kBootNext.Delete(), "a BootNext that cannot be deleted is tried once more at the next start");
    if (Delegated()) return Stage::kEnd;
    IgnoreStatus(boot_.launcher.LaunchBootOption(static_cast<uint16_t>(LoadLittleEndian(*next))),
                 "an option that does not start falls through to the boot order");
    return Stage::kBootOrder;
  }

  Stage BootOrder() {
    engine::Order order = engine::ParseOrder(engine::kBootOrder.Read().value_or({}));
    order.erase(std::ranges::find_if_not(order, [this](uint16_t number) { return FindActive(number); }), order.end());
    const auto next = order.empty() ? WaitForSomethingToBoot() : Walk(order);
    if (next) return *next;
    if (auto* bios = UserAccess() ? LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>() : nullptr) {
      IgnoreStatus(bios->LegacyBoot(bios, nullptr, 0, nullptr),
                   "a legacy boot that returns falls through to the next stage");
    }
    return Stage::kSetup;
  }

  // These two give nothing when the order is used up and the flow has no more to say.
  std::optional<Stage> WaitForSomethingToBoot() {
    status_ = boot_.flows.RunBootFlowBoot();
    while (status_ == EFI_NOT_STARTED) {
      ShowNoOption();
      PollKeys();
      if (state_.enter_setup) return Stage::kSetup;
      status_ = boot_.flows.RunBootFlowBoot();
      state_.post_request = BootFlow::kNormal;
    }
    return std::nullopt;
  }

  std::optional<Stage> Walk(std::span<const uint16_t> order) {
    while (true) {
      bool last_was_launched = false;
      for (size_t i = 0; i < order.size(); ++i) {
        last_was_launched = CanBoot(order[i]);
        if (!last_was_launched) continue;
        status_ = boot_.launcher.LaunchBootOption(order[i], order.subspan(i));
        if (std::exchange(has_launched_, true)) continue;
        SignalProtocolEvent(FIRST_BOOT_ATTEMPT_GUID);
        if (Delegated()) return Stage::kEnd;
      }
      if (!last_was_launched) return std::nullopt;
      status_ = boot_.flows.RunBootFlowBoot();
      if (status_ != EFI_NOT_STARTED) return std::nullopt;
      PollKeys();
      if (state_.enter_setup) return Stage::kSetup;
    }
  }

  // And waits for a key, which it leaves to be read.
  void ShowNoOption() {
    if (auto* console = SystemTable().ConOut) {
      IgnoreStatus(console->OutputString(console, engine_.strings.OwnString(strings::kNoOptionToBoot).c_str()),
                   "the console is the last place to tell");
    }
    size_t index = 0;
    auto* keyboard = SystemTable().ConIn;
    if (!keyboard || EFI_ERROR(BootServices().WaitForEvent(1, &keyboard->WaitForKey, &index))) StallOneSecond();
  }

  const BootOption* FindActive(uint16_t number) {
    const BootOption* option = boot_.options.FindBootOption(number);
    return option && option->active() ? option : nullptr;
  }

  // A legacy option needs a group whose first device is enabled.
  bool CanBoot(uint16_t number) {
    constexpr uint16_t kDisabled = engine::LEGACY_DEV_ORDER_ENTRY::kDisabledMark;
    const BootOption* option = FindActive(number);
    if (!option || !option->legacy()) return option != nullptr;
    const Buffer groups = engine_.values.GetVariableValue(engine::kLegacyOrderVariable).value_or({});
    const auto group = engine::ParseLegacyGroup(groups, option->legacy_group_offset);
    return group && !group->entries.empty() && (group->entries.front() & kDisabled) == 0;
  }

  EFI_STATUS EndPostHandshake() {
    state_.post_request = BootFlow::kNormal;
    --state_.post.HandshakeDepth;
    return kBootFlow.WriteAs(BootFlow::kNormal);
  }

  BootManager& boot_;
  engine::Engine& engine_;
  engine::State& state_;
  textui::TextUi& ui_;
  // In seconds.
  uint16_t timeout_ = 0;
  // Of the latest visit to setup or boot attempt.
  EFI_STATUS status_ = EFI_UNSUPPORTED;
  bool has_tried_booting_ = false;
  bool has_launched_ = false;
};

}  // namespace

EFI_STATUS RunPostHandshake(BootManager& boot) { return Handshake(boot).Run(); }

}  // namespace vantrel::boot
