#pragma once

#include <map>

#include "app/advanced/form_outline.h"
#include "app/advanced/tab_strip.h"
#include "app/forms/question_list.h"

namespace vantrel::app {

// The full setup screen: a tab for each top-level form, the rows of one form, and the help for the focused row.
class AdvancedPage final : public Page {
 public:
  explicit AdvancedPage(Session& session);

  // Becomes the main page, at the form that it showed last.
  void Show();
  // At the form that it shows first, if it has shown none yet, without being shown.
  void OpenFirstForm();
  // Nothing for a page that cannot be shown. Neither changes which main page is on the screen.
  void ShowFormPage(engine::PageIndex index);
  void ShowQuestion(const engine::Control& question);
  // To the parent form; at the top level it asks whether to leave setup.
  void LeaveCurrentForm();
  // kNoPage before the first form is shown.
  engine::PageIndex CurrentFormPage() const { return current_; }

  // Gives the questions of the favourites' tab. It is asked at each refresh.
  void SetFavourites(std::function<std::vector<ControlPtr>()> favourites) { favourites_ = std::move(favourites); }
  // Empty room to the right of the form, 192 x 600 layout pixels.
  gui::CPageContainer& side_panel() const { return side_panel_; }
  // Called once a second while the page is the current one.
  void AddTicker(Action ticker) { tickers_.push_back(std::move(ticker)); }

  SetupMode mode() const override { return SetupMode::kAdvanced; }
  void Refresh() override;
  void OnTick() override;
  void OnBack() override;

 private:
  FormOutline Outline() const;
  engine::PageIndex FirstForm() const;
  bool IsFavouritesTab(engine::PageIndex index) const;
  Text GetPageTitlePath() const;

  void ChooseTab(engine::PageIndex tab);
  bool GoBack();
  void Enter(std::vector<engine::PageIndex> path);
  void ShowPath();
  void FocusForm();

  gui::CPageContainer& area_;
  TabStrip tabs_;
  gui::CPageContainer& form_;
  QuestionList questions_;
  gui::CButtonControl* back_ = nullptr;
  gui::CTextControl* empty_note_ = nullptr;
  gui::CTextControl* help_ = nullptr;
  gui::CPageContainer& side_panel_;

  std::function<std::vector<ControlPtr>()> favourites_;
  std::vector<Action> tickers_;

  // From a tab down to the form on the screen. Under the favourites' tab it is the way that the user took.
  std::vector<engine::PageIndex> path_;
  engine::PageIndex current_ = engine::kNoPage;
  // Where each tab, and each form, was left.
  std::map<engine::PageIndex, std::vector<engine::PageIndex>> tab_paths_;
  std::map<engine::PageIndex, size_t> focused_rows_;
};

// The advanced page, made on first use with what it shows beside the forms: the favourites' tab and the hardware
// monitor.
AdvancedPage& BuildAdvancedPage(Session& session);
// Makes it, and opens its first form, at the end of the pass of the loop at hand, unless it is made sooner.
void BuildAdvancedPageSoon(Session& session);

}  // namespace vantrel::app
