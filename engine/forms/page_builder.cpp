#include "engine/forms/page_builder.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/forms/variable_binder.h"
#include "engine/ifr/accessors.h"

namespace vantrel::engine {
namespace {

// Form sets that are shown on demand, and never listed in setup.
bool IsServiceFormSet(const EFI_GUID& guid) {
  return guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID || guid == EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
}

}  // namespace

FormPackage PageBuilder::Add(EFI_HII_HANDLE handle, const std::shared_ptr<const Buffer>& package,
                             ParsedFormSet form_set) {
  FormPackage entry{.handle = handle, .title = form_set.title, .help = form_set.help};
  const auto patterns = FindPatterns(form_set);
  if (!patterns.empty() && std::ranges::all_of(patterns, [&](const Page* page) { return Fits(*page, *package); })) {
    for (const Page* pattern : patterns) CopyPattern(*pattern, handle, package);
    entry.source = FormPackage::Source::kSetupData;
    entry.first_page = patterns.front()->index;
  } else if (IsAccepted(form_set)) {
    if (form_set.parts != FormSetParts::kAll) {
      auto whole = ParseFormSet(package);
      if (!whole) return {.handle = handle};
      form_set = std::move(*whole);
    }
    entry.source = patterns.empty() ? FormPackage::Source::kDynamic : FormPackage::Source::kParsedInPlace;
    entry.first_page = AddParsedPages(handle, std::move(form_set));
  }
  return entry;
}

std::vector<const Page*> PageBuilder::FindPatterns(const ParsedFormSet& form_set) const {
  std::set<EFI_FORM_ID> forms;
  for (const Page& page : form_set.pages) forms.insert(page.form_id);

  std::vector<const Page*> patterns;
  for (const Page& page : tables_.setup_data().pages) {
    if (page.index == kRootPage || tables_.form_sets()[page.form_set] != form_set.info) continue;
    if (tables_.pages()[page.index].present()) return {};
    if (forms.contains(page.form_id)) patterns.push_back(&page);
  }
  return patterns;
}

bool PageBuilder::Fits(const Page& pattern, const Buffer& package) const {
  const auto is_opcode = [&](size_t offset) { return offset == 0 || Opcode(ByteReader(package, offset).Rest()); };
  return tables_.setup_data().forms_package_lengths[pattern.form_set] == package.size() &&
         std::ranges::all_of(pattern.controls, [&](const auto& control) {
           return is_opcode(control->opcode_offset) && is_opcode(control->condition_offset);
         });
}

void PageBuilder::CopyPattern(const Page& pattern, EFI_HII_HANDLE handle,
                              const std::shared_ptr<const Buffer>& package) {
  Page& page = tables_.pages()[pattern.index];
  page = pattern;
  page.handle = handle;
  page.own_parent = page.parent;
  for (size_t i = 0; i < page.controls.size(); ++i) {
    const auto control = std::make_shared<Control>(*page.controls[i]);
    control->handle = handle;
    control->ifr = package;
    const Opcode opcode = control->opcode();
    if (opcode.Is(IfrOpcode::kCheckbox)) control->type = GetCheckboxControlType(opcode);

    SetupVariable& variable = tables_.variables()[control->variable];
    control->owns_variable = variable.Has(SetupVariable::kNameValue);
    if (!variable.handle) variable.handle = handle;
    page.controls.Replace(i, control);
  }
}

bool PageBuilder::IsAccepted(const ParsedFormSet& form_set) const {
  if (form_set.pages.empty() || tables_.pages().size() + form_set.pages.size() >= kNoPage) return false;
  if (!request_ && form_set.info.Guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID) return false;
  return form_set.class_guid == kPlatformSetupFormSetGuid || form_set.class_guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
}

bool PageBuilder::IsKnownFormSet(const EFI_GUID& guid) const {
  return std::ranges::any_of(tables_.setup_data().pages,
                             [&](const Page& page) { return tables_.form_sets()[page.form_set].Guid == guid; });
}

// The first form of a form set that the setup data does not know stands for the whole set.
void PageBuilder::MarkTopPage(const ParsedFormSet& form_set, Page& page) const {
  const EFI_GUID& guid = form_set.info.Guid;
  if (IsKnownFormSet(guid)) return;
  page.title = form_set.title;
  if (!request_ && !IsServiceFormSet(guid)) page.flags |= Page::kAddedFormSet;
  const bool requested = request_ && (request_->form_set ? *request_->form_set == guid : !IsServiceFormSet(guid));
  if (!requested) page.flags |= Page::kNoTab;
}

uint16_t PageBuilder::FindOrAddFormSetRow(const FORMSET_INFO& info) {
  auto& rows = tables_.form_sets();
  const size_t row = std::ranges::find(rows, info) - rows.begin();
  if (row == rows.size()) rows.push_back(info);
  return row;
}

std::vector<PageIndex> PageBuilder::ChoosePageIndices(uint16_t row, const std::vector<Page>& pages) {
  std::map<EFI_FORM_ID, PageIndex> absent;
  for (const Page& page : tables_.pages()) {
    if (page.index != kRootPage && page.form_set == row && !page.present()) absent.emplace(page.form_id, page.index);
  }
  std::vector<PageIndex> indices;
  for (const Page& page : pages) {
    if (const auto earlier = absent.extract(page.form_id)) {
      indices.push_back(earlier.mapped());
    } else {
      indices.push_back(tables_.pages().size());
      tables_.pages().emplace_back();
    }
  }
  return indices;
}

PageIndex PageBuilder::AddParsedPages(EFI_HII_HANDLE handle, ParsedFormSet form_set) {
  const uint16_t row = FindOrAddFormSetRow(form_set.info);
  const auto indices = ChoosePageIndices(row, form_set.pages);
  const auto in_tables = [&indices](PageIndex position) { return position == kNoPage ? kRootPage : indices[position]; };
  VariableBinder variables(tables_, strings_, handle, form_set);
  MarkTopPage(form_set, form_set.pages.front());

  for (Page& page : form_set.pages) {
    page.handle = handle;
    page.form_set = row;
    page.index = in_tables(page.index);
    page.own_parent = page.parent = in_tables(page.parent);
    for (const auto& control : page.controls) {
      control->handle = handle;
      control->page = page.index;
      if (control->type == ControlType::kGoto) control->destination_page = in_tables(control->destination_page);
      variables.ResolveQuestionVariable(*control);
      ResolveTextDefaults(*control);
    }
    tables_.pages()[page.index] = std::move(page);
  }
  return indices.front();
}

// IFR gives the default of a text as a string id, but it is the characters that are stored.
void PageBuilder::ResolveTextDefaults(Control& control) {
  if (control.type != ControlType::kString && control.type != ControlType::kPassword) return;
  const auto resolve = [&](ByteVector& value) {
    if (value.empty()) return;
    const Text text = strings_.GetHiiString(control.handle, LoadLittleEndian(value)).value_or(Text());
    control.value_width = GetQuestionValueWidth(control.opcode());
    value.assign(control.value_width, 0);
    CopyBytes(value, ElementBytes(text));
  };
  resolve(control.standard_default);
  resolve(control.manufacturing_default);
  for (auto& extra : control.extra_defaults) resolve(extra.value);
}

}  // namespace vantrel::engine
