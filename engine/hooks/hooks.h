// The hook points. 0xFFFF0007, 0xFFFF0015 and 0xFFFF001F take the text screen's types and are declared with them.
#pragma once

#include <span>

#include "engine/hooks/hook_table.h"
#include "platform/uefi/base.h"

namespace vantrel::engine {

class VariableCache;

using PlainHook = Hook<void()>;

// Start-up and POST.
inline constexpr PlainHook HOOK_DRIVER_ENTRY{0xFFFF0005};
inline constexpr Hook<uint8_t()> HOOK_POST_SECURITY_CHECK{0xFFFF0002};
inline constexpr PlainHook HOOK_POST_SCREEN_INIT{0xFFFF0001};
inline constexpr PlainHook HOOK_POST_SCREEN_READY{0xFFFF0021};
inline constexpr PlainHook HOOK_SWITCH_TO_POST_SCREEN{0xFFFF0023};
inline constexpr PlainHook HOOK_LEAVE_QUIET_BOOT{0xFFFF0025};
inline constexpr PlainHook HOOK_HANDSHAKE_START{0xFFFF0006};
inline constexpr PlainHook HOOK_POST_WAIT{0xFFFF000F};
// Also runs from the POST timers, at TPL_CALLBACK; the event is then the timer's.
inline constexpr Hook<void(EFI_EVENT event, void* context)> HOOK_POLL_POST_KEYS{0xFFFF0008};
inline constexpr PlainHook HOOK_KEY_REJECTED{0xFFFF0016};
// Changes the password's buffer in place.
inline constexpr Hook<void(std::span<char16_t> password)> HOOK_ENCODE_PASSWORD{0xFFFF0014};

// Booting.
inline constexpr PlainHook HOOK_BEFORE_BOOT_LOOP{0xFFFF0004};
inline constexpr PlainHook HOOK_BEFORE_BOOT_OPTION{0xFFFF0020};
inline constexpr PlainHook HOOK_BEFORE_LEGACY_BOOT{0xFFFF0009};
inline constexpr PlainHook HOOK_AFTER_LEGACY_BOOT{0xFFFF000A};
inline constexpr PlainHook HOOK_BEFORE_EFI_BOOT{0xFFFF000B};
inline constexpr PlainHook HOOK_AFTER_EFI_BOOT{0xFFFF000C};
inline constexpr PlainHook HOOK_SHOW_BOOT_MENU{0xFFFF001B};
inline constexpr PlainHook HOOK_BOOT_MENU_SELECTION{0xFFFF001C};

// Setup.
inline constexpr PlainHook HOOK_ENTER_SETUP{0xFFFF0003};
inline constexpr PlainHook HOOK_SETUP_PAGES_READY{0xFFFF0022};
inline constexpr PlainHook HOOK_SETUP_START{0xFFFF0026};
inline constexpr PlainHook HOOK_VARIABLE_CHANGED{0xFFFF001A};
inline constexpr PlainHook HOOK_AFTER_SAVE{0xFFFF000D};
inline constexpr PlainHook HOOK_AFTER_DISCARD{0xFFFF0019};
inline constexpr PlainHook HOOK_AFTER_BUILD_DEFAULTS{0xFFFF0018};
inline constexpr Hook<void(const VariableCache& defaults, bool ask_first)> HOOK_LOAD_DEFAULTS{0xFFFF001D};
inline constexpr PlainHook HOOK_AFTER_LOAD_DEFAULTS{0xFFFF000E};
inline constexpr PlainHook HOOK_AFTER_LOAD_USER_DEFAULTS{0xFFFF0017};
inline constexpr PlainHook HOOK_BEFORE_SETUP_RESET{0xFFFF001E};

// Identifiers that no hook point runs.
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_10{0xFFFF0010};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_11{0xFFFF0011};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_12{0xFFFF0012};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_13{0xFFFF0013};
inline constexpr Hook<void(uint64_t, uint64_t)> HOOK_RESERVED_24{0xFFFF0024};
inline constexpr PlainHook HOOK_RESERVED_27{0xFFFF0027};

}  // namespace vantrel::engine
