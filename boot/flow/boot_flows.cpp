#include "boot/flow/boot_flows.h"

#include <algorithm>

#include "boot/boot.h"
#include "boot/flow/boot_flow_variable.h"
#include "boot/launch/boot_events.h"
#include "boot/launch/boot_paths.h"
#include "platform/board_settings.h"
#include "platform/result.h"
#include "platform/text_mode.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

using engine::BootFlow;
using Action = BOOT_FLOW_ENTRY::Action;

constexpr Variable kTpmBootFlow{u"TPMBootFlow", MakeGuid("B6460A49-0AC1-484F-AE58-F16EB239DB3D")};

constexpr BOOT_FLOW_ENTRY::Form kFirstPage = {1, 0, settings::kFirstShownForm};

constexpr BOOT_FLOW_ENTRY kFlows[] = {
    {.Value = BootFlow::kNormal},
    {.Value = BootFlow::kFirmwareUpdate, .Page = kFirstPage},
    {.Value = BootFlow::kOpenFirstPage, .Page = kFirstPage},
    {.Value = BootFlow::kStayInSetup, .Page = {0xF00C, 0, 1}, .StayInSetup = true, .BootDefaultFileAndShell = true},
    {.Value = BootFlow::kOpenSetupClass40, .Page = {0x40, 0, 1}, .BootDefaultFileAndShell = true},
    {.Value = BootFlow::kOpenSetupClass79, .Page = {0x79, 0, 1}, .BootDefaultFileAndShell = true},
    {.Value = BootFlow::kOpenSetup, .Page = kFirstPage, .BootDefaultFileAndShell = true},
    {.Value = BootFlow::kShowImage, .FirstAction = Action::kDrawImage},
    {.Value = BootFlow::kHotKeyOption, .FirstAction = Action::kBootHotKeyOption},
    {.Value = BootFlow::kBootMenu, .FirstAction = Action::kRequestBootMenu},
    {.Value = BootFlow::kRegisteredHotKey, .FirstAction = Action::kRegisteredHotKey},
    {.Value = BootFlow::kRetryBootOrder, .RetryBootOrder = true, .StopPostWait = true},
    {.Value = BootFlow::kDelegatedBoot,
     .BootDefaultFileAndShell = true,
     .StopPostWait = true,
     .FirstAction = Action::kRequestDelegatedBoot},
};

// Null for a value without a row.
const BOOT_FLOW_ENTRY* CurrentFlow() {
  BootFlow value = kTpmBootFlow.ReadAs<BootFlow>().value_or(BootFlow::kNormal);
  if (value == BootFlow::kNormal) value = ReadBootFlow();
  const auto* flow = std::ranges::find(kFlows, value, &BOOT_FLOW_ENTRY::Value);
  return flow == std::end(kFlows) ? nullptr : flow;
}

}  // namespace

EFI_STATUS BootFlows::RunBootFlowAction() {
  const auto* flow = CurrentFlow();
  return flow ? RunBootFlowAction(*flow) : EFI_SUCCESS;
}

EFI_STATUS BootFlows::RunBootFlowAction(const BOOT_FLOW_ENTRY& flow) {
  const EFI_STATUS status = Run(flow.FirstAction);
  if (flow.MessageId != 0) ShowMessage(flow);
  if (flow.Page.FormsetClass != 0) SelectStartPage(flow.Page);
  if (flow.StopPostWait) {
    boot_.engine.state.enter_setup = false;
    return EFI_NOT_STARTED;
  }
  return flow.StayInSetup ? EFI_UNSUPPORTED : status;
}

EFI_STATUS BootFlows::RunBootFlowBoot() {
  const auto* flow = CurrentFlow();
  if (!flow) return EFI_SUCCESS;
  if (flow->Page.FormsetClass != 0) {
    SelectStartPage(flow->Page);
    return EFI_NOT_STARTED;
  }
  if (flow->BootDefaultFileAndShell) {
    IgnoreStatus(boot_.launcher.LaunchFileOnFileSystems(kDefaultBootFile),
                 "a flow that boots the default file goes on to the shell when the file does not start");
    SignalProtocolEvent(SHELL_BOOT_GUID);
    IgnoreStatus(boot_.launcher.LaunchFvFile(settings::kShellFile),
                 "the flow's own answer says how the boot order goes on");
  }
  return flow->RetryBootOrder ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

EFI_STATUS BootFlows::Run(Action action) {
  switch (action) {
    case Action::kNone: break;
    case Action::kDrawImage: return boot_.text_ui.logo.DrawBootFlowImage();
    case Action::kBootHotKeyOption: return BootHotkeyOption();
    case Action::kRequestBootMenu: return boot_.menu.RequestBootMenu();
    case Action::kRegisteredHotKey: return registered_hot_key_ ? registered_hot_key_() : EFI_SUCCESS;
    case Action::kRequestDelegatedBoot: boot_.engine.state.post_request = BootFlow::kDelegatedBoot; break;
  }
  return EFI_SUCCESS;
}

EFI_STATUS BootFlows::BootHotkeyOption() {
  const auto number = boot_.text_ui.keys.hot_key_option();
  return number ? boot_.launcher.LaunchBootOption(*number) : EFI_NOT_FOUND;
}

void BootFlows::ShowMessage(const BOOT_FLOW_ENTRY& flow) {
  constexpr Size kSmallestConsole = {80, 24};
  auto* console = SystemTable().ConOut;
  if (!console) return;
  textui::TextUi& ui = boot_.text_ui;
  ui.graphics.SetConsoleMode(EfiConsoleControlScreenText);
  IgnoreStatus(console->Reset(console, false), "a console that cannot be reset is set up from the state it has");
  ui.screen.Resize(CurrentTextSize(*console).value_or(kSmallestConsole));
  ui.screen.ClearScreen();
  IgnoreStatus(ui.notices.TextInfoBox(nullptr, boot_.engine.strings.OwnString(flow.MessageId).c_str(),
                                      flow.MessageTimeout, nullptr),
               "the flow goes on whether or not its message could be shown");
}

void BootFlows::SelectStartPage(const BOOT_FLOW_ENTRY::Form& form) {
  const engine::FormTables& tables = boot_.engine.tables;
  const auto page = std::ranges::find_if(tables.pages(), [&](const engine::Page& candidate) {
    if (candidate.form_id != form.FormId || candidate.form_set >= tables.form_sets().size()) return false;
    const auto& form_set = tables.form_sets()[candidate.form_set];
    return form_set.Class == form.FormsetClass && form_set.SubClass == form.FormsetSubClass;
  });
  if (page == tables.pages().end()) return;
  boot_.engine.state.enter_setup = true;
  start_page_ = static_cast<engine::PageIndex>(page - tables.pages().begin());
}

}  // namespace vantrel::boot
