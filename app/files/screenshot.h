#pragma once

namespace vantrel::app {

class Session;

// F12: asks for a USB drive, and writes the screen as it was to a BMP file there.
void SaveScreenshot(Session& session);

}  // namespace vantrel::app
