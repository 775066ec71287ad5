#pragma once

#include "platform/uefi/device_path_to_text.h"
#include "platform/uefi/form_browser.h"
#include "platform/uefi/unicode_collation.h"
#include "tests/simulator/hii/config_routing.h"
#include "tests/simulator/hii/database.h"
#include "tests/simulator/hii/font.h"
#include "tests/simulator/hii/strings.h"

namespace vantrel::sim {

// The human-interface services of the simulated firmware. Every machine has them: `machine.Get<Hii>()`.
class Hii {
 public:
  // Installs the protocols.
  Hii();
  Hii(const Hii&) = delete;
  Hii& operator=(const Hii&) = delete;

  HiiDatabase& database() { return database_; }
  HiiStringService& strings() { return strings_; }
  HiiFont& font() { return font_; }
  HiiConfigRouting& routing() { return routing_; }
  // The browser that the firmware comes with. It shows nothing; it is there to be replaced.
  EFI_FORM_BROWSER2_PROTOCOL& stock_browser() { return stock_browser_; }
  // Carries all of the protocols but the browser, for a test that wants to take one away.
  EFI_HANDLE handle() const { return handle_; }

 private:
  HiiDatabase database_;
  HiiStringService strings_{database_};
  HiiFont font_;
  HiiConfigRouting routing_{database_};
  EFI_UNICODE_COLLATION_PROTOCOL collation_;
  EFI_DEVICE_PATH_TO_TEXT_PROTOCOL path_to_text_;
  EFI_FORM_BROWSER2_PROTOCOL stock_browser_;
  EFI_HANDLE handle_ = nullptr;
};

}  // namespace vantrel::sim
