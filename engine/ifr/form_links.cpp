#include "engine/ifr/form_links.h"

#include <map>

#include "engine/ifr/accessors.h"

namespace vantrel::engine {
namespace {

constexpr PageIndex kFirstForm = 0;
// In a reference: the form that holds it.
constexpr EFI_FORM_ID kThisForm = 0;

void BreakCircles(std::span<Page> pages) {
  // Which walk reached a page first. A walk that meets an earlier one is known to end at the first form.
  std::vector<PageIndex> reached_by(pages.size(), kNoPage);
  for (const Page& start : pages) {
    PageIndex at = start.index;
    while (at != kNoPage && reached_by[at] == kNoPage) {
      reached_by[at] = start.index;
      at = pages[at].parent;
    }
    if (at != kNoPage && reached_by[at] == start.index) pages[at].parent = kFirstForm;
  }
}

}  // namespace

void LinkForms(const EFI_GUID& form_set, std::span<Page> pages) {
  std::map<EFI_FORM_ID, PageIndex> page_of_form;
  for (Page& page : pages) {
    page_of_form[page.form_id] = page.index;
    page.parent = page.index == kFirstForm ? kNoPage : kFirstForm;
  }

  for (const Page& page : pages) {
    for (const auto& control : page.controls) {
      const Opcode ref = control->opcode();
      if (!ref.Is(IfrOpcode::kRef)) continue;
      const EFI_FORM_ID form = ref.U16(field::kRefFormId);
      if (form == kThisForm) control->destination_page = page.index;
      const auto target = page_of_form.find(form);
      if (form == kThisForm || target == page_of_form.end()) continue;
      control->destination_page = target->second;

      const EFI_GUID target_set = ref.Guid(field::kRefFormSet);
      const bool local = target_set == kZeroGuid || target_set == form_set;
      if (local && target->second != kFirstForm && target->second != page.index) {
        pages[target->second].parent = page.index;
      }
    }
  }
  BreakCircles(pages);
}

}  // namespace vantrel::engine
