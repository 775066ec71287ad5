#pragma once

#include <functional>

#include "engine/data/page.h"
#include "engine/state.h"

namespace vantrel::boot {

struct BootManager;

// What one value of `BootFlow` means.
struct BOOT_FLOW_ENTRY {
  enum class Action {
    kNone,
    kDrawImage,
    kBootHotKeyOption,
    kRequestBootMenu,
    kRegisteredHotKey,
    kRequestDelegatedBoot
  };

  // A form, by its form set's class. Class 0 names none.
  struct Form {
    uint16_t FormsetClass = 0;
    uint16_t FormsetSubClass = 0;
    uint16_t FormId = 0;
  };

  engine::BootFlow Value;
  // Setup opens on it.
  Form Page{};
  // One of the driver's strings, shown before the wait; for so many seconds, or with 0 until it is drawn over.
  EFI_STRING_ID MessageId = 0;
  uint16_t MessageTimeout = 0;
  bool StayInSetup = false;
  bool RetryBootOrder = false;
  bool BootDefaultFileAndShell = false;
  bool StopPostWait = false;
  Action FirstAction = Action::kNone;
};

// Carries out what `BootFlow` asks of this start. A value that means nothing here gives EFI_SUCCESS.
class BootFlows {
 public:
  explicit BootFlows(BootManager& boot) : boot_(boot) {}

  // Before the time-out. EFI_UNSUPPORTED forbids booting, and EFI_NOT_STARTED skips the wait.
  EFI_STATUS RunBootFlowAction();
  EFI_STATUS RunBootFlowAction(const BOOT_FLOW_ENTRY& flow);
  // When the boot order is used up. EFI_NOT_STARTED asks for another round.
  EFI_STATUS RunBootFlowBoot();

  // The page that setup opens on; the root page when the flow names none.
  engine::PageIndex start_page() const { return start_page_; }
  void set_registered_hot_key(std::function<EFI_STATUS()> handler) { registered_hot_key_ = std::move(handler); }

 private:
  EFI_STATUS Run(BOOT_FLOW_ENTRY::Action action);
  EFI_STATUS BootHotkeyOption();
  void ShowMessage(const BOOT_FLOW_ENTRY& flow);
  void SelectStartPage(const BOOT_FLOW_ENTRY::Form& form);

  BootManager& boot_;
  engine::PageIndex start_page_ = engine::kRootPage;
  std::function<EFI_STATUS()> registered_hot_key_;
};

}  // namespace vantrel::boot
