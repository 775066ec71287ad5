/*
 * Puts one setup form at a time on the screen, under a strip of tabs and beside a side panel, with
 * the help below it. A move by tab, row, favourite or back step becomes a path of page indices,
 * which passes through Enter, Refresh and ShowPath in that order. The path says what is wanted and
 * current_ what the question list holds, so the two differ until ShowPath has filled the list.
 * Paths and focused rows are remembered by page index, which lets a tab or form reopen where it
 * was left. Refresh checks the path against the engine's tables first, since pages can vanish
 * between calls.
 */
#include "app/advanced/advanced_page.h"

#include <algorithm>

#include "app/advanced/bar_buttons.h"
#include "app/advanced/hardware_monitor.h"
#include "app/core/session.h"
#include "app/exits/exit_actions.h"
#include "app/favourites/favourites_page.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "gui/containers/setup_page_container.h"
#include "gui/controls/image_button_control.h"
#include "gui/runtime/deferred_call.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;
using engine::PageIndex;

constexpr int kMargin = 2 * theme::kGrid;
constexpr int kFormWidth = 832;
// The rows start one margin in from the left and end one grid unit short of the form's right edge.
constexpr int kRowsWidth = kFormWidth - kMargin - theme::kGrid;
constexpr int kAreaHeight = kLayoutScreen.height - kTopBarHeight - kBottomBarHeight;
constexpr int kTabsHeight = theme::kRowHeight;
constexpr int kHelpHeight = 10 * theme::kGrid;
// Of the two grid units taken off, one is the gap between tabs and form, the other the gap between
// form and help.
constexpr int kFormHeight = kAreaHeight - kTabsHeight - kHelpHeight - 2 * theme::kGrid;
constexpr int kHelpTop = kAreaHeight - kHelpHeight;
// Under a rule: the help's icon, centred on the help's height, and its text.
constexpr int kHelpIconTop = kHelpTop + (kHelpHeight - theme::kIconSize) / 2;
constexpr int kHelpTextX = 2 * kMargin + theme::kIconSize + kMargin;
constexpr Rect kHelpText{kHelpTextX, kHelpTop + theme::kRuleThickness, kFormWidth - kHelpTextX - kMargin,
                         kHelpHeight - theme::kRuleThickness};
// The back row's arrow, centred on the row.
constexpr int kBackArrowSide = 18;
constexpr Rect kBackArrow{kMargin, (theme::kRowHeight - kBackArrowSide) / 2, kBackArrowSide, kBackArrowSide};

constexpr auto kTabsPlace = At(kMargin, 0, kLayoutScreen.width - 2 * kMargin, kTabsHeight);
// The normal fill and outline take the ground's colour, so that out of focus the row looks like
// plain text. The text's indent leaves room for the arrow.
constexpr auto kBack =
    MakeStyle(At(0, 0, kRowsWidth - theme::kGrid, theme::kRowHeight), prop::kTextX(6 * theme::kGrid),
              prop::kFontSize(theme::kSmallSize), prop::kText.normal(theme::kMuted), prop::kText.focus(theme::kText),
              prop::kFillColour.normal(theme::kGround), prop::kOutlineColour.normal(theme::kGround));
constexpr auto kNote = MakeStyle(prop::kText.normal(theme::kMuted), prop::kTextVerticalAlign(Alignment::kCenter));

// The bars come first, so that drop lists and the form lie above them.
CPageContainer& AddFormArea(Page& page) {
  // Tab goes round the bars and the form.
  page.root().ApplyProperties(
      MakeStyle(prop::kBackground.normal(theme::kGround), prop::kNavigation(PageNavigation::kRow)));
  AddTopBar(page);
  auto& area = Add<CVantrelSetupPageContainer>(page.root(), At(0, kTopBarHeight, kLayoutScreen.width, kAreaHeight));
  Add<CPageContainer>(area, At(0, 0, kLayoutScreen.width, kTabsHeight), prop::kBackground.normal(theme::kPanel));
  AddBottomBar(page);
  return area;
}

