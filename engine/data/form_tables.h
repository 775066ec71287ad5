#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/data/setup_data.h"

namespace vantrel::engine {

// The pages, variables and form sets in use: the setup data's own from the driver entry on, and those rebuilt from the
// HII database while setup runs. Rows are only ever appended, so indices and addresses hold until the next Restore.
class FormTables {
 public:
  void Adopt(SetupData data);
  const SetupData& setup_data() const { return setup_data_; }

  // Back to the setup data's tables, whose pages are absent and have no controls.
  void Restore();

  // EFI_NOT_READY when there are no pages at all, EFI_INVALID_PARAMETER beyond the last one.
  Result<Page*> GetPageRecord(size_t index);

  // EFI_NOT_FOUND for an absent page; EFI_INVALID_PARAMETER for a position beyond the last control.
  Result<Control*> GetPageControl(size_t page, size_t position);
  // 0 for an absent page.
  size_t GetPageControlCount(size_t page) const;
  // The position of a question on its page.
  std::optional<size_t> FindControlOnPage(size_t page, uint16_t question_id) const;

  // The first present page with this form id.
  std::optional<PageIndex> FindPageByFormSet(const EFI_GUID& form_set, uint16_t form_id) const;
  // The variable behind a varstore of the control's package list.
  std::optional<VariableIndex> FindVariableForVarStore(uint16_t var_store_id, const Control& control) const;

  std::deque<Page>& pages() { return pages_; }
  const std::deque<Page>& pages() const { return pages_; }
  std::deque<SetupVariable>& variables() { return variables_; }
  const std::deque<SetupVariable>& variables() const { return variables_; }
  std::vector<FORMSET_INFO>& form_sets() { return form_sets_; }
  const std::vector<FORMSET_INFO>& form_sets() const { return form_sets_; }

 private:
  SetupData setup_data_;
  std::deque<Page> pages_;
  std::deque<SetupVariable> variables_;
  std::vector<FORMSET_INFO> form_sets_;
};

}  // namespace vantrel::engine
