#pragma once

#include <vector>

#include "engine/data/form_tables.h"

namespace vantrel::app {

// How the engine's pages hang together: which of them are tabs, and which lead to which.
class FormOutline {
 public:
  // `start_page` is the page that the boot flow asked for, or the root page.
  FormOutline(const engine::FormTables& tables, engine::PageIndex start_page)
      : tables_(tables), start_page_(start_page) {}

  // Null for a page that is absent, or that is never put on the screen.
  const engine::Page* Find(engine::PageIndex index) const;
  bool IsSetupForm(const engine::Page& page, uint16_t form_id) const;

  // Null for a page at the top level.
  const engine::Page* ParentOf(const engine::Page& page) const;
  // From the page's top-level form down to the page itself.
  std::vector<engine::PageIndex> PathTo(const engine::Page& page) const;
  std::vector<engine::PageIndex> Tabs() const;

 private:
  const EFI_GUID* FormSetOf(const engine::Page& page) const;

  const engine::FormTables& tables_;
  const engine::PageIndex start_page_;
};

}  // namespace vantrel::app
