#include "engine/forms/references.h"

#include "engine/forms/package_lists.h"
#include "engine/ifr/accessors.h"

namespace vantrel::engine {
namespace {

class Resolver {
 public:
  Resolver(FormTables& tables, HiiStrings& strings, EFI_HII_DATABASE_PROTOCOL& database)
      : tables_(tables), strings_(strings), database_(database) {}

  void ResolveRefTarget(const Page& page, Control& control) {
    const Opcode ref = control.opcode();
    if (!ref.Is(IfrOpcode::kRef)) return;
    if (ref.size() == field::kQuestionHeaderEnd) {
      if (control.standard_default.size() == sizeof(EFI_HII_REF)) ResolveStoredTarget(page, control);
    } else if (ref.size() >= field::kRefDevicePath) {
      ResolveForeignTarget(page, control, ref);
    }
  }

 private:
  // The target is the question's value.
  void ResolveStoredTarget(const Page& page, Control& control) {
    const auto target = ByteReader(control.standard_default).Read<EFI_HII_REF>();
    const EFI_GUID form_set = target.FormSetGuid == kZeroGuid ? FormSetOf(page) : target.FormSetGuid;
    const auto found = target.DevicePath != 0 ? FindByDevice(page, target.DevicePath, target.FormId)
                                              : tables_.FindPageByFormSet(form_set, target.FormId);
    control.destination_page = found.value_or(page.index);
    const bool has_question = found && tables_.FindControlOnPage(*found, target.QuestionId);
    control.target_question_id = has_question ? target.QuestionId : control.prompt;
  }

  void ResolveForeignTarget(const Page& page, Control& control, Opcode ref) {
    const EFI_FORM_ID form = ref.U16(field::kRefFormId);
    const EFI_GUID form_set = ref.Guid(field::kRefFormSet);
    auto found = form_set == kZeroGuid ? std::nullopt : tables_.FindPageByFormSet(form_set, form);
    if (found) Adopt(page, *found);

    if (const EFI_STRING_ID device = ref.U16(field::kRefDevicePath); device != 0) {
      found = FindByDevice(page, device, form).value_or(page.index);
    } else if (!found && ref.size() > field::kRefDevicePath + 1) {
      found = page.index;
    } else if (!found) {
      found = tables_.FindPageByFormSet(FormSetOf(page), form);
    }
    if (found) control.destination_page = *found;
  }

  // The way back from `child` leads to `parent`, unless that would close a circle.
  void Adopt(const Page& parent, PageIndex child) {
    auto& pages = tables_.pages();
    PageIndex ancestor = parent.index;
    for (size_t steps = 0; ancestor != kRootPage; ancestor = pages[ancestor].parent) {
      if (ancestor == child || ++steps > pages.size()) return;
    }
    pages[child].parent = parent.index;
  }

  // Among the pages of the device that a string names, the one with this form id, else the first.
  std::optional<PageIndex> FindByDevice(const Page& from, EFI_STRING_ID device, EFI_FORM_ID form) {
    const Text path = strings_.GetHiiString(from.handle, device).value_or(Text());
    if (path.empty()) return std::nullopt;
    std::optional<PageIndex> first;
    EFI_HII_HANDLE list = nullptr;
    bool list_matches = false;
    for (const Page& page : tables_.pages()) {
      if (!page.present()) continue;
      if (std::exchange(list, page.handle) != page.handle) {
        list_matches = GetPackageListDevicePathText(database_, list) == path;
      }
      if (list_matches && page.form_id == form) return page.index;
      if (list_matches && !first) first = page.index;
    }
    return first;
  }

  EFI_GUID FormSetOf(const Page& page) const { return tables_.form_sets()[page.form_set].Guid; }

  FormTables& tables_;
  HiiStrings& strings_;
  EFI_HII_DATABASE_PROTOCOL& database_;
};

}  // namespace

void ResolveRefTargets(FormTables& tables, HiiStrings& strings, EFI_HII_DATABASE_PROTOCOL& database) {
  Resolver resolver(tables, strings, database);
  for (const Page& page : tables.pages()) {
    if (!page.present()) continue;
    for (const auto& control : page.controls) resolver.ResolveRefTarget(page, *control);
  }
}

}  // namespace vantrel::engine
