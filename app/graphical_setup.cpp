/*
 * Runs setup on the screen from start to end and answers the engine's calls meanwhile.
 * RunGraphicalSetup prepares the engine, RunOnScreen builds the runtime and a session on it, and
 * RunSession shows the boot menu, the pages or the flash tool and then stays in the main loop. The
 * calls from the engine find the run through session_, which is null outside it, so they test it
 * first. Teardown goes in reverse: session, runtime, screen, the engine's clean-up, and a reset
 * last if one is needed.
 */
#include "app/graphical_setup.h"

#include "app/advanced/advanced_page.h"
#include "app/advanced/browser_actions.h"
#include "app/advanced/hardware_monitor.h"
#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/dialogs/text_input_dialog.h"
#include "app/easy/easy_page.h"
#include "app/exits/flash_tool_hook.h"
#include "app/fans/fan_control.h"
#include "app/fans/fan_record_checks.h"
#include "app/favourites/favourites_page.h"
#include "app/files/user_profile_page.h"
#include "app/front/post_boot_menu.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "resources/string_ids.h"
#include "textui/input/control_hooks.h"
#include "textui/post/version_strings.h"
#include "textui/text_ui.h"

namespace vantrel::app {
namespace {

using engine::PostStatus;

constexpr EFI_GUID SETUP_ENTER_EVENT_GUID = MakeGuid("71202EEE-5F53-40D9-AB3D-9E0C26D96657");
constexpr uint32_t kProgressUserSetup = EFI_SOFTWARE_DXE_BS_DRIVER | 0x0007;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullResetBit = 0x08;
// Contains kFullResetBit, so the reset keeps the power cycle that was asked for.
constexpr uint8_t kFullReset = 0x0E;

// The first mode that is as wide as the layout; without one the mode stays.
void SetGuiGraphicsMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& output) {
  size_t size = 0;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
  // Mode numbers run from 0 without gaps, and the first one past the end makes QueryMode fail,
  // which ends the loop.
  for (uint32_t mode = 0; !EFI_ERROR(output.QueryMode(&output, mode, &size, &info)); ++mode) {
    // Read before the free below: QueryMode allocates the block anew for each mode, and the caller
    // has to give it back.
    const bool fits = info->HorizontalResolution == gui::kLayoutScreen.width;
    IgnoreStatus(BootServices().FreePool(info), "memory that the pool will not take back is lost to it either way");
    if (!fits) continue;
    IgnoreStatus(output.SetMode(&output, mode), "a mode that the output refuses leaves the one it has");
    return;
  }
}

void ResetAfterSetup(engine::Engine& engine) {
  engine.hooks.RunHook(engine::HOOK_BEFORE_SETUP_RESET);
  // A driver that needs the power cycled has asked for it here.
  if ((hardware::ReadPort<uint8_t>(kResetControlPort) & kFullResetBit) != 0) {
    hardware::WritePort(kResetControlPort, kFullReset);
  }
  // Reached when no power cycle was asked for, and also if the port write has not taken effect
  // yet.
  ResetSystem(EfiResetCold);
}

void ConnectControlServices(Session& session) {
  // The services belong to the runtime but refer to the session, which ends a little earlier.
  // Nothing may call them between the end of the session and the reset of the runtime in
  // RunOnScreen.
  gui::ControlServices& services = session.runtime().services();
  services.find_string = [&session](uint16_t id) { return session.String(id); };
  services.show_message = [&session](uint16_t title, uint16_t message) { ShowMessageBox(session, title, message); };
}

}  // namespace

EFI_STATUS GraphicalSetup::RunGraphicalSetup() {
  engine::Engine& engine = boot_.engine;
  boot_.text_ui.keys.StopPostTimer();
  // Scoped, so that the flag also falls back when RunOnScreen fails and the macro below returns
  // early.
  const ScopedValue running(engine.state.setup_ui_running, true);
  textui::UpdateVersionStrings(engine.strings);
  RETURN_IF_ERROR(RunOnScreen());
  // By now the session and the runtime are gone and the engine has been cleaned up, so the reset
  // hook finds setup closed.
  if (engine.state.reset_needed) ResetAfterSetup(engine);
  return EFI_SUCCESS;
}

