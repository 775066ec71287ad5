#include "app/easy/easy_page.h"

#include "app/advanced/advanced_page.h"
#include "app/advanced/bar_buttons.h"
#include "app/core/session.h"
#include "app/fans/fan_control.h"
#include "app/front/boot_pages.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

// The bars come first, so that drop lists lie above them.
Page& WithBars(Page& page) {
  page.root().ApplyProperties(MakeStyle(prop::kBackground.normal(theme::kGround)));
  AddTopBar(page);
  AddBottomBar(page);
  return page;
}

}  // namespace

EasyPage::EasyPage(Session& session) : Page(session), system_(WithBars(*this)) {
  auto& boot_menu = Add<CButtonControl>(root(), kCardButton, At(728, 672, 280, theme::kRowHeight));
  SetCaption(boot_menu, strings::kEasyBootMenuButton);
  boot_menu.on_activate = [&session] { ShowBootMenuPopup(session); };
  Focus(&boot_menu.view());
}

void EasyPage::Refresh() {
  // The fan chart draws the records, which are built from whatever the settings have become meanwhile.
  session().Get<FanControl>().BuildFanCurveRecords();
  system_.Refresh();
  sensors_.Refresh();
  tuning_.Refresh();
  boot_priority_.Refresh();
}

void EasyPage::Show() {
  session().navigator().ShowPage(*this);
  boot_priority_.ResetScroll();
}

void EasyPage::LeaveEasyPage() {
  sensors_.StopFanIcons();
  IgnoreStatus(OnSave(), "the easy page's save does not fail");
  BuildAdvancedPage(session()).Show();
}

// Back to the advanced page, which setup always shows first, with nothing asked and nothing lost.
void EasyPage::OnBack() { LeaveEasyPage(); }

EFI_STATUS EasyPage::OnSave() {
  tuning_.Commit();
  boot_priority_.CommitBootPriority();
  return EFI_SUCCESS;
}

void EasyPage::OnValuesReplaced() {
  tuning_.Forget();
  boot_priority_.FillBootPriorityList();
}

void ToggleQikMode(Session& session) {
  if (session.IsShowing<EasyPage>()) return session.Get<EasyPage>().LeaveEasyPage();
  if (session.IsShowing<AdvancedPage>()) session.Get<EasyPage>().Show();
}

}  // namespace vantrel::app
