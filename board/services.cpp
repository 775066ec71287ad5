#include "board/services.h"

#include "board/board.h"
#include "board/factory_variables.h"
#include "board/main_form_set.h"

namespace vantrel::board {

void AddServices(Board& board) {
  WriteFactoryVariables(board.volume());
  board.Add<MainFormSet>();
}

}  // namespace vantrel::board
