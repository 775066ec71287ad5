#include "app/dialogs/choice_popups.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/quick/quick_settings.h"
#include "gui/controls/drop_list_control.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kLedWidth = 160;
constexpr int kLanguageWidth = 250;
constexpr int kAnchorGap = 3;

constexpr auto kList =
    MakeStyle(prop::kFontSize(theme::kSmallSize), prop::kCloseOnOutsideRelease(true),
              prop::kFillColour.normal(theme::kRaised), prop::kOutlineColour.normal(theme::kStrongLine));

class ChoicePopup final : public Page {
 public:
  using Choose = EFI_STATUS (*)(engine::Engine& engine, size_t index);

  ChoicePopup(Session& session, const CView& anchor, int width, Choices choices, Choose choose)
      : Page(session), choose_(choose) {
    auto& list = Add<CDropListControl>(root(), kList, prop::kWidth(width));
    list.SetFocusable(true);
    list.SetValueKind(ValueKind::kOption);
    list.SetValueBuffer(OptionList{std::move(choices.items)});
    list.BindValue(uint64_t{choices.current});
    list.UpdateStateColours();
    const int rightmost = session.runtime().screen_size().width - list.view().GetWidth();
    list.view().SetPosition({std::min(anchor.GetAbsoluteX(), rightmost), anchor.GetBounds().Bottom() + kAnchorGap});
    list.on_change = [this](const ControlValue& value) { Finish(std::get_if<uint64_t>(&value)); };
    list.on_back = [this] { Finish(nullptr); };
  }

 private:
  // Without an index, nothing was chosen.
  void Finish(const uint64_t* index) {
    const EFI_STATUS status = index ? choose_(session().engine(), *index) : EFI_SUCCESS;
    // The page below comes back refreshed.
    OnBack();
    if (EFI_ERROR(status)) ShowMessageBox(session(), strings::kErrorTitle, strings::kSaveFailed);
  }

  const Choose choose_;
};

void ShowPopup(Session& session, const CView& anchor, int width, Choices choices, ChoicePopup::Choose choose) {
  if (!choices.items.empty()) session.navigator().Open<ChoicePopup>(session, anchor, width, std::move(choices), choose);
}

}  // namespace

void ShowLedPopup(Session& session, const CView& anchor) {
  ShowPopup(session, anchor, kLedWidth, GetLedChoices(session.engine()), ChooseLed);
}

void ShowLanguagePopup(Session& session, const CView& anchor) {
  ShowPopup(session, anchor, kLanguageWidth, GetLanguageChoices(session.engine()), ChooseLanguage);
}

void LedHotKey(Session& session) {
  const Page* page = session.navigator().current();
  if (const CView* anchor = page ? page->FindCaption(strings::kLightingButton) : nullptr)
    ShowLedPopup(session, *anchor);
}

}  // namespace vantrel::app
