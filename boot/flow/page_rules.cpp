#include "boot/flow/page_rules.h"

#include <algorithm>

#include "platform/board_settings.h"

namespace vantrel::boot {

void ApplyBootFlowPageRules(engine::FormTables& tables) {
  for (engine::Page& page : tables.pages()) {
    if (page.form_set >= tables.form_sets().size()) continue;
    const settings::FormName form{tables.form_sets()[page.form_set].Guid, page.form_id};
    if (form.form_set == settings::SETUP_FORMSET_GUID &&
        std::ranges::count(settings::ROOT_SHORTCUT_FORMS, form.id) != 0) {
      page.parent = engine::kRootPage;
    }
    if (std::ranges::count(settings::kFormsWithoutTab, form) != 0) {
      page.flags = (page.flags | engine::Page::kNoTab) & ~engine::Page::kAddedFormSet;
    }
  }
}

}  // namespace vantrel::boot
