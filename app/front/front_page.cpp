#include "app/front/front_page.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/front/boot_pages.h"
#include "app/front/front_page_order.h"
#include "app/front/front_style.h"
#include "app/front/reorder_list.h"
#include "app/graphical_setup.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/result.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr Size kTileSize{160, 184};
constexpr Rect kTileIcon{48, 32, 64, 64};
constexpr int kCaptionTop = 112;

constexpr auto kTiles = MakeStyle(At(kFrontMargin, 304, kFrontWidth, kTileSize.height),
                                  prop::kOrientation(Orientation::kHorizontal), prop::kSpacing(2 * theme::kGrid));
constexpr auto kTile = MakeStyle(At(0, 0, kTileSize.width, kTileSize.height), prop::kFillColour.normal(theme::kPanel));
constexpr auto kCaption = MakeStyle(At(theme::kGrid, kCaptionTop, kTileSize.width - 2 * theme::kGrid, 64),
                                    prop::kTextAlign(Alignment::kCenter));

void EnterSetupButton(Session& session) { EnterSetupGui(session); }

void LaunchShellButton(Session& session) {
  if (session.engine().state.stay_in_setup) return;
  session.RunOutside([&launcher = session.boot().launcher] {
    if (EFI_ERROR(launcher.LaunchFvFile(settings::kShellFile)))
      IgnoreStatus(launcher.LaunchFileOnFileSystems(u"shell.efi"), "a shell that does not start returns to setup");
  });
}

struct Tile {
  FrontButton button;
  EFI_STRING_ID caption;
  uint16_t picture;
  void (*run)(Session& session);
};

constexpr Tile kTileTable[] = {
    {FrontButton::kEnterSetup, strings::kFrontEnterSetup, pictures::kFrontSetup, EnterSetupButton},
    {FrontButton::kLeave, strings::kFrontLeave, pictures::kFrontLeave, [](Session& session) { session.Leave(); }},
    {FrontButton::kShell, strings::kFrontShell, pictures::kFrontShell, LaunchShellButton},
    {FrontButton::kBootOrder, strings::kBootOrder, pictures::kFrontBootOrder, ShowBootOrderPage},
    {FrontButton::kBootOverride, strings::kFrontBootOverride, pictures::kFrontBootOverride, ShowBootOverridePage},
};

class FrontPage final : public Page {
 public:
  explicit FrontPage(Session& session)
      : Page(session),
        tiles_(*this, kTiles, [this](CControl& list, uint16_t id) -> CControl& { return AddTile(list, id); }) {
    AddFrontHeading(*this, strings::kFrontTitle, strings::kFrontHint);
    ItemOrder order;
    for (const FrontButton button : ReadFrontPageOrder()) order.push_back(static_cast<uint16_t>(button));
    tiles_.SetOrder(std::move(order));
  }

  bool OnKey(const KEY_CODE_DATA& key) override { return tiles_.OnKey(key); }
  EFI_STATUS OnSave() override { return kFrontPageLayoutOrder.WriteIfChanged(ElementBytes(tiles_.order())); }

 private:
  CControl& AddTile(CControl& list, uint16_t id) {
    const Tile& tile = *std::ranges::find(kTileTable, static_cast<FrontButton>(id), &Tile::button);
    auto& button = Add<CButtonControl>(list, kTile);
    AddIcon(button, tile.picture, kTileIcon);
    auto& caption = button.view().Add<CTextControl>();
    caption.ApplyProperties(kCaption);
    caption.view().SetAcceptsPointer(false);
    SetCaption(caption, tile.caption);
    button.on_activate = [this, &tile] { tile.run(session()); };
    return button;
  }

  ReorderList tiles_;
};

}  // namespace

void ShowFrontPage(Session& session) {
  session.navigator().ShowPage(session.Get<FrontPage>());
  Debug("setup: front page");
}

}  // namespace vantrel::app
