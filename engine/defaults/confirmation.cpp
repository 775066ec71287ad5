#include "engine/defaults/confirmation.h"

#include "engine/engine.h"
#include "platform/protocol.h"
#include "platform/protocols/post_services.h"

namespace vantrel::engine {

bool Confirm(Engine& engine, Confirmation question) {
  constexpr uint8_t kYesButton = 0;
  if (!engine.dialogs) return false;
  const auto answer = engine.dialogs->ShowMessageBox(engine.strings.OwnString(question.title),
                                                     engine.strings.OwnString(question.message), kBoxYesNo);
  return answer.value_or(Dialogs::kNoAnswer) == kYesButton;
}

}  // namespace vantrel::engine
