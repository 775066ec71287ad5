#include "board/main_form_set.h"

#include "board/board.h"
#include "board/volume_files.h"
#include "platform/debug.h"

namespace vantrel::board {

MainFormSet::MainFormSet(Board& board) {
  const auto packages = board.volume().Read(kMainFormsFile);
  Debug("board: publish main forms: %r", packages ? Publish(*packages) : packages.status());
}

}  // namespace vantrel::board
