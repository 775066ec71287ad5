#include "app/favourites/favourites_page.h"

#include <algorithm>

#include "app/advanced/advanced_page.h"
#include "app/core/session.h"
#include "app/favourites/favourites.h"
#include "engine/engine.h"
#include "gui/containers/tree_node_container.h"
#include "gui/controls/action_item_control.h"
#include "platform/board_settings.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;
using engine::ControlType;
using engine::PageIndex;

constexpr size_t kDeepestTree = 8;
constexpr ControlType kStatements[] = {ControlType::kLabel, ControlType::kText, ControlType::kSubtitle};

constexpr int kTop = 72;
constexpr int kButtonsTop = 704;
constexpr Rect kForms{24, kTop, 160, 616};
constexpr Rect kTree{192, kTop, 424, 616};
constexpr Rect kChosen{632, kTop, 368, 472};
// Where the text of a row in the lists starts.
constexpr int kFlatRowIndent = 12;

constexpr auto kHeading = MakeStyle(prop::kFont(kSemiboldFont), prop::kFontSize(theme::kHeadingSize));
constexpr auto kSmall = MakeStyle(prop::kFontSize(theme::kSmallSize));
constexpr auto kWell = MakeStyle(prop::kBackground.normal(theme::kPanel), prop::kStartOffset(theme::kGrid));
constexpr auto kFlatRow = MakeStyle(kSmall, prop::kTextX(kFlatRowIndent), prop::kFillColour.normal(theme::kPanel),
                                    prop::kOutlineColour.normal(theme::kPanel));
constexpr auto kHelp =
    MakeStyle(At(kChosen.x, kChosen.Bottom() + 16, kChosen.width, 128), kSmall, prop::kText.normal(theme::kMuted));

class FavouritesPage final : public Page {
 public:
  explicit FavouritesPage(Session& session) : Page(session), favourites_(session.engine()) {}

  const Favourites& favourites() const { return favourites_; }