// The outer container stays in place and clips. The inner one is returned as the form, and it is
// the one on which ChooseTab starts the scroll animation.
CPageContainer& AddForm(CPageContainer& area) {
  auto& window = Add<CPageContainer>(area, At(0, kTabsHeight + theme::kGrid, kFormWidth, kFormHeight),
                                     prop::kClipChildren(true), prop::kNavigation(PageNavigation::kPassOn));
  return Add<CPageContainer>(window, At(0, 0, kFormWidth, kFormHeight), prop::kNavigation(PageNavigation::kPassOn));
}

// The advanced page that waits to be made, at the end of the pass in which it was asked for.
class PendingAdvancedPage {
 public:
  // Nothing is done twice if the page was made in the meantime: BuildAdvancedPage then returns the
  // existing one, and OpenFirstForm leaves a page alone that already has a path.
  explicit PendingAdvancedPage(Session& session)
      : build_(session.runtime().root(), [&session] { BuildAdvancedPage(session).OpenFirstForm(); }) {}
  void Post() { build_.Post(); }

 private:
  CDeferredCall build_;
};

}  // namespace

AdvancedPage& BuildAdvancedPage(Session& session) {
  // The steps below run once, for the call that makes the page. Repeating them would list the
  // favourites again.
  if (AdvancedPage* page = session.Find<AdvancedPage>()) return *page;
  AdvancedPage& page = session.Get<AdvancedPage>();
  ListFavourites(session, page);
  session.Get<HardwareMonitor>().AddTo(page);
  return page;
}

void BuildAdvancedPageSoon(Session& session) { session.Get<PendingAdvancedPage>().Post(); }

// Members are initialised in the order of their declaration, and they need it: the tabs, the form
// and the side panel go into area_, and the questions into form_. The callbacks read help_ when
// they are called, and it is null until the end of the body, so none of them may run during
// construction.
AdvancedPage::AdvancedPage(Session& session)
    : Page(session),
      area_(AddFormArea(*this)),
      tabs_(area_, kTabsPlace, [this](PageIndex tab) { ChooseTab(tab); }),
      form_(AddForm(area_)),
      questions_(*this, form_, {kMargin, 0, kRowsWidth, kFormHeight},
                 {.show_help = [this](const Text& help) { SetText(*help_, help); },
                  .go_to = [this](PageIndex page) { ShowFormPage(page); }}),
      side_panel_(Add<CPageContainer>(
          area_, At(kFormWidth, kTabsHeight, kLayoutScreen.width - kFormWidth, kAreaHeight - kTabsHeight))) {
  back_ = &Add<CButtonControl>(questions_.list(), kBack);
  // The arrow lets the pointer through, so that a click on it counts for the row that it lies on.
  Add<CImageButtonControl>(*back_, At(kBackArrow), prop::kImage.normal(pictures::kBarBack))
      .view()
      .SetAcceptsPointer(false);
  back_->on_activate = [this] { GoBack(); };

  empty_note_ = &Add<CTextControl>(form_, kNote, At(2 * kMargin, 0, kRowsWidth - 2 * kMargin, 2 * theme::kRowHeight));
  SetCaption(*empty_note_, strings::kNoFavourites);

  Add<CPageContainer>(area_, At(kMargin, kHelpTop, kFormWidth - 2 * kMargin, theme::kRuleThickness),
                      prop::kBackground.normal(theme::kLine));
  Add<CImageButtonControl>(area_, At(2 * kMargin, kHelpIconTop, theme::kIconSize, theme::kIconSize),
                           prop::kImage.normal(pictures::kBarHelp));
  help_ = &Add<CTextControl>(area_, kNote, At(kHelpText), prop::kFontSize(theme::kSmallSize));
}

// Made anew for each use, so that it holds the start page of the moment. It refers to the engine's
// tables and copies nothing from them.
FormOutline AdvancedPage::Outline() const { return {session().engine().tables, session().boot().flows.start_page()}; }

