/*
 * Builds a modal dialog from a list of choices and hands back the index of the one the user takes.
 * The answer lives in the caller's frame and the dialog holds a reference to it, which stays valid
 * because RunModal waits. The selection stays inside the dialog until a repeated press or Next
 * copies it to the answer and closes; Cancel closes without writing.
 */
#include "update/pages/choice_dialog.h"

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "gui/controls/image_button_control.h"
#include "resources/string_ids.h"

namespace vantrel::update {
namespace {

using namespace app;
using namespace gui;

constexpr int kWidth = 76 * theme::kGrid;
constexpr int kGap = 2 * theme::kGrid;
constexpr int kTileTop = 6 * theme::kGrid;
constexpr int kTileHeight = 16 * theme::kGrid;
constexpr int kPictureSize = 6 * theme::kGrid;
constexpr int kPictureTop = 3 * theme::kGrid;
constexpr int kMarkHeight = 4;

class ChoiceDialog final : public Dialog {
 public:
  ChoiceDialog(Session& session, EFI_STRING_ID title, EFI_STRING_ID prompt, std::span<const Choice> choices,
               std::optional<size_t>& answer)
      : Dialog(session, session.String(title), {kWidth, kTileTop + kTileHeight + 2 * kMarkHeight}), answer_(answer) {
    SetCaption(Add<CTextControl>(body(), At(0, 0, kWidth, theme::kControlHeight)), prompt);
    // The list must not be empty, since its size divides here. The extra gap in the sum lets the
    // last tile end at the right edge: two choices give a pitch of 39 grid units and tiles of 37,
    // at 0 and 39.
    const int pitch = (kWidth + kGap) / static_cast<int>(choices.size());
    for (const Choice& choice : choices) AddTile(choice, static_cast<int>(marks_.size()) * pitch, pitch - kGap);
    AddButton(strings::kNextButton, [this] { TakeSelected(); });
    AddButton(strings::kCancel, [this] { Close(); });
  }

 private:
  void AddTile(const Choice& choice, int x, int width) {
    auto& tile = Add<CButtonControl>(body(), At(x, kTileTop, width, kTileHeight));
    // The index is taken before AddTile appends the mark, so a tile and its mark share one
    // position.
    tile.on_activate = [this, index = marks_.size()] { Press(index); };
    // Both leave clicks to the tile.
    tile.view().Add<CImageButtonControl>().ApplyProperties(MakeStyle(
        At((width - kPictureSize) / 2, kPictureTop, kPictureSize, kPictureSize), prop::kImage.normal(choice.picture)));
    auto& caption = tile.view().Add<CImageTextButtonControl>();
    caption.ApplyProperties(MakeStyle(At(0, kPictureTop + kPictureSize, width, theme::kRowHeight)));
    caption.label().SetFontSize(session().runtime().ScaleY(theme::kBodySize));
    SetCaption(caption, choice.caption);

    CView& mark = Add<CTextControl>(body(), At(x, kTileTop + kTileHeight + kMarkHeight, width, kMarkHeight)).view();
    mark.SetBackgroundColour(theme::kAccent);
    mark.SetVisible(false);
    marks_.push_back(&mark);
  }

  void Press(size_t index) {
    if (selected_ == index) return TakeSelected();
    selected_ = index;
    for (CView* mark : marks_) mark->SetVisible(mark == marks_[index]);
  }

  void TakeSelected() {
    // Next with nothing selected leaves the dialog open.
    if (!selected_) return;
    answer_ = selected_;
    Close();
  }

  std::optional<size_t>& answer_;
  std::optional<size_t> selected_;
  std::vector<CView*> marks_;
};

}  // namespace

std::optional<size_t> AskForChoice(Session& session, EFI_STRING_ID title, EFI_STRING_ID prompt,
                                   std::span<const Choice> choices) {
  std::optional<size_t> answer;
  session.navigator().RunModal(session.navigator().Open<ChoiceDialog>(session, title, prompt, choices, answer));
  return answer;
}

}  // namespace vantrel::update
