#include "boot/drives/hdd_security.h"

#include "boot/drives/drive_passwords.h"
#include "boot/drives/drive_prompt.h"
#include "engine/ifr/accessors.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

HddPasswordKind KindOf(const engine::Control& question) {
  const bool is_user = engine::GetVarStoreOffset(question) == offsetof(HDD_SECURITY_VARIABLE, UserPassword);
  return is_user ? HddPasswordKind::kUser : HddPasswordKind::kMaster;
}

std::optional<HDD_SECURITY_STATE> StateIn(Bytes variable) {
  if (variable.size() < sizeof(HDD_SECURITY_STATE)) return std::nullopt;
  HDD_SECURITY_STATE state{};
  CopyBytes(MutableBytesOf(state), variable);
  return state;
}

}  // namespace

HddSecurity::HddSecurity(textui::TextUi& ui) : ui_(ui), list_(ui.engine.strings) {}

void HddSecurity::RegisterHddSecurityNotify() {
  if (requests_) return;
  if (EFI_ERROR(requests_.WatchProtocol(HDD_SECURITY_INIT_PROTOCOL, [this] { OnHddSecurityInit(); }))) return;
  requests_.Signal();
}

void HddSecurity::OnHddSecurityInit() {
  if (!kHddSecurityState.Exists())
    IgnoreStatus(kHddSecurityState.WriteAs(HDD_SECURITY_VARIABLE{}),
                 "the state is written again once the drives are counted");
  const std::vector<EFI_HANDLE> requests = TakeRequests();

  const size_t count = list_.BuildHddSecurityDeviceList();
  bool prompt_due = false;
  for (size_t index = 0; index < count; ++index) prompt_due |= IsPromptDue(index);
  if (prompt_due) UnlockAllHdds();
  PublishCount();

  // The partitions of a drive could not be read while it was locked.
  for (size_t index = 0; index < count; ++index) {
    const auto* drive = list_.GetHddSecurityDevice(index);
    if (drive)
      IgnoreStatus(BootServices().ConnectController(drive->DeviceHandle, nullptr, nullptr, true),
                   "a drive that cannot be connected stays as it was, and the others are still connected");
  }
  AnswerRequests(requests);
}

std::vector<EFI_HANDLE> HddSecurity::TakeRequests() {
  std::vector<EFI_HANDLE> requests;
  while (EFI_HANDLE handle = requests_.NextArrival()) requests.push_back(handle);
  // Some may be older than the watch.
  return std::exchange(first_pass_, false) ? LocateHandles(HDD_SECURITY_INIT_PROTOCOL) : requests;
}

void HddSecurity::AnswerRequests(const std::vector<EFI_HANDLE>& requests) {
  const auto install = [this](EFI_HANDLE handle, const EFI_GUID& guid) {
    InstalledProtocol answer;
    if (!EFI_ERROR(answer.Install(handle, guid, nullptr))) answers_.push_back(std::move(answer));
  };
  for (EFI_HANDLE handle : requests) install(handle, HDD_DRIVE_DONE_PROTOCOL);

  const std::vector<EFI_HANDLE> done = LocateHandles(HDD_UNLOCK_DONE_PROTOCOL);
  if (done.empty()) return install(nullptr, HDD_UNLOCK_DONE_PROTOCOL);
  IgnoreStatus(BootServices().ReinstallProtocolInterface(done.front(), &HDD_UNLOCK_DONE_PROTOCOL, nullptr, nullptr),
               "the reinstall only wakes the drivers that wait for it, and one that misses it waits for the next");
}

bool HddSecurity::IsPromptDue(size_t index) {
  const auto* drive = list_.GetHddSecurityDevice(index);
  return drive && drive->Locked && !drive->Prompted && !frozen_;
}

void HddSecurity::PublishCount() {
  IgnoreStatus(kHddSecurityState.WriteAs(HDD_SECURITY_VARIABLE{.State = {.DeviceCount = list_.count()}}),
               "the prompt reads the drives from the list, not from the store");
}

