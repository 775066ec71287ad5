#pragma once

#include <vector>

#include "boot/drives/drive_list.h"
#include "boot/drives/drive_state.h"
#include "platform/event.h"
#include "platform/protocol.h"

namespace vantrel::engine {
struct Control;
}
namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// Drive passwords: unlocks the drives during POST, serves setup's questions about them, and freezes them for a boot.
class HddSecurity {
 public:
  explicit HddSecurity(textui::TextUi& ui);

  DriveList& list() { return list_; }

  // ---- POST

  // An entry of HOOK_POST_SECURITY_CHECK. Makes a pass over the drives now, and whenever the platform asks for one.
  void RegisterHddSecurityNotify();
  // Prompts for each locked drive, once in a start.
  void UnlockAllHdds();
  // Keeps the operating system, and whatever runs in it, from giving the drives a password of its own.
  void FreezeHddSecurity();

  // ---- Setup

  // The drive's label, which names its row; 0 without one. It selects nothing.
  EFI_STRING_ID HddLabel(size_t index);
  // Selects the drive, and fills in what it tells.
  void GetHddSecurityState(HDD_SECURITY_STATE& state, size_t index);
  // The same into `IDESecDev`, once the drive is chosen.
  void SaveHddSecurityState(size_t index);
  // The selected drive's state into the working copy.
  void RefreshHddSecurityState();

  // Whether the selected drive has the question's password; with `unlock`, whether `text` is it. EFI_UNSUPPORTED says
  // no, and EFI_NOT_FOUND that no state is cached.
  EFI_STATUS VerifyHddPasswordFromControl(const engine::Control& control, TextView text, bool unlock);
  // An empty text removes the password. EFI_UNSUPPORTED means that the question is not a drive's, and nothing else:
  // the caller then stores the password itself.
  EFI_STATUS SetHddPasswordFromControl(const engine::Control& control, TextView text);
  EFI_STATUS SetHddPassword(size_t index, TextView text, HddPasswordKind kind);

 private:
  void OnHddSecurityInit();
  std::vector<EFI_HANDLE> TakeRequests();
  void AnswerRequests(const std::vector<EFI_HANDLE>& requests);
  bool IsPromptDue(size_t index);
  void PublishCount();

  textui::TextUi& ui_;
  DriveList list_;
  size_t selected_ = 0;
  bool frozen_ = false;
  bool first_pass_ = true;
  std::vector<InstalledProtocol> answers_;
  Event requests_;
};

}  // namespace vantrel::boot
