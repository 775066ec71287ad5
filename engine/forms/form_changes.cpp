// The part of Forms that follows the drivers while setup runs.

#include <algorithm>

#include "engine/engine.h"
#include "engine/forms/forms.h"
#include "engine/forms/package_lists.h"
#include "engine/forms/variable_binder.h"
#include "engine/questions/control_value.h"
#include "platform/result.h"

namespace vantrel::engine {

bool Forms::ApplyHiiNotifications() {
  const bool pages_changed = ApplyPackageChanges();
  return RefreshSignalledQuestions() || pages_changed;
}

// A list that has changed in any way loses its pages, and is then read as it stands now.
bool Forms::ApplyPackageChanges() {
  std::vector<EFI_HII_HANDLE> changed;
  for (const auto& [handle, is_new] : notifications_.Take()) {
    if (!is_new && !GetFormSetTitleByHandle(handle)) continue;
    RemoveDynamicPages(handle);
    if (is_new || !ExportFormsPackage(engine_.hii.database(), handle)) ReleaseVariables(engine_.tables, handle);
    changed.push_back(handle);
  }
  if (changed.empty()) return false;

  for (EFI_HII_HANDLE handle : changed) AddDynamicPages(handle);
  LinkTables();
  PublishDynamicPageCount();
  if (engine_.ui) ShowChangedPages(changed);
  return true;
}

void Forms::AddDynamicPages(EFI_HII_HANDLE handle) {
  const size_t old_variable_count = engine_.tables.variables().size();
  AddPackageLists({&handle, 1});
  // A list that has only dropped its forms may bring new ones later.
  if (!GetFormSetTitleByHandle(handle)) packages_.push_back({.handle = handle});
  engine_.values.GrowValueCaches(handle, old_variable_count);
}

void Forms::RemoveDynamicPages(EFI_HII_HANDLE handle) {
  refresh_events_.Close(handle);
  std::erase_if(packages_, [handle](const FormPackage& package) { return package.handle == handle; });
  for (Page& page : engine_.tables.pages()) {
    if (page.handle != handle) continue;
    if (engine_.ui) {
      if (engine_.ui->CurrentFormPage() == page.index) removed_current_page_ = {handle, page.form_id};
      engine_.ui->DetachFormPage(page);
    }
    page.handle = nullptr;
    page.controls.clear();
  }
}

void Forms::ShowChangedPages(std::span<const EFI_HII_HANDLE> handles) {
  SetupUi& ui = *engine_.ui;
  const auto removed = std::exchange(removed_current_page_, std::nullopt);
  PageIndex shown = ui.AddedFormSetParentPage();
  ui.BindDynamicPageControls();
  for (const Page& page : engine_.tables.pages()) {
    if (std::ranges::count(handles, page.handle) == 0) continue;
    ui.BuildFormPage(page.index);
    if (removed && page.handle == removed->handle && page.form_id == removed->form_id) shown = page.index;
  }
  if (removed) ui.ShowFormPage(shown);
}

bool Forms::RefreshSignalledQuestions() {
  const auto controls = refresh_events_.TakeSignalled();
  for (const auto& control : controls) {
    IgnoreStatus(ReadControlValue(engine_, *control), "a question that cannot be read again keeps the value it shows");
    IgnoreStatus(engine_.callbacks.ChangeQuestion(*control), "a driver that refuses the refreshed value keeps its own");
  }
  return !controls.empty();
}

}  // namespace vantrel::engine