  void Show() {
    if (!tree_) Build();
    FillFavourites();
    session().navigator().ShowPage(*this);
    const auto& tables = session().engine().tables;
    if (const auto main = tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, settings::kFirstShownForm)) {
      ShowTreePage(*main);
    }
    ShowHowTo();
  }

  void OnBack() override { session().Get<AdvancedPage>().Show(); }
  EFI_STATUS OnSave() override { return favourites_.Save(); }

 private:
  FormOutline Outline() const { return {session().engine().tables, engine::kRootPage}; }

  // Most visits to setup never open the page, so its controls are made when one does.
  void Build() {
    root().ApplyProperties(
        MakeStyle(prop::kBackground.normal(theme::kGround), prop::kNavigation(PageNavigation::kRow)));
    SetCaption(Add<CTextControl>(root(), kHeading, At(kForms.x, 24, 592, 32)), strings::kSetupTreeMap);
    SetCaption(Add<CTextControl>(root(), kHeading, At(kChosen.x, 24, kChosen.width, 32)), strings::kFavouritesTitle);
    AddFormTabs(Add<CVerticalListContainer>(root(), At(kForms), prop::kSpacing(4)));
    tree_ = &Add<CVerticalListContainer>(root(), At(kTree), kWell);
    chosen_ = &Add<CVerticalListContainer>(root(), At(kChosen), kWell);
    help_ = &Add<CTextControl>(root(), kHelp);

    expand_ = &AddButton(kForms.x, kForms.width, strings::kExpandAll, [this] { ExpandOrCollapseAll(); });
    AddButton(kTree.x, 120, strings::kTreePageUp, [this] { TurnTreePage(KeyAction::kPageUp); });
    AddButton(kTree.x + 128, 120, strings::kTreePageDown, [this] { TurnTreePage(KeyAction::kPageDown); });
    AddButton(456, 208, strings::kRecoverDefault, [this] {
      favourites_.RecoverDefaultFavorites();
      FillFavourites();
    });
    AddButton(672, 160, strings::kDeleteAll, [this] {
      favourites_.DeleteAllFavorites();
      FillFavourites();
    });
    AddButton(840, 160, strings::kExitWithEsc, [this] { OnBack(); });
  }

  CButtonControl& AddButton(int x, int width, EFI_STRING_ID caption, Action action) {
    auto& button = Add<CButtonControl>(root(), kSmall, At(x, kButtonsTop, width, theme::kRowHeight));
    SetCaption(button, caption);
    ConnectButton(button, std::move(action));
    return button;
  }

  // The help below the list follows the focus; a button has none of its own, and the how-to stands there.
  void ConnectButton(CButtonControl& button, Action action) {
    button.on_focus_change = [this](bool focused) {
      if (focused) ShowHowTo();
    };
    button.on_activate = std::move(action);
  }
  void ShowHowTo() { SetText(*help_, session().String(strings::kFavouritesHowTo)); }
  void ShowHelp(const engine::Control& question) { SetText(*help_, session().String(question.handle, question.help)); }

  void AddFormTabs(CControl& list) {
    const FormOutline outline = Outline();
    for (const PageIndex index : outline.Tabs()) {
      const engine::Page& page = *outline.Find(index);
      if (!outline.IsSetupForm(page, page.form_id) || page.form_id == settings::kFavouritesForm) continue;
      auto& button = Add<CButtonControl>(list, kFlatRow, At(0, 0, kForms.width, theme::kRowHeight));
      ConnectButton(button, [this, index] { ShowTreePage(index); });
      tabs_.emplace_back(index, &button);
    }
  }

  void ShowTreePage(PageIndex form) {
    for (const auto& [index, button] : tabs_) {
      const engine::Page& page = session().engine().tables.pages()[index];
      SetText(*button, session().String(page.handle, page.title));
      button->ApplyProperties(MakeStyle(prop::kText.normal(index == form ? theme::kAccent : theme::kText)));
    }
    Clear(*tree_);
    AddTreeItems(*tree_, {form});
    // Only what is shown enters the focus order, and a node is opened without the page being told.
    tree_->GetInnerView()->BroadcastCommand(Command::kExpandAll);
    UpdateFocusOrder();
    tree_->GetInnerView()->BroadcastCommand(Command::kCollapseAll);
    expanded_ = false;
    SetCaption(*expand_, strings::kExpandAll);
    Focus(tree_->GetInnerView()->GetFirstChild());
  }

  // `chain` leads from the tab down to the form whose questions are added.
  void AddTreeItems(CControl& parent, std::vector<PageIndex> chain) {
    for (const ControlPtr& control : session().engine().tables.pages()[chain.back()].controls) {
      const Text prompt = session().String(control->handle, control->prompt);
      if (prompt.empty() || std::ranges::count(kStatements, control->type) != 0) continue;
      if (IsGeneratedList(session().engine(), *control)) continue;

      const bool opens = OpensSubtree(*control, chain);
      auto& node = Add<CTreeNodeContainer>(parent, kSmall, prop::kExpandable(opens), prop::kFocusable(true));
      SetText(node, prompt);
      node.SetEnableState(EnableState::kNormal);
      node.on_focus_change = [this, control](bool focused) {
        if (focused) ShowHelp(*control);
      };
      node.on_activate = [this, control] { ChooseFavourite(control); };
      if (!opens) continue;
      chain.push_back(control->destination_page);
      AddTreeItems(node, chain);
      chain.pop_back();
    }
  }

  bool OpensSubtree(const engine::Control& link, std::span<const PageIndex> chain) const {
    if (link.type != ControlType::kGoto || chain.size() == kDeepestTree) return false;
    const FormOutline outline = Outline();
    const engine::Page* target = outline.Find(link.destination_page);
    // An entry names its form by the id alone, which only holds within the setup form set.
    return target && outline.IsSetupForm(*target, target->form_id) && std::ranges::count(chain, target->index) == 0 &&
           std::ranges::count(settings::kFormsWithoutFavourites, target->form_id) == 0;
  }

  void ChooseFavourite(const ControlPtr& question) {
    if (!favourites_.AddFavorite(*question)) return;
    AddFavouriteRow(question);
    UpdateFocusOrder();
    chosen_->ShowLastItem();
  }

  void ExpandOrCollapseAll() {
    expanded_ = !expanded_;
    tree_->GetInnerView()->BroadcastCommand(expanded_ ? Command::kExpandAll : Command::kCollapseAll);
    tree_->scroll_area().ScrollTo({});
    SetCaption(*expand_, expanded_ ? strings::kCollapseAll : strings::kExpandAll);
  }

  // It is the focused node that turns a tree's pages.
  void TurnTreePage(KeyAction direction) {
    CView* node = CView::FindFocusableForward(&tree_->view());
    if (!node) return;
    Focus(node);
    node->Key(direction);
  }

  void FillFavourites() {
    Clear(*chosen_);
    for (const ControlPtr& question : favourites_.Questions()) AddFavouriteRow(question);
    UpdateFocusOrder();
  }

  void AddFavouriteRow(const ControlPtr& question) {
    auto& row = Add<CActionItemControl>(*chosen_, kFlatRow, At(0, 0, kChosen.width - 16, theme::kControlHeight));
    SetText(row, session().String(question->handle, question->prompt));
    row.on_focus_change = [this, question](bool focused) {
      if (focused) ShowHelp(*question);
    };
    row.on_action = [this, question, &row](ItemAction action) {
      if (action == ItemAction::kRemove) return RemoveRow(*question, row.view());
      OnBack();
      session().Get<AdvancedPage>().ShowQuestion(*question);
    };
  }

  void RemoveRow(const engine::Control& question, CView& row) {
    favourites_.RemoveFavorite(question);
    CView* neighbour = row.GetNextSibling() ? row.GetNextSibling() : row.GetPreviousSibling();
    row.RemoveFromParent();
    Focus(neighbour ? neighbour : CView::FindFocusableForward(&tree_->view()));
  }

  void Clear(CVerticalListContainer& list) {
    const auto batch = session().runtime().BatchLayout();
    for (CView& row : list.GetInnerView()->Children()) row.RemoveFromParent();
    list.scroll_area().ScrollTo({});
  }

  Favourites favourites_;
  std::vector<std::pair<PageIndex, CButtonControl*>> tabs_;
  CVerticalListContainer* tree_ = nullptr;
  CVerticalListContainer* chosen_ = nullptr;
  CTextControl* help_ = nullptr;
  CButtonControl* expand_ = nullptr;
  bool expanded_ = false;
};

}  // namespace

void LoadFavorites(Session& session) { session.Get<FavouritesPage>(); }

void ListFavourites(Session& session, AdvancedPage& page) {
  const Favourites& favourites = session.Get<FavouritesPage>().favourites();
  page.SetFavourites([&favourites] { return favourites.Questions(); });
}

void ShowFavoritesPage(Session& session) {
  if (session.IsShowing<AdvancedPage>()) session.Get<FavouritesPage>().Show();
}

}  // namespace vantrel::app