// Another driver's forms have no main form: they open at their first.
PageIndex AdvancedPage::FirstForm() const {
  const auto main =
      session().engine().tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, settings::kFirstShownForm);
  // This page has not been put to Find. Both callers, ShowFormPage and Refresh, do that with
  // whatever comes back.
  if (main) return *main;
  const FormOutline outline = Outline();
  if (const auto tabs = outline.Tabs(); !tabs.empty()) return tabs.front();
  // Reached when no page qualifies as a tab, for instance because each is marked kNoTab. The first
  // page that can be shown has to do.
  for (const engine::Page& page : session().engine().tables.pages()) {
    if (outline.Find(page.index)) return page.index;
  }
  return engine::kNoPage;
}

bool AdvancedPage::IsFavouritesTab(PageIndex index) const {
  const FormOutline outline = Outline();
  const engine::Page* page = outline.Find(index);
  return page && outline.IsSetupForm(*page, settings::kFavouritesForm);
}

// Pages titled A, B and C give A\B\C. The separator depends on the text so far, so an untitled
// first page leaves no leading backslash.
Text AdvancedPage::GetPageTitlePath() const {
  Text text;
  for (const PageIndex index : path_) {
    const engine::Page& page = session().engine().tables.pages()[index];
    if (!text.empty()) text += u'\\';
    text += session().String(page.handle, page.title);
  }
  return text;
}

void AdvancedPage::Show() {
  OpenFirstForm();
  session().navigator().ShowPage(*this);
}

void AdvancedPage::OpenFirstForm() {
  if (path_.empty()) ShowFormPage(FirstForm());
}

void AdvancedPage::ShowFormPage(PageIndex index) {
  const FormOutline outline = Outline();
  const engine::Page* page = outline.Find(index);
  // Asking for the form that is already open refreshes it in place, and keeps the focus and the
  // path.
  if (!page || index == current_) return Refresh();
  if (path_.empty() || !IsFavouritesTab(path_.front())) return Enter(outline.PathTo(*page));
  // Under the favourites' tab the path is the user's own way, cut where the page already occurs.
  // From favourites, A, B, a move to A gives favourites, A, while a move to C gives favourites, A,
  // B, C. Forms that lead to each other therefore cannot make it grow without end.
  std::vector<PageIndex> path(path_.begin(), std::ranges::find(path_, index));
  path.push_back(index);
  Enter(std::move(path));
}

void AdvancedPage::ShowQuestion(const engine::Control& question) {
  const FormOutline outline = Outline();
  const engine::Page* page = outline.Find(question.page);
  if (!page) return;
  Enter(outline.PathTo(*page));
  // The row can be looked up only after Enter has filled the list. If the question has no row
  // there, the focus stays where FocusForm put it.
  if (const auto row = questions_.FindRow(question)) questions_.FocusRow(*row);
}

void AdvancedPage::ChooseTab(PageIndex tab) {
  // Worked out before Enter, which replaces path_.
  const bool switches = path_.empty() || path_.front() != tab;
  const auto left_at = tab_paths_.find(tab);
  // A tab left at T, A, B opens at B again, and one not visited yet opens at its own form.
  // Remembered pages that have since gone are cut off in Refresh.
  Enter(left_at != tab_paths_.end() ? left_at->second : std::vector{tab});
  // The setting switches animations off, so zero lets them run. The animation starts after Enter,
  // when the new form is in place.
  if (switches && session().SetupByte(settings::kAnimationsOffOffset) == 0) form_.StartScrollAnimation();
}

bool AdvancedPage::GoBack() {
  if (path_.size() < 2) return false;
  // The shortened path is a new vector, complete before Enter overwrites path_.
  Enter({path_.begin(), path_.end() - 1});
  return true;
}

void AdvancedPage::LeaveCurrentForm() {
  if (!GoBack()) AskToLeaveSetup(session());
}

// At the top, Esc leads to the front page, from where the user boots; the exit form's own row leaves setup. Another
// driver's forms, shown for that driver alone, have no front page: Esc hands them back to it.
void AdvancedPage::OnBack() {
  if (GoBack()) return;
  if (session().engine().tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, settings::kFirstShownForm)) {
    return AskToLeaveSetup(session());
  }
  RunExitAction(session(), ExitAction::kDiscardAndExit);
}