EFI_STATUS GraphicalSetup::RunOnScreen() {
  engine::Engine& engine = boot_.engine;
  auto* output = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  auto* pointer = LocateProtocol<POINTER_INPUT_PROTOCOL>();
  // Checked before anything changes: without a screen or a pointer the caller gets the error with
  // the mode untouched and the setup entry not yet announced.
  if (!output || !pointer) return EFI_NOT_FOUND;
  // The password is asked on the text screen, before anything of setup shows.
  PrepareSetupEntry();
  SetGuiGraphicsMode(*output);

  gui::LoopHooks hooks;
  hooks.map_key = [&engine](const KEY_CODE_DATA& key) {
    return engine.hooks.RunHook(textui::HOOK_MAP_KEY_TO_ACTION, MapKeyToAction, key);
  };
  // The runtime needs its hooks before a session can exist, so these look session_ up when they
  // are called. They must not run before it is set below.
  hooks.after_input = [this] { session_->navigator().DestroyClosedDialogs(); };
  hooks.apply_hii_notifications = [this, &engine] {
    if (engine.forms.ApplyHiiNotifications()) session_->RefreshCurrentPage();
  };
  auto runtime = gui::CRuntime::Create(*output, std::move(hooks));
  if (!runtime) return runtime.status();
  (*runtime)->AttachPointer(*pointer);

  bool was_loaded = false;
  {
    // The block ends the session before the runtime it uses. Within it, current goes first, so
    // session_ no longer points to the session while that is being destroyed.
    Session session(boot_, **runtime);
    const ScopedValue current(session_, &session);
    RunSession(session);
    // Taken here because the clean-up that depends on it runs after the session is gone.
    was_loaded = session.setup_loaded();
  }
  // Must be read before the reset, which destroys the runtime; the black fill below still needs
  // the size.
  const Size screen = (*runtime)->screen_size();
  runtime->reset();
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  IgnoreStatus(output->Blt(output, &black, EfiBltVideoFill, 0, 0, 0, 0, screen.width, screen.height, 0),
               "a fill that the output refuses leaves the screen as setup left it");
  if (was_loaded)
    IgnoreStatus(engine.SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");
  return EFI_SUCCESS;
}

void GraphicalSetup::RunSession(Session& session) {
  // Setup and its boot menu cover the logo, which the operating system must not take as still shown.
  boot_.text_ui.boot_graphics.InvalidateBootGraphicsTable();
  ConnectControlServices(session);
  // The menu comes before the forms are loaded and the pages built. If an entry boots, none of
  // that work is done.
  if (boot_.engine.state.post.Status == PostStatus::kBootMenuRequested) RunGuiBootMenu(session);
  // Replaces the boot menu request, which has been answered by now.
  boot_.engine.state.post.Status = PostStatus::kGraphicalSetup;
  session.Get<FlashToolHook>().open = [this, &session] { open_flash_tool_(session); };
  const bool for_update = IsUpdateBootMode();
  // An update boot skips the forms and pages and goes straight to the flash tool. Otherwise a
  // failed load returns here, without entering the main loop.
  if (!for_update && !EnterSetupGui(session)) return;
  // In a normal boot the stored flag opens the tool on top of pages that are already built.
  if (for_update || settings::kEnterQikUpdate.ReadAs<uint8_t>() == 1) open_flash_tool_(session);
  session.runtime().events().RunMainLoop();
}

bool EnterSetupGui(Session& session) {
  if (const EFI_STATUS status = session.LoadSetup(); EFI_ERROR(status)) {
    Debug("setup: load the forms: %r", status);
    ShowMessageBox(session, strings::kErrorTitle, strings::kSetupNotLoaded);
    return false;
  }
  LoadFavorites(session);
  // Comes before the curve records are built, so that these start from repaired records.
  RepairFanRecords(session.engine());
  session.Get<FanControl>().BuildFanCurveRecords();
  // The result is dropped: the call is there to have the monitor exist before the pages do.
  session.Get<HardwareMonitor>();
  // Another driver's forms are all that its caller wants to see.
  const auto own_form =
      session.engine().tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, settings::kFirstShownForm);
  // Both conditions count: with the easy mode byte at 1 but another driver's forms loaded,
  // own_form is empty and the advanced page opens.
  const bool easy_first = own_form && session.SetupByte(settings::kStartInEasyModeByte) != 0;
  // The easy page is all that the user waits for: the advanced page is made and opens its first form behind it once
  // the loop's first pass has shown it, in the pass that drops the keys that came with the setup key.
  AdvancedPage* advanced = nullptr;
  if (easy_first) {
    BuildAdvancedPageSoon(session);
  } else {
    advanced = &BuildAdvancedPage(session);
  }
  // It is built even when it is not shown, because it watches the overclocking settings from the start.
  EasyPage& easy = session.Get<EasyPage>();
  // Null means that the easy page goes first, so just one of the two is shown here.
  if (advanced) {
    advanced->Show();
  } else {
    easy.Show();
  }
  Debug("setup: pages shown");
  return true;
}

