// The lists that drop from the bars' buttons. A choice takes effect at once.
#pragma once

namespace vantrel::gui {
class CView;
}

namespace vantrel::app {

class Session;

void ShowLedPopup(Session& session, const gui::CView& anchor);
void ShowLanguagePopup(Session& session, const gui::CView& anchor);

// Opens the LED popup under the current page's lighting button, if it has one.
void LedHotKey(Session& session);

}  // namespace vantrel::app
