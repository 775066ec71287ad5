#include "app/dialogs/progress_dialog.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "gui/controls/progress_control.h"
#include "platform/format.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr size_t kDone = 100;
constexpr size_t kMostDots = 3;
constexpr int kFigureHeight = 4 * theme::kGrid;
constexpr int kBarHeight = 2 * theme::kGrid;

class ProgressDialog final : public Dialog {
 public:
  explicit ProgressDialog(Session& session) : Dialog(session, {}, {kDialogWidth, 0}) {}

  void Show(TextView title, TextView message, size_t percent) {
    SetTitle(Text(title));
    SetText(message_, Text(message));
    bar_.BindValue(Progress{.done = static_cast<uint32_t>(std::min(percent, kDone))});
    EndBodyWith(*this, message_, gauge_);
  }

  // The work is not over until the box closes, so the figure stops short of 100, and dots show that it goes on.
  void ShowFigure(size_t percent) {
    Text figure = Format(session().String(strings::kProgressFigure), std::min(percent, kDone - 1));
    if (percent >= kDone) figure.append(updates_at_end_++ % (kMostDots + 1), u'.');
    SetText(figure_, std::move(figure));
  }

  void OnBack() override {}
  bool OnKey(const KEY_CODE_DATA& key) override { return true; }

 private:
  CTextControl& message_ = AddParagraph(*this, {});
  CPageContainer& gauge_ = Add<CPageContainer>(body(), At(0, 0, kDialogWidth, kFigureHeight + kBarHeight));
  CTextControl& figure_ =
      Add<CTextControl>(gauge_, At(0, 0, kDialogWidth, kFigureHeight), prop::kText.normal(theme::kMuted));
  CProgressControl& bar_ = Add<CProgressControl>(gauge_, At(0, kFigureHeight, kDialogWidth, kBarHeight));
  size_t updates_at_end_ = 0;
};

// The open box, and the pointer, which is hidden meanwhile.
class ProgressBox {
 public:
  explicit ProgressBox(Session& session) : session_(session) {}

  ProgressDialog& Open() {
    if (dialog_) return *dialog_;
    ShowPointer(false);
    dialog_ = &session_.navigator().Open<ProgressDialog>(session_);
    return *dialog_;
  }

  void Close() {
    if (!dialog_) return;
    std::exchange(dialog_, nullptr)->Close();
    ShowPointer(true);
  }

 private:
  void ShowPointer(bool shown) {
    CPointerDevice* device = session_.runtime().pointer_device();
    if (!device) return;
    device->SetPointerStyle(shown ? POINTER_INPUT_PROTOCOL::kNormalStyle : POINTER_INPUT_PROTOCOL::kProgressStyle);
    session_.runtime().pointer_sprite().view().SetVisible(shown);
  }

  Session& session_;
  ProgressDialog* dialog_ = nullptr;
};

}  // namespace

void ShowProgress(Session& session, ProgressAction action, TextView title, TextView message, size_t percent) {
  auto& box = session.Get<ProgressBox>();
  if (action == ProgressAction::kClose) return box.Close();
  if (action != ProgressAction::kOpen && action != ProgressAction::kUpdate) return;

  ProgressDialog& dialog = box.Open();
  dialog.Show(title, message, percent);
  if (action == ProgressAction::kUpdate) dialog.ShowFigure(percent);
  session.runtime().events().RunSinglePass();
}

}  // namespace vantrel::app
