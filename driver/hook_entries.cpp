#include "driver/hook_entries.h"

#include "app/board/board_values.h"
#include "app/fans/fan_record_checks.h"
#include "boot/flow/damaged_records.h"
#include "boot/flow/os_indications.h"
#include "boot/flow/page_rules.h"
#include "boot/passwords/password_checks.h"
#include "boot/passwords/password_encoding.h"
#include "boot/platform_hooks/board_calls.h"
#include "boot/platform_hooks/fixed_disk_boot.h"
#include "boot/platform_hooks/update_count.h"
#include "boot/secure_boot/secure_boot_state.h"
#include "boot/secure_boot/tpm_controls.h"
#include "driver/driver.h"
#include "engine/defaults/setup_actions.h"
#include "engine/hooks/flash_update_reset.h"
#include "engine/hooks/sata_preservation.h"
#include "platform/debug.h"
#include "platform/result.h"
#include "textui/input/control_hooks.h"
#include "textui/post/native_mode.h"

namespace vantrel {
namespace {

using namespace engine;

void ListPostHooks(Driver& driver, HookTable& hooks) {
  textui::TextUi& ui = driver.text_ui;
  const auto signal_console_ready = [&] { driver.boot.console_ready.SignalConsoleReady(); };
  hooks.List(HOOK_DRIVER_ENTRY,
             {
                 [&] { ui.post_screen.InitTextScreen(); },
                 boot::UpdateOsIndications,
                 [&] {
                   IgnoreStatus(
                       ui.control.InstallPostControlProtocol(),
                       "a hook step has no status to hand on, and a board without a password policy is no failure");
                 },
             });
  hooks.List(HOOK_POST_SCREEN_INIT, {
                                        [&] { ui.logo.ShowPostLogo(); },
                                        boot::ProcessPendingReset,
                                        [&] { ui.logo.DrawSecondaryPostImage(); },
                                        signal_console_ready,
                                        [&] { ui.logo.HideBoardImageOn4kScreen(); },
                                    });
  hooks.List(HOOK_POLL_POST_KEYS, {[&](EFI_EVENT, void*) { ui.keys.PollPostHotKeys(); },
                                   [](EFI_EVENT, void*) { boot::NotifyPostKeyPoll(); }});
  hooks.List(HOOK_SWITCH_TO_POST_SCREEN, {signal_console_ready});
  hooks.List(HOOK_POST_SCREEN_READY, {});
  hooks.List(HOOK_LEAVE_QUIET_BOOT, {});
  hooks.List(HOOK_HANDSHAKE_START, {});
  hooks.List(HOOK_POST_WAIT, {});
}

void ListControlHooks(HookTable& hooks) {
  hooks.List(textui::HOOK_MAP_KEY_TO_ACTION, {MapKeyToAction});
  hooks.List(textui::HOOK_MOUSE_EVENT_TO_ACTION, {textui::MapMouseEventToAction});
  hooks.List(textui::HOOK_GET_COLOR_SCHEME, {textui::GetColorScheme});
  hooks.List(HOOK_KEY_REJECTED, {});
}

void ListBootHooks(Driver& driver, HookTable& hooks) {
  textui::TextUi& ui = driver.text_ui;
  const auto set_native_mode = [&] { textui::SetNativeGraphicsMode(ui.graphics); };
  hooks.List(HOOK_BEFORE_BOOT_LOOP, {});
  hooks.List(HOOK_BEFORE_LEGACY_BOOT, {set_native_mode, [&] { driver.boot.legacy_tables.ClearLegacyRsdpCopy(); }});
  hooks.List(HOOK_AFTER_LEGACY_BOOT, {[&] { driver.boot.launcher.RetryLegacyBoot(); }});
  hooks.List(HOOK_BEFORE_EFI_BOOT, {
                                       [&] { ui.keys.StopPostTimer(); },
                                       set_native_mode,
                                       [&] {
                                         IgnoreStatus(driver.boot.legacy_tables.CopyTablesToLegacyRegion(),
                                                      "a hook step has no status to hand on; legacy programs then find "
                                                      "no copied tables, as on a board without them");
                                       },
                                       boot::NotifyBeforeEfiBoot,
                                       [&] { boot::StartFixedDiskBootManager(driver.engine.image); },
                                   });
  hooks.List(HOOK_AFTER_EFI_BOOT, {boot::NotifyAfterEfiBoot});
  hooks.List(HOOK_BEFORE_BOOT_OPTION, {ResetOnFlashUpdateBoot});
  hooks.List(HOOK_SHOW_BOOT_MENU, {});
  hooks.List(HOOK_BOOT_MENU_SELECTION, {[&] { driver.boot.menu.MarkBbsPopupCalled(); }});
}

void ListSetupHooks(Driver& driver, HookTable& hooks) {
  hooks.List(HOOK_SETUP_PAGES_READY, {[&driver] { boot::ApplyBootFlowPageRules(driver.engine.tables); }});
  hooks.List(HOOK_AFTER_SAVE, {boot::IncrementUpdateCount});
  hooks.List(HOOK_SETUP_START, {[&driver] { driver.boot.csm_settings.ApplyCsmSettingsAtSetupStart(); },
                                [&driver] { driver.setup_services.InstallSetupServices(); }});
  hooks.List(HOOK_LOAD_DEFAULTS, {[&driver](const VariableCache& defaults, bool ask_first) {
               const EFI_STATUS status = LoadDefaults(
                   driver.engine, defaults, ask_first ? std::optional(kConfirmOptimizedDefaults) : std::nullopt);
               if (EFI_ERROR(status) && status != EFI_ABORTED) Debug("setup: load the defaults: %r", status);
             }});
  hooks.List(HOOK_ENTER_SETUP,
             {[&driver] { boot::CheckSetupPassword(driver.text_ui); },
              [&driver] { driver.boot.options.MarkAbsentBootDevices(); }, boot::NotifyBootFallbackAtSetupEntry});
  hooks.List(HOOK_VARIABLE_CHANGED, {[&driver] { driver.setup.FollowFanSettings(); }});
  hooks.List(HOOK_AFTER_BUILD_DEFAULTS, {});
  hooks.List(HOOK_AFTER_LOAD_USER_DEFAULTS, {});
  hooks.List(HOOK_BEFORE_SETUP_RESET, {app::ClearCmosFlagHook, DisableSataSettingsPreservation});
}

void ListSecurityHooks(Driver& driver, HookTable& hooks) {
  const auto watch_drives = [&driver] {
    driver.boot.drives.RegisterHddSecurityNotify();
    return false;
  };
  const auto report_damage = [&driver] {
    // The fans' records before the sizes: one that is repaired is stored at its own size.
    boot::ReportDamagedRecords(driver.text_ui, app::RepairStoredFanRecords(driver.engine) > 0);
    return false;
  };
  hooks.List(HOOK_POST_SECURITY_CHECK,
             {report_damage, [&driver] { return boot::CheckUserPasswordAtBoot(driver.text_ui); }, watch_drives});
  hooks.List(HOOK_ENCODE_PASSWORD, {boot::EncodePassword});
  const auto update_keys = [&driver] { boot::UpdateSecureVarPresent(driver.engine); };
  hooks.List(HOOK_AFTER_LOAD_DEFAULTS, {update_keys, [&driver] { boot::UpdateTpmControls(driver.engine); }});
  hooks.List(HOOK_AFTER_DISCARD, {update_keys});
}

void ListReservedHooks(HookTable& hooks) {
  for (const auto hook : {HOOK_RESERVED_10, HOOK_RESERVED_11, HOOK_RESERVED_12, HOOK_RESERVED_13}) hooks.List(hook, {});
  hooks.List(HOOK_RESERVED_24, {});
  hooks.List(HOOK_RESERVED_27, {});
}

}  // namespace

void ListHookEntries(Driver& driver) {
  HookTable& hooks = driver.engine.hooks;
  ListPostHooks(driver, hooks);
  ListControlHooks(hooks);
  ListBootHooks(driver, hooks);
  ListSetupHooks(driver, hooks);
  ListSecurityHooks(driver, hooks);
  ListReservedHooks(hooks);
}

}  // namespace vantrel
