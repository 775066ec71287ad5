/*
 * Decides from the engine's tables which pages may be shown, which are tabs and how a page is
 * reached. Find is the filter that the parent links, paths and tabs rely on.
 */
#include "app/advanced/form_outline.h"

#include <algorithm>

#include "platform/board_settings.h"

namespace vantrel::app {

using engine::PageIndex;

const EFI_GUID* FormOutline::FormSetOf(const engine::Page& page) const {
  return page.form_set < tables_.form_sets().size() ? &tables_.form_sets()[page.form_set].Guid : nullptr;
}

bool FormOutline::IsSetupForm(const engine::Page& page, uint16_t form_id) const {
  const EFI_GUID* form_set = FormSetOf(page);
  // The number alone is not enough, as other form sets may use the same one.
  return page.form_id == form_id && form_set && *form_set == settings::SETUP_FORMSET_GUID;
}

const engine::Page* FormOutline::Find(PageIndex index) const {
  if (index == engine::kRootPage || index >= tables_.pages().size()) return nullptr;
  const engine::Page& page = tables_.pages()[index];
  const EFI_GUID* form_set = FormSetOf(page);
  if (!page.present() || !form_set) return nullptr;
  if (IsSetupForm(page, settings::kRootForm) || IsSetupForm(page, settings::kHiddenForm)) return nullptr;
  const bool on_request_only = settings::FormName{*form_set, page.form_id} == settings::kStartPageOnlyForm;
  // The root page as start page means that the boot flow asked for none, so this form stays
  // hidden.
  return on_request_only && start_page_ == engine::kRootPage ? nullptr : &page;
}

const engine::Page* FormOutline::ParentOf(const engine::Page& page) const {
  return page.parent == page.index ? nullptr : Find(page.parent);
}

std::vector<PageIndex> FormOutline::PathTo(const engine::Page& page) const {
  std::vector<PageIndex> path;
  // Forms of other drivers may name each other as parents.
  for (const engine::Page* step = &page; step && std::ranges::count(path, step->index) == 0; step = ParentOf(*step)) {
    path.insert(path.begin(), step->index);
  }
  return path;
}

std::vector<PageIndex> FormOutline::Tabs() const {
  std::vector<PageIndex> tabs;
  for (const engine::Page& page : tables_.pages()) {
    if (!Find(page.index) || page.Has(engine::Page::kNoTab)) continue;
    // A page whose parent is merely hidden or absent does not become a tab.
    if (page.parent == engine::kRootPage || IsSetupForm(tables_.pages()[page.parent], settings::kRootForm)) {
      tabs.push_back(page.index);
    }
  }
  return tabs;
}

}  // namespace vantrel::app