void GraphicalSetup::PrepareSetupEntry() {
  // The engine may call this ahead of a run, and RunOnScreen calls it again. The flag lasts as
  // long as this object, so later calls and later runs do nothing.
  if (std::exchange(entry_prepared_, true)) return;
  SignalProtocolEvent(SETUP_ENTER_EVENT_GUID);
  boot_.engine.hooks.RunHook(engine::HOOK_ENTER_SETUP);
  // Signalled on both sides of the hook, so a listener has to cope with two events for one entry.
  SignalProtocolEvent(SETUP_ENTER_EVENT_GUID);
  ReportProgress(kProgressUserSetup);
}

EFI_STATUS GraphicalSetup::ProcessBrowserActionRequest(size_t request) {
  // A request is dropped, yet reported as a success, while there is no advanced page. That
  // includes the time when the easy page is up and the other is still to be built.
  if (session_ && session_->Find<AdvancedPage>()) RunBrowserAction(*session_, request);
  return EFI_SUCCESS;
}

void GraphicalSetup::NoteDriverCalled() {
  if (session_) session_->runtime().renderer().InvalidateScreen();
}

void GraphicalSetup::FollowFanSettings() {
  if (FanControl* fans = session_ ? session_->Find<FanControl>() : nullptr) fans->FollowFanSettings();
}

EFI_STATUS GraphicalSetup::ShowTextInputDialog(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID message,
                                               char16_t* text, size_t size) {
  return session_ ? app::ShowTextInputDialog(*session_, handle, title, message, text, size) : EFI_UNSUPPORTED;
}

uint8_t GraphicalSetup::GetTextEntryState() {
  return session_ ? static_cast<uint8_t>(session_->runtime().services().text_entry_state) : 0;
}

bool GraphicalSetup::RunUserProfilePage(void* callback) {
  // The engine's interface passes the callback untyped; it must really be a USER_PROFILE_CALLBACK,
  // since nothing checks it here.
  return session_ && app::RunUserProfilePage(*session_, reinterpret_cast<USER_PROFILE_CALLBACK>(callback));
}

engine::PageIndex GraphicalSetup::CurrentFormPage() {
  const AdvancedPage* page = session_ ? session_->Find<AdvancedPage>() : nullptr;
  return page ? page->CurrentFormPage() : engine::kNoPage;
}

engine::PageIndex GraphicalSetup::AddedFormSetParentPage() {
  // The parent is looked up in a session whose forms are loaded; until then the root page stands
  // in for it.
  return session_ && session_->setup_loaded() ? FindAddedFormSetParent(*session_) : engine::kRootPage;
}

void GraphicalSetup::ShowFormPage(engine::PageIndex page) {
  if (AdvancedPage* advanced = session_ ? session_->Find<AdvancedPage>() : nullptr) advanced->ShowFormPage(page);
}

}  // namespace vantrel::app
