#pragma once

#include <optional>

#include "tests/support/board_test.h"
#include "textui/text_ui.h"

namespace vantrel::textui {

// A 100 x 31 text screen full of dots, on which a dialog is started and then given keys.
class DialogTest : public BoardTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    machine().Call([&] {
      ui().keys.StopPostTimer();
      ui().engine.state.post.Status = engine::PostStatus::kOptionsLoaded;
      ui().screen.ClearScreen();
      for (int row = 0; row < 30; ++row) ui().painter.DrawStringAt({0, row}, Text(100, u'.'), kPlainAttribute);
      ui().screen.FlushScreenBuffer();
    });
    background_ = Picture();
  }

  TextUi& ui() { return driver().text_ui; }
  sim::TextScreen& screen() { return machine().screen(); }

  EFI_STRING_ID AddString(const Text& text) {
    return machine().Call([&] { return ui().engine.strings.AddStringAllLanguages(handle(), text); });
  }
  EFI_HII_HANDLE handle() { return ui().engine.strings.own_handle(); }

  void Open(std::function<EFI_STATUS()> dialog) {
    result_.reset();
    machine().Start([this, dialog] { result_ = dialog(); });
    machine().RunFor(10);
  }
  // One at a time, since dialogs drop what is typed ahead.
  void Press(std::initializer_list<sim::Key> keys) {
    for (const sim::Key& key : keys) {
      machine().Press(key);
      machine().RunFor(10);
    }
  }
  // Nothing while the dialog is open.
  std::optional<EFI_STATUS> result() const { return result_; }

  // The text in white on black.
  std::string Highlighted() {
    std::string text;
    for (const auto& [character, attribute] : Picture()) {
      if (attribute == kHighlightAttribute) text += static_cast<char>(character);
    }
    return text;
  }
  // The rows that a popup covers, without the dots and the shadow beside it.
  std::string Popup() {
    std::string text;
    for (size_t row = 0; row < screen().size().rows; ++row) {
      const std::string line = screen().Row(row);
      const size_t start = line.find_first_not_of(". ");
      if (start != std::string::npos) text += line.substr(start, line.find_last_not_of(". ") + 1 - start) + '\n';
    }
    return text;
  }
  bool ScreenIsRestored() { return Picture() == background_; }

 private:
  std::vector<std::pair<char16_t, uint8_t>> Picture() {
    std::vector<std::pair<char16_t, uint8_t>> cells;
    for (size_t row = 0; row < screen().size().rows; ++row) {
      for (size_t column = 0; column < screen().size().columns; ++column) {
        cells.emplace_back(screen().At(column, row).character, screen().At(column, row).attribute);
      }
    }
    return cells;
  }

  std::optional<EFI_STATUS> result_;
  std::vector<std::pair<char16_t, uint8_t>> background_;
};

}  // namespace vantrel::textui
