#include "board/services.h"

#include "board/board.h"
#include "board/factory_variables.h"
#include "board/image_resources.h"
#include "board/main_form_set.h"
#include "board/pointer_input.h"
#include "board/screen_keyboard.h"
#include "board/storage_card.h"

namespace vantrel::board {

void AddServices(Board& board) {
  WriteFactoryVariables(board.volume());
  board.Add<MainFormSet>();
  board.Add<StorageCard>();
  board.Add<ImageResources>();
  board.Add<PointerInput>();
  board.Add<ScreenKeyboard>();
}

}  // namespace vantrel::board
