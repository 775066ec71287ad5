// The manufacturing and the standard default set. Each is built in layers: the stored values, the defaults of the
// forms, and the store image that the firmware build left.
#pragma once

#include "platform/variable.h"

namespace vantrel::engine {

struct Engine;

inline constexpr EFI_GUID kDefaultImagesGuid = MakeGuid("4599D26F-1A11-49B8-B91F-858745CFF824");
inline constexpr Variable kStdDefaults{u"StdDefaults", kDefaultImagesGuid};
inline constexpr Variable kMfgDefaults{u"MfgDefaults", kDefaultImagesGuid};
inline constexpr Variable kDefaultBootOrder{u"DefaultBootOrder", MakeGuid("45CF35F6-0D6E-4D04-856A-0370A5B16F53")};
inline constexpr Variable kDefaultDriverOrder{u"DefaultDriverOrder", MakeGuid("DE788BED-B6E2-4290-BDC8-2ABB65D62178")};
inline constexpr Variable kDefaultLegacyDevOrder{u"DefaultLegacyDevOrder",
                                                 MakeGuid("3C4EAD08-45AE-4315-8D15-A60EAA8CAF69")};

// Builds both sets, and gives the standard one the default orders.
EFI_STATUS BuildDefaultsCache(Engine& engine);

// Builds the form tables, the default sets and the working copy anew, and tells the drivers.
EFI_STATUS ReloadSetupData(Engine& engine);

}  // namespace vantrel::engine
