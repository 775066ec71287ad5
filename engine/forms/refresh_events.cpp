#include "engine/forms/refresh_events.h"

#include "engine/ifr/accessors.h"

namespace vantrel::engine {

EFI_STATUS RefreshEvents::CreateRefreshEvent(const std::shared_ptr<Control>& control) {
  if (!control->Has(Control::kRefreshGroup)) return EFI_SUCCESS;
  const EFI_GUID group = Opcode(control->opcode()).FindDescendant(IfrOpcode::kRefreshId).Guid(field::kOperand);
  Entry& entry = entries_.emplace_back();
  entry.control = control;
  const EFI_STATUS status = entry.event.Create([&entry] { entry.signalled = true; }, TPL_CALLBACK, &group);
  if (EFI_ERROR(status)) entries_.pop_back();
  return status;
}

void RefreshEvents::Close(EFI_HII_HANDLE package_list) {
  entries_.remove_if([package_list](const Entry& entry) { return entry.control->handle == package_list; });
}

std::vector<std::shared_ptr<Control>> RefreshEvents::TakeSignalled() {
  std::vector<std::shared_ptr<Control>> controls;
  for (Entry& entry : entries_) {
    if (!entry.signalled) continue;
    entry.signalled = false;
    controls.push_back(entry.control);
  }
  return controls;
}

}  // namespace vantrel::engine
