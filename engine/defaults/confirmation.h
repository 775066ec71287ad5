// The questions that the user is asked before an action on the whole of setup.
#pragma once

#include "platform/uefi/hii.h"
#include "resources/string_ids.h"

namespace vantrel::engine {

struct Engine;

// Two strings of the driver's own package.
struct Confirmation {
  EFI_STRING_ID title;
  EFI_STRING_ID message;
};

inline constexpr Confirmation kConfirmPreviousValues{strings::kLoadPreviousTitle, strings::kLoadPreviousQuestion};
inline constexpr Confirmation kConfirmFailSafeDefaults{strings::kLoadFailSafeTitle, strings::kLoadFailSafeQuestion};
inline constexpr Confirmation kConfirmOptimizedDefaults{strings::kLoadOptimizedTitle, strings::kLoadOptimizedQuestion};
inline constexpr Confirmation kConfirmSave{strings::kSaveValuesTitle, strings::kSaveValuesQuestion};
inline constexpr Confirmation kConfirmSaveAndExit{strings::kSaveAndExitTitle, strings::kSaveAndExitQuestion};
inline constexpr Confirmation kConfirmExit{strings::kExitWithoutSavingTitle, strings::kExitWithoutSavingQuestion};
inline constexpr Confirmation kConfirmSaveAndReset{strings::kSaveAndResetTitle, strings::kSaveAndResetQuestion};
inline constexpr Confirmation kConfirmReset{strings::kResetWithoutSavingTitle, strings::kResetWithoutSavingQuestion};
inline constexpr Confirmation kGeneralHelp{strings::kGeneralHelpTitle, strings::kGeneralHelpKeys};
inline constexpr Confirmation kConfirmSaveUserDefaults{strings::kSaveUserDefaultsTitle, strings::kSaveValuesQuestion};

// False too when the question cannot be shown.
bool Confirm(Engine& engine, Confirmation question);

}  // namespace vantrel::engine
