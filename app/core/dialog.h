#pragma once

#include "app/core/page.h"

namespace vantrel::app {

// The frame that all dialogs share: a card in the middle of the dimmed screen, with a title, a body and buttons.
class Dialog : public Page {
 public:
  // Around the body, in layout pixels.
  static constexpr int kPadding = 3 * gui::theme::kGrid;

  // `body_size` is in layout pixels.
  Dialog(Session& session, Text title, Size body_size);

  // Its children stand where their styles put them.
  gui::CPageContainer& body() const { return body_; }
  void SetTitle(Text title) { SetText(title_, std::move(title)); }
  // In the screen's pixels, for a body that follows a measured text. The card stays in the middle.
  void SetBodyHeight(int height);

  // Buttons stand at the bottom right, in the order in which they are added.
  gui::CButtonControl& AddButton(EFI_STRING_ID caption, Action action);
  // Left of the buttons and as high as they are, for what only some moments have to show. `width` is in layout
  // pixels, and leaves room for the buttons.
  gui::CPageContainer& AddFooter(int width);
  void Close();

 private:
  void LayOut();

  gui::CPageContainer& card_;
  gui::CTextControl& title_;
  gui::CPageContainer& body_;
  gui::CPageContainer& buttons_;
  gui::CPageContainer* footer_ = nullptr;
};

}  // namespace vantrel::app
