#pragma once

#include "board/user_profiles.h"
#include "board/variable_form_set.h"

namespace vantrel::board {

class Board;

// The board's own setup pages.
class MainFormSet : public VariableFormSet {
 public:
  explicit MainFormSet(Board& board);

 private:
  UserProfiles profiles_;
};

}  // namespace vantrel::board
