#include "boot/flow/forced_setup.h"

#include <algorithm>
#include <array>

#include "boot/flow/boot_flow_variable.h"
#include "platform/board_settings.h"
#include "platform/protocols/forced_setup.h"
#include "platform/result.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

using engine::BootFlow;
using SetupBytes = std::array<uint8_t, settings::kSetupSize>;

bool Holds(const SetupBytes& setup, settings::SetupByte byte) { return setup[byte.offset] == byte.value; }

// Returns whether the settings call for the prompt, which only a delegated boot looks at.
bool Prepare(FORCED_SETUP_PROTOCOL& board) {
  if (ReadBootFlow() != BootFlow::kDelegatedBoot) {
    board.Prepare();
    return false;
  }
  SetupBytes setup{};
  if (const auto stored = settings::kSetup.Read()) CopyBytes(setup, *stored);
  if (std::ranges::none_of(settings::kSkipForcedSetupPreparation, [&](auto byte) { return Holds(setup, byte); })) {
    board.Prepare();
  }
  board.Request = 0;
  return std::ranges::all_of(settings::kForceSetupPrompt, [&](auto byte) { return Holds(setup, byte); });
}

void ClearCmosFailure() {
  auto flags = kCmosFailFlag.ReadAs<CMOS_FAIL_FLAG>();
  if (!flags || flags->Failed != 1) return;
  flags->Failed = 0;
  IgnoreStatus(kCmosFailFlag.WriteAs(*flags), "a flag that cannot be cleared only forces setup once more");
}

}  // namespace

void CheckForcedSetup(textui::TextUi& ui) {
  constexpr uint8_t kRequested = FORCED_SETUP_PROTOCOL::kRequested;
  auto* board = LocateProtocol<FORCED_SETUP_PROTOCOL>();
  if (!board) return;
  const bool by_settings = Prepare(*board);
  const auto* policy = LocateProtocol<FORCED_SETUP_POLICY_PROTOCOL>();
  if (!policy || policy->AllowPrompt(board) != EFI_SUCCESS) return;
  if (board->Request != kRequested && board->UrgentRequest != kRequested && !by_settings) return;

  ui.graphics.ClearGraphicsScreen();
  ui.boot_graphics.InvalidateBootGraphicsTable();
  uint8_t result = 0;
  if (board->Prompt(&result) == FORCED_SETUP_PROTOCOL::kEnterSetup || result == kRequested) {
    ui.engine.state.enter_setup = true;
    ui.engine.state.post_request = BootFlow::kNormal;
    IgnoreStatus(kBootFlow.WriteAs(BootFlow::kNormal),
                 "setup is entered now, and a request that cannot be stored is not made again");
  }
  ClearCmosFailure();
}

}  // namespace vantrel::boot
