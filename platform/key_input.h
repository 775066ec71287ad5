// The keyboard, for POST, the dialogs and the graphical setup. Keys come from the board's key-code service, or without
// one from the extended text input. Everything here polls: prompts run at TPL_CALLBACK too, where nothing may wait.
#pragma once

#include "platform/protocols/key_code.h"
#include "platform/result.h"

namespace vantrel {

inline constexpr uint32_t kEitherShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
inline constexpr uint32_t kEitherControl = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
inline constexpr uint32_t kEitherAlt = EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED;
inline constexpr uint32_t kEitherLogo = EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED;

constexpr KEY_CODE_DATA ToKeyCodeData(const EFI_KEY_DATA& data) {
  return {data.Key.ScanCode, data.Key.UnicodeChar, data.KeyState.KeyShiftState, data.KeyState.KeyToggleState};
}

bool HasKeyCodeProtocol();

// The next key. EFI_NOT_READY when there is none, or only a modifier changed; EFI_UNSUPPORTED without a keyboard.
Result<KEY_CODE_DATA> ReadKey();

// The same, but the keys typed ahead are thrown away, so that a held key stops acting when it is let go.
Result<KEY_CODE_DATA> ReadKeyAndDiscardRest();

// As ReadKeyAndDiscardRest, but waits up to 50 ms for a key.
Result<KEY_CODE_DATA> ReadKeyWithTimeout();

// Whether exactly the required modifiers are held. Where both sides of one are required, either will do.
bool MatchKeyShiftState(uint32_t state, uint32_t required);

constexpr KEY_SPEC KeySpecOf(const KEY_CODE_DATA& key) { return {key.ScanCode, key.UnicodeChar, key.KeyShiftState}; }

bool MatchKey(const KEY_CODE_DATA& key, const KEY_SPEC& wanted);

}  // namespace vantrel
