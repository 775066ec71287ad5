#include "app/hot_keys.h"

#include "app/core/session.h"
#include "app/dialogs/choice_popups.h"
#include "app/easy/easy_page.h"
#include "app/exits/exit_hot_keys.h"
#include "app/fans/fan_page.h"
#include "app/favourites/favourites_page.h"
#include "app/files/screenshot.h"
#include "app/front/boot_pages.h"
#include "app/search/search_page.h"
#include "platform/key_input.h"

namespace vantrel::app {
namespace {

struct HotKey {
  uint16_t scan_code;
  void (*handler)(Session& session);
};

constexpr HotKey kHotKeys[] = {
    {SCAN_F6, FanPageHotKey},
    {SCAN_F12, SaveScreenshot},
    {SCAN_F3, ShowFavoritesPage},
    {SCAN_F9, OpenSearch},
    {SCAN_F4, LedHotKey},
    {SCAN_F7, ToggleQikMode},
    {SCAN_F8, BootMenuHotKey},
    {SCAN_F10, SaveHotKey},
    {SCAN_F2, LoadPreviousValuesHotKey},
    {SCAN_F5, LoadOptimizedDefaultsHotKey},
    {SCAN_F1, HelpHotKey},
};

}  // namespace

void DispatchGuiHotKey(Session& session, const KEY_CODE_DATA& key) {
  // Whoever waits for a dialog's answer expects the pages to stay as they are; a screenshot does no harm.
  if (session.navigator().IsModal() && key.ScanCode != SCAN_F12) return;
  // Taking the focus anew commits an entry that is still being typed, so that a save sees it.
  gui::CFocusManager& focus = session.runtime().focus();
  if (key.ScanCode == SCAN_F10) focus.SetFocus(focus.GetFocused());
  for (const auto& [scan_code, handler] : kHotKeys) {
    if (key.ScanCode == scan_code && key.UnicodeChar == 0 && MatchKeyShiftState(key.KeyShiftState, 0)) handler(session);
  }
}

}  // namespace vantrel::app
