#pragma once

#include "platform/protocols/post_services.h"
#include "platform/text.h"

namespace vantrel::app {

class Session;

// The answers of a message box: Ok or Yes, and Cancel, No or Esc.
inline constexpr uint8_t kFirstButton = 0;
inline constexpr uint8_t kSecondButton = 1;

// Waits for the answer. A type other than kBoxOk and kBoxYesNo has Ok and Cancel.
uint8_t ShowMessageBox(Session& session, Text title, Text message, uint8_t type = kBoxOk);
// The same with two of the driver's strings.
uint8_t ShowMessageBox(Session& session, EFI_STRING_ID title, EFI_STRING_ID message, uint8_t type = kBoxOk);

}  // namespace vantrel::app
