#include "engine/data/form_tables.h"

#include "engine/ifr/accessors.h"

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

Result<Control*> FormTables::GetPageControl(size_t page, size_t position) {
  const auto record = GetPageRecord(page);
  if (!record) return record.status();
  if (!(*record)->present()) return EFI_NOT_FOUND;
  if (position >= (*record)->controls.size()) return EFI_INVALID_PARAMETER;
  return (*record)->controls[position].get();
}

size_t FormTables::GetPageControlCount(size_t page) const {
  return page < pages_.size() && pages_[page].present() ? pages_[page].controls.size() : 0;
}

std::optional<size_t> FormTables::FindControlOnPage(size_t page, uint16_t question_id) const {
  for (size_t position = 0; position < GetPageControlCount(page); ++position) {
    const Control& control = *pages_[page].controls[position];
    if (control.question_id == question_id && IsQuestion(control.opcode())) return position;
  }
  return std::nullopt;
}

std::optional<PageIndex> FormTables::FindPageByFormSet(const EFI_GUID& form_set, uint16_t form_id) const {
  for (const Page& page : pages_) {
    if (page.present() && page.form_id == form_id && form_sets_[page.form_set].Guid == form_set) return page.index;
  }
  return std::nullopt;
}

std::optional<VariableIndex> FormTables::FindVariableForVarStore(uint16_t var_store_id, const Control& control) const {
  for (VariableIndex index = 0; index < variables_.size(); ++index) {
    if (variables_[index].handle == control.handle && variables_[index].var_store_id == var_store_id) return index;
  }
  return std::nullopt;
}

}  // namespace vantrel::engine