void AdvancedPage::Enter(std::vector<PageIndex> path) {
  // An entry that is still being typed belongs to the form that is left.
  if (CView* focused = session().runtime().focus().GetFocused(); focused && IsCurrent()) {
    session().runtime().focus().KillFocus(*focused);
  }
  // Stored while current_ still names the form that is left. ShowPath skips its own storing
  // afterwards, because the next steps set current_ to kNoPage.
  focused_rows_[current_] = questions_.focused_row();
  path_ = std::move(path);
  // Without this, ShowPath could take the form for the one already shown and merely refresh its
  // rows.
  current_ = engine::kNoPage;
  Refresh();
}

void AdvancedPage::Refresh() {
  const FormOutline outline = Outline();
  std::vector<TabStrip::Tab> tabs;
  for (const PageIndex index : outline.Tabs()) {
    // Tabs returns only pages that Find accepts, so the pointer is not null here.
    const engine::Page& page = *outline.Find(index);
    tabs.push_back({index, session().String(page.handle, page.title)});
  }
  tabs_.SetTabs(std::move(tabs));

  // A driver may have taken its forms away.
  path_.erase(std::ranges::find_if(path_, [&](PageIndex index) { return !outline.Find(index); }), path_.end());
  if (const engine::Page* first = path_.empty() ? outline.Find(FirstForm()) : nullptr) path_ = outline.PathTo(*first);
  // ShowPath needs at least one page in the path, because it reads both the first and the last.
  if (!path_.empty()) ShowPath();
}

void AdvancedPage::ShowPath() {
  const engine::Page& page = session().engine().tables.pages()[path_.back()];
  tab_paths_[path_.front()] = path_;
  tabs_.Mark(path_.front());

  // The list keeps a copy of the favourites, and shares a form's list with the engine, so that a long form is never
  // copied.
  std::vector<ControlPtr> favourites;
  // As long as no source of favourites has been set, the tab shows its own form's controls.
  const bool shows_favourites = favourites_ && IsFavouritesTab(page.index);
  if (shows_favourites) favourites = favourites_();
  const std::span<const ControlPtr> controls =
      shows_favourites ? std::span<const ControlPtr>(favourites) : std::span(page.controls.all());
  // The page alone does not decide: the favourites, or a driver's controls, may have changed under
  // the same index.
  const bool same_form = page.index == current_ && questions_.Shows(controls);
  if (!same_form) {
    // Applies when a refresh, not Enter, changes the form, such as when the page shown has
    // disappeared.
    if (current_ != engine::kNoPage) focused_rows_[current_] = questions_.focused_row();
    // The rows of the form that is left stand below the bar and the note: gone first, they are not placed anew as
    // those come or go.
    questions_.Clear();
  }
  back_->SetEnableState(path_.size() > 1 ? EnableState::kNormal : EnableState::kHidden);
  SetText(*back_, GetPageTitlePath());
  empty_note_->view().SetVisible(controls.empty() && IsFavouritesTab(page.index));
  if (same_form) return questions_.Refresh();
  // Set before FocusForm, which looks up the remembered row under this index.
  current_ = page.index;
  Debug("setup: form %s", GetPageTitlePath());
  // Emptied before the focus moves, so that the help of the newly focused row is not wiped.
  SetText(*help_, {});
  if (shows_favourites) {
    questions_.SetControls(controls);
  } else {
    questions_.SetControls(page.controls);
  }
  FocusForm();
}

void AdvancedPage::FocusForm() {
  // A form not visited before has no entry, and the map then yields 0, the first row. If that row
  // cannot take the focus, the back row gets it, or the tab when there is no parent.
  if (questions_.FocusRow(focused_rows_[current_])) return;
  Focus(path_.size() > 1 ? &back_->view() : tabs_.Mark(path_.front()));
}

void AdvancedPage::OnTick() {
  questions_.Tick();
  // A ticker must not call AddTicker: growing the vector would invalidate this loop.
  for (const Action& ticker : tickers_) ticker();
}

}  // namespace vantrel::app
