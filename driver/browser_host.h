#pragma once

#include "engine/protocols/form_browser.h"
#include "engine/strings/banner_strings.h"
#include "textui/post/version_strings.h"
#include "textui/text_ui.h"

namespace vantrel {

// Connects the form browser to the POST screen.
class BrowserHost final : public engine::FormBrowserHost {
 public:
  explicit BrowserHost(textui::TextUi& ui) : ui_(ui) {}

  void StartPostScreen() override { ui_.post_screen.InitPostScreen(); }
  void FillBannerVersionStrings() override {
    engine::FillBannerVersionStrings(ui_.engine.strings, textui::FormatVersionString);
  }
  void ClosePostKeyTimer() override { ui_.keys.StopPostTimer(); }

 private:
  textui::TextUi& ui_;
};

}  // namespace vantrel
