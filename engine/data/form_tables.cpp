#include "engine/data/form_tables.h"

namespace vantrel::engine {

void FormTables::Adopt(SetupData data) {
  setup_data_ = std::move(data);
  Restore();
}

void FormTables::Restore() {
  pages_.assign(setup_data_.pages.begin(), setup_data_.pages.end());
  for (Page& page : pages_) page.controls.clear();
  variables_.assign(setup_data_.variables.begin(), setup_data_.variables.end());
  form_sets_ = setup_data_.form_sets;
}

Result<Page*> FormTables::GetPageRecord(size_t index) {
  if (pages_.empty()) return EFI_NOT_READY;
  if (index >= pages_.size()) return EFI_INVALID_PARAMETER;
  return &pages_[index];
}

}  // namespace vantrel::engine
