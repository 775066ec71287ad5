// Everything that belongs to one board rather than to the program. A port starts here.
#pragma once

#include "platform/uefi/base.h"
#include "platform/variable.h"

namespace vantrel::settings {

// ---- Forms

inline constexpr EFI_GUID SETUP_FORMSET_GUID = MakeGuid("7B59104A-C00D-4158-87FF-F04D6396A915");
// Its forms that the root page links to.
inline constexpr uint16_t ROOT_SHORTCUT_FORMS[] = {10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018};

inline constexpr Variable kSetup{u"Setup", MakeGuid("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")};
inline constexpr size_t kSetupSize = 456;

// One question that is, or is not, a password of the firmware's own, whatever variable holds it. This board has none.
struct PasswordQuestion {
  EFI_GUID form_set;
  uint32_t question_id;
  bool is_encoded;
};
inline constexpr PasswordQuestion kPasswordQuestion{};

// ---- POST screen

// ---- Booting

// ---- Graphical setup

// ---- Monitor and fans

// ---- Firmware update

}  // namespace vantrel::settings
