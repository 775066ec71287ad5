#include "engine/forms/forms.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/forms/package_lists.h"
#include "engine/forms/page_builder.h"
#include "engine/forms/references.h"
#include "engine/forms/root_page.h"
#include "engine/forms/table_limits.h"
#include "engine/ifr/accessors.h"
#include "platform/debug.h"
#include "platform/variable.h"

namespace vantrel::engine {
namespace {

constexpr Variable kDynamicPageCount{u"DynamicPageCount", MakeGuid("B63BF800-F267-4F55-9217-E97FB3B69846"), kVolatile};

// A variable that two lists shared falls to the one that is left.
void ClaimOrphanedVariables(FormTables& tables, const Page& page) {
  for (const auto& control : page.controls) {
    if (GetStorageWidth(control->opcode()) == 0 || control->variable >= tables.variables().size()) continue;
    SetupVariable& variable = tables.variables()[control->variable];
    const bool stored_there = Opcode(control->opcode()).U16(field::kVarStoreId) != 0;
    if (stored_there && !variable.handle) variable.handle = page.handle;
  }
}

// Only the lists that hold forms are exported: the others, fonts and strings, are large and would be dropped unread.
// A database without forms still opens setup, on an empty root, as long as it holds any list at all.
std::vector<EFI_HII_HANDLE> ListFormPackageLists(EFI_HII_DATABASE_PROTOCOL& database) {
  auto handles = ListPackageLists(database, HiiPackageType::kForms);
  return handles.empty() ? ListAllPackageLists(database) : handles;
}

struct ParsedList {
  EFI_HII_HANDLE handle;
  std::shared_ptr<const Buffer> package;
  ParsedFormSet form_set;
};

}  // namespace

EFI_STATUS Forms::BuildFormTables() {
  RestoreSetupDataTables();
  RETURN_IF_ERROR(engine_.hii.LocateHiiProtocols());
  RETURN_IF_ERROR(notifications_.Start(engine_.hii.database()));
  const auto handles = request_ ? request_->handles : ListFormPackageLists(engine_.hii.database());
  if (handles.empty()) return EFI_OUT_OF_RESOURCES;

  if (engine_.tables.pages().empty()) engine_.tables.pages().emplace_back();
  AddPackageLists(handles);
  LinkTables();
  PublishDynamicPageCount();
  return EFI_SUCCESS;
}

void Forms::RestoreSetupDataTables() {
  notifications_.Stop();
  refresh_events_.CloseAll();
  packages_.clear();
  engine_.tables.Restore();
  engine_.conditions.FreeIndices();
  engine_.question_index.Rebuild(engine_.tables.pages());
}

const FormPackage* Forms::GetFormSetTitleByHandle(EFI_HII_HANDLE handle) const {
  const auto package = std::ranges::find(packages_, handle, &FormPackage::handle);
  return package != packages_.end() ? &*package : nullptr;
}

void Forms::AddPackageLists(std::span<const EFI_HII_HANDLE> handles) {
  std::vector<ParsedList> lists;
  for (EFI_HII_HANDLE handle : handles) {
    auto package = ExportFormsPackage(engine_.hii.database(), handle);
    if (!package || std::ranges::count(lists, handle, &ParsedList::handle) != 0) continue;
    // Most lists are the board's own, whose forms the setup data holds: their questions are read only if not.
    if (auto form_set = ParseFormSet(package, FormSetParts::kOutline)) {
      lists.push_back({handle, std::move(package), std::move(*form_set)});
    } else {
      Debug("setup: parse a form set: %r", form_set.status());
      packages_.push_back({.handle = handle});
    }
  }

  // The board's own forms come first, so that theirs is the first claim on the setup data's variables.
  PageBuilder builder(engine_.tables, engine_.strings, request_ ? &*request_ : nullptr);
  std::stable_partition(lists.begin(), lists.end(),
                        [&](const ParsedList& list) { return builder.IsInSetupData(list.form_set); });
  const size_t old_variable_count = engine_.tables.variables().size();
  for (ParsedList& list : lists) {
    packages_.push_back(builder.Add(list.handle, list.package, std::move(list.form_set)));
    CreateRefreshEvents(list.handle);
  }
  if (!lists.empty()) ReportTableLimits(engine_.tables, engine_.strings, engine_.dialogs, old_variable_count);
}

void Forms::CreateRefreshEvents(EFI_HII_HANDLE handle) {
  for (const Page& page : engine_.tables.pages()) {
    if (page.handle != handle) continue;
    for (const auto& control : page.controls) {
      const EFI_STATUS status = refresh_events_.CreateRefreshEvent(control);
      if (EFI_ERROR(status)) Debug("setup: create a refresh event: %r", status);
    }
  }
}

// Brings up to date all that reaches across package lists.
void Forms::LinkTables() {
  FormTables& tables = engine_.tables;
  const PageIndex added_parent = engine_.ui ? engine_.ui->AddedFormSetParentPage() : kRootPage;
  for (Page& page : tables.pages()) {
    if (!page.present()) continue;
    if (!tables.pages()[page.parent].present()) page.parent = page.own_parent;
    if (page.Has(Page::kAddedFormSet) && page.parent == kRootPage && added_parent < tables.pages().size() &&
        added_parent != page.index) {
      page.parent = added_parent;
    }
    ClaimOrphanedVariables(tables, page);
  }
  ResolveRefTargets(tables, engine_.strings, engine_.hii.database());
  BuildRootPage(tables, packages_);
  engine_.question_index.Rebuild(tables.pages());
}

void Forms::PublishDynamicPageCount() {
  const uint64_t count = std::ranges::count(packages_, FormPackage::Source::kDynamic, &FormPackage::source);
  if (const EFI_STATUS status = kDynamicPageCount.WriteAs(count); EFI_ERROR(status)) {
    Debug("setup: write DynamicPageCount: %r", status);
  }
  engine_.values.RefreshStoredValue(kDynamicPageCountVariable);
}

}  // namespace vantrel::engine
