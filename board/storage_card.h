#pragma once

#include "board/variable_form_set.h"

namespace vantrel::board {

class Board;
class FirmwareVolume;

// The driver of an add-in card, which the setup data knows nothing of. It has a store of each kind, takes part in the
// changes of two settings, and adds, changes and removes a second package list, its enclosure's, while setup runs.
class StorageCard : public VariableFormSet {
 public:
  explicit StorageCard(Board& board);

  const VariableFormSet& enclosure() const { return enclosure_; }

 private:
  void OnAction(EFI_QUESTION_ID question, std::function<EFI_STATUS()> act);
  EFI_STATUS PublishFile(VariableFormSet& form_set, const EFI_GUID& file);

  const FirmwareVolume& volume_;
  VariableFormSet enclosure_;
};

}  // namespace vantrel::board
