#include "app/core/session.h"

#include "boot/boot.h"
#include "engine/defaults/default_sets.h"
#include "engine/engine.h"
#include "textui/text_ui.h"

namespace vantrel::app {
namespace {

constexpr int kTicksInASecond = 10;

}  // namespace

Session::Session(boot::BootManager& boot, gui::CRuntime& runtime)
    : boot_(boot), engine_(boot.engine), runtime_(runtime) {
  runtime_.content().SetBackgroundColour(gui::theme::kGround);
  timer_.Start(kTicksInASecond);
  engine_.hii.Hold(true);
}

Session::~Session() {
  engine_.hii.Hold(false);
  runtime_.focus().ClearFocusable(false);
  // A part may use those that were made before it.
  parts_.Clear();
}

Text Session::String(EFI_STRING_ID id) const { return engine_.strings.OwnString(id); }

Text Session::String(EFI_HII_HANDLE handle, EFI_STRING_ID id) const {
  constexpr EFI_STRING_ID kNoString = 0xFFFF;
  return id == 0 || id == kNoString ? Text() : engine_.strings.GetHiiString(handle, id).value_or(Text());
}

uint8_t Session::SetupByte(size_t offset) const {
  const Bytes setup = engine_.values.working().Get(engine::kSetupVariable);
  return offset < setup.size() ? setup[offset] : 0;
}

EFI_STATUS Session::LoadSetup() {
  if (setup_loaded_) return EFI_SUCCESS;
  engine_.state.enter_setup = false;
  RETURN_IF_ERROR(engine::ReloadSetupData(engine_));
  engine_.hooks.RunHook(engine::HOOK_SETUP_PAGES_READY);
  engine_.hooks.RunHook(engine::HOOK_SETUP_START);
  if (const auto reset_pending = engine_.values.FindVariableByVarStoreId()) {
    RETURN_IF_ERROR(engine_.values.WriteCachedBytes(*reset_pending, 0, BytesOf(uint16_t{0})));
  }
  auto snapshot = engine_.values.working().Clone();
  if (!snapshot) return snapshot.status();
  snapshot_ = std::move(*snapshot);
  setup_loaded_ = true;
  return EFI_SUCCESS;
}

void Session::RunOutside(const Action& launch) {
  gui::CPointerDevice* pointer = runtime_.pointer_device();
  runtime_.surface().SaveScreen();
  if (pointer) pointer->Pause();
  launch();
  if (pointer) pointer->Resume();
  if (boot_.text_ui.graphics.output()) boot_.text_ui.graphics.SetClosestGraphicsMode(runtime_.screen_size());
  runtime_.surface().RestoreScreen();
  runtime_.events().ForgetLeftButton();
  runtime_.root().Invalidate();
}

void Session::RefreshCurrentPage() {
  Page* page = navigator_.current();
  if (!page) return;
  const auto batch = runtime_.BatchLayout();
  page->UpdateCaptions();
  page->Refresh();
}

void Session::Tick() {
  if (Page* page = navigator_.current()) page->OnTick();
}

}  // namespace vantrel::app
