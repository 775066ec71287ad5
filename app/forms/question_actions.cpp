#include "app/forms/question_actions.h"

#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/dialogs/password_dialog.h"
#include "app/exits/exit_actions.h"
#include "boot/boot.h"
#include "boot/options/boot_entries.h"
#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace engine;
using Kind = SpecialControl::Kind;

bool Launches(const SpecialControl& special) {
  return special.Has(SpecialControl::kLaunchFirmwareFile) || special.Has(SpecialControl::kLaunchPaths);
}

EFI_STATUS LaunchProgram(boot::Launcher& launcher, const SpecialControl& special) {
  EFI_STATUS status = EFI_NOT_FOUND;
  if (special.Has(SpecialControl::kLaunchFirmwareFile)) status = launcher.LaunchFvFile(special.record.File);
  TextView paths = special.Has(SpecialControl::kLaunchPaths) ? TextView(special.paths) : TextView();
  while (EFI_ERROR(status) && !paths.empty()) {
    const size_t end = std::min(paths.find(u'|'), paths.size());
    status = launcher.LaunchFileOnFileSystems(paths.substr(0, end));
    paths.remove_prefix(std::min(end + 1, paths.size()));
  }
  return status;
}

void Launch(Session& session, const SpecialControl& special) {
  if (!MayBootNow(session)) return;
  EFI_STATUS status = EFI_SUCCESS;
  session.RunOutside([&] { status = LaunchProgram(session.boot().launcher, special); });
  if (!EFI_ERROR(status)) return;
  ShowMessageBox(session, strings::kErrorTitle, strings::kProgramNotStarted);
}

// True when that was all there is to do; otherwise the link is followed as well.
bool ActivateSpecialControl(Session& session, Control& control) {
  Engine& engine = session.engine();
  boot::BootManager& boot = session.boot();
  const auto condition = FindConditionQuestion(engine, control);
  if (!condition) return false;
  const SpecialControl& special = *condition->special;
  if (!special.Has(SpecialControl::kActByKind)) {
    if (Launches(special)) Launch(session, special);
    return Launches(special);
  }

  const uint16_t value = GetConditionCompareValue(engine, control);
  switch (special.kind()) {
    case Kind::kBootEntries:
      if (MayBootNow(session))
        session.RunOutside([&] {
          IgnoreStatus(boot.launcher.LaunchBootEntry(value, boot::EntryOrder::kSetup),
                       "an entry that does not start returns to setup");
        });
      return true;
    case Kind::kExitActions: RunExitAction(session, static_cast<ExitAction>(static_cast<uint8_t>(value))); return true;
    case Kind::kQuestionCallback:
      IgnoreStatus(engine.callbacks.InvokeQuestionCallback(control.handle, control.question_id, value),
                   "the driver's answer is its own, and the page is drawn again from the values");
      break;
    case Kind::kLegacyGroups: boot.legacy.SelectLegacyGroup(value); break;
    case Kind::kDrives:
      boot.drives.SaveHddSecurityState(value);
      engine.values.RefreshStoredValue(kHddSecurityVariable);
      break;
    case Kind::kHealthDrivers:
      IgnoreStatus(boot.health.SelectDriverHealthDriver(value),
                   "a driver that cannot be selected leaves the list as it is");
      break;
    case Kind::kHealthControllers: boot.health.ProcessDriverHealthItem(control, value); break;
    default: break;
  }
  return false;
}

PageIndex FollowLink(Session& session, Control& link) {
  const bool handled = ActivateSpecialControl(session, link);
  if (link.destination_page == kNoPage) return kNoPage;
  if (!link.Has(Control::kCallback)) return handled ? kNoPage : link.destination_page;
  const EFI_STATUS answer = session.engine().callbacks.ChangeQuestion(link);
  return answer == EFI_SUCCESS || answer == EFI_UNSUPPORTED ? link.destination_page : kNoPage;
}

}  // namespace

bool IsSubmenu(Session& session, const Control& control) {
  if (control.type != ControlType::kGoto) return false;
  const auto condition = FindConditionQuestion(session.engine(), control);
  if (!condition) return true;
  const Kind kind = condition->special->kind();
  return kind != Kind::kBootEntries && kind != Kind::kExitActions && !Launches(*condition->special);
}

PageIndex ActivateItem(Session& session, const FormItem& item) {
  Control& control = *item.control;
  if (control.type == ControlType::kGoto) return FollowLink(session, control);
  if (control.type == ControlType::kPassword) OpenPasswordDialog(session, item.control);
  if (control.type == ControlType::kAction) {
    IgnoreStatus(session.engine().callbacks.RouteControlConfigString(control),
                 "the driver's answer is its own, and the page is drawn again from the values");
    IgnoreStatus(session.engine().callbacks.ChangeQuestion(control),
                 "the driver's answer is its own, and the page is drawn again from the values");
  }
  return kNoPage;
}

}  // namespace vantrel::app
