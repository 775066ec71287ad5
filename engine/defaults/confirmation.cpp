#include "engine/defaults/confirmation.h"

#include "engine/engine.h"
#include "platform/protocol.h"
#include "platform/protocols/post_services.h"

namespace vantrel::engine {

bool Confirm(Engine& engine, Confirmation question) {
  constexpr uint8_t kYesButton = 0;
  constexpr uint8_t kNoAnswer = 0xFF;
  auto* post = LocateProtocol<POST_SERVICES_PROTOCOL>();
  if (!post) return false;
  uint8_t button = kNoAnswer;
  const EFI_STATUS status =
      post->PostShowMessageBox(engine.strings.OwnString(question.title).c_str(),
                               engine.strings.OwnString(question.message).c_str(), kBoxYesNo, &button);
  return !EFI_ERROR(status) && button == kYesButton;
}

}  // namespace vantrel::engine
