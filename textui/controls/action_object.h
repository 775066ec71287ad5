#pragma once

#include <optional>

#include "platform/event.h"
#include "platform/key_action.h"

namespace vantrel::textui {

struct TextUi;

// A key and what it means, or some ticks of a 100 ms clock.
struct Action {
  bool IsKey() const { return ticks == 0; }

  KEY_CODE_DATA key{};
  KeyAction code = KeyAction::kNone;
  uint32_t ticks = 0;
};

// The input of one dialog. Its clock runs for as long as it lives.
class ActionObject {
 public:
  explicit ActionObject(TextUi& ui);

  // The ticks since the last were taken, or else a key that comes within 50 ms.
  std::optional<Action> GetAction();

  // Keeps the open popups painted until a key comes.
  Action WaitForKey();

 private:
  TextUi& ui_;
  volatile uint32_t ticks_ = 0;
  Event timer_;
};

}  // namespace vantrel::textui