void HddSecurity::UnlockAllHdds() {
  const Bitmap logo = ui_.post_screen.SaveGraphicsScreen();
  const size_t count = list_.BuildHddSecurityDeviceList();
  for (size_t index = 0; index < count; ++index) {
    if (!IsPromptDue(index)) continue;
    IDE_SECURITY_DEVICE& drive = *list_.GetHddSecurityDevice(index);
    drive.Prompted = true;
    PromptHddPasswords(ui_, drive);
  }
  if (count != 0 && !frozen_) PublishCount();
  ui_.post_screen.RestoreGraphicsScreen(logo);
}

void HddSecurity::FreezeHddSecurity() {
  if (frozen_) return;
  for (auto* drive : LocateProtocols<HDD_SECURITY_PROTOCOL>()) frozen_ |= !EFI_ERROR(drive->FreezeLock(drive));
}

EFI_STRING_ID HddSecurity::HddLabel(size_t index) {
  const auto* drive = list_.GetHddSecurityDevice(index);
  return drive ? drive->LabelStringId : 0;
}

void HddSecurity::GetHddSecurityState(HDD_SECURITY_STATE& state, size_t index) {
  selected_ = index;
  if (const auto* drive = list_.GetHddSecurityDevice(index)) FillHddSecurityState(state, *drive);
}

void HddSecurity::SaveHddSecurityState(size_t index) {
  Buffer variable = kHddSecurityState.Read().value_or({});
  if (auto state = StateIn(variable)) {
    GetHddSecurityState(*state, index);
    CopyBytes(variable, BytesOf(*state));
    IgnoreStatus(kHddSecurityState.Write(variable), "the row is labelled whether or not its state could be stored");
  }
}

void HddSecurity::RefreshHddSecurityState() {
  engine::VariableCache& working = ui_.engine.values.working();
  auto state = StateIn(working.Get(engine::kHddSecurityVariable));
  if (!state) return;
  GetHddSecurityState(*state, selected_);
  IgnoreStatus(working.Write(engine::kHddSecurityVariable, 0, BytesOf(*state)),
               "an entry of the same size is copied in place, which does not fail");
}

EFI_STATUS HddSecurity::VerifyHddPasswordFromControl(const engine::Control& control, TextView text, bool unlock) {
  const auto state = StateIn(ui_.engine.values.working().Get(engine::kHddSecurityVariable));
  if (!state) return EFI_NOT_FOUND;
  const HddPasswordKind kind = KindOf(control);
  if (!state->Enabled || (kind == HddPasswordKind::kMaster && !state->MasterPasswordSet)) return EFI_UNSUPPORTED;
  if (!unlock) return EFI_SUCCESS;
  auto* drive = list_.GetHddSecurityDevice(selected_);
  return drive && !EFI_ERROR(UnlockHdd(text, *drive, kind)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS HddSecurity::SetHddPasswordFromControl(const engine::Control& control, TextView text) {
  if (control.variable != engine::kHddSecurityVariable) return EFI_UNSUPPORTED;
  return SetHddPassword(selected_, text, KindOf(control));
}

EFI_STATUS HddSecurity::SetHddPassword(size_t index, TextView text, HddPasswordKind kind) {
  if (const auto* drive = list_.GetHddSecurityDevice(index)) return ChangeHddPassword(text, *drive, kind);
  // The box is a graphical one while setup runs.
  if (engine::Dialogs* dialogs = ui_.engine.dialogs) {
    IgnoreStatus(
        dialogs->ShowMessageBox({}, ui_.engine.strings.OwnString(strings::kDrivePasswordUnsupported), kBoxOk).status(),
        "the refusal is the status reported, whether or not the box could be shown");
  }
  return EFI_NOT_FOUND;
}

}  // namespace vantrel::boot
