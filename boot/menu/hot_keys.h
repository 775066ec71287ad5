#pragma once

#include <optional>
#include <vector>

#include "platform/bytes.h"
#include "platform/protocols/key_code.h"

namespace vantrel::boot {

// A Key#### variable: a key that boots an option during POST.
struct HOTKEY_BOOT_OPTION {
  KEY_SPEC Key;
  uint16_t BootOption;
  // Of the Boot#### variable when the key was bound to it.
  uint32_t BootOptionCrc;
};

// The operating system writes these, so the number of keys is not trusted.
std::optional<HOTKEY_BOOT_OPTION> ParseHotKey(Bytes variable);

class HotKeys {
 public:
  // Reads the keys whose options are still as they were bound, and announces that keys can be bound.
  void LoadHotkeyBootOptions();

  // The option that the key boots. It runs from the POST timer too.
  std::optional<uint16_t> Find(const KEY_CODE_DATA& key) const;

 private:
  std::vector<HOTKEY_BOOT_OPTION> keys_;
};

}  // namespace vantrel::boot
