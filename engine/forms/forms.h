#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/forms/form_package.h"
#include "engine/forms/form_request.h"
#include "engine/forms/refresh_events.h"
#include "engine/strings/package_notifications.h"

namespace vantrel::engine {

struct Engine;

// Builds the tables from the HII database, and keeps them in step with it while setup runs.
class Forms {
 public:
  explicit Forms(Engine& engine) : engine_(engine) {}

  // The caches do not match the new variable list: the caller builds them anew.
  EFI_STATUS BuildFormTables();
  void RestoreSetupDataTables();
  void CloseRefreshEvents() { refresh_events_.CloseAll(); }

  // Limits the builds that follow to the forms which a caller of SendForm asked for.
  void SetRequest(FormRequest request) { request_ = std::move(request); }
  void ClearRequest() { request_.reset(); }

  // For the main loop, between its passes: follows the package lists that were added, changed or removed, and reads
  // the questions again whose refresh group was signalled. True when there is something new to show.
  bool ApplyHiiNotifications();
  void DropHiiNotifications() { notifications_.Take(); }

  // With the title and the help of its form set; null for a list that the engine has not read.
  const FormPackage* GetFormSetTitleByHandle(EFI_HII_HANDLE handle) const;

 private:
  // What names a form across a change of its package list.
  struct FormName {
    EFI_HII_HANDLE handle;
    EFI_FORM_ID form_id;
  };

  void AddPackageLists(std::span<const EFI_HII_HANDLE> handles);
  void CreateRefreshEvents(EFI_HII_HANDLE handle);
  void LinkTables();
  void PublishDynamicPageCount();

  bool ApplyPackageChanges();
  void AddDynamicPages(EFI_HII_HANDLE handle);
  void RemoveDynamicPages(EFI_HII_HANDLE handle);
  void ShowChangedPages(std::span<const EFI_HII_HANDLE> handles);
  bool RefreshSignalledQuestions();

  Engine& engine_;
  std::optional<FormRequest> request_;
  std::vector<FormPackage> packages_;
  FormPackageNotifications notifications_;
  RefreshEvents refresh_events_;
  std::optional<FormName> removed_current_page_;
};

}  // namespace vantrel::engine
