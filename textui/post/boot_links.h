#pragma once

#include <functional>
#include <optional>

#include "platform/protocols/key_code.h"

namespace vantrel::textui {

// What POST needs of the boot manager above it. driver/ fills this in; whatever is left empty is done without.
struct BootLinks {
  std::function<EFI_STATUS()> run_handshake;
  std::function<void()> load_hot_keys;
  // The boot option that the key starts. It runs from the POST timer too.
  std::function<std::optional<uint16_t>(const KEY_CODE_DATA& key)> find_hot_key;
  std::function<void()> freeze_drives;
  // For the delegate, which keeps the addresses.
  uint16_t* disabled_boot_number = nullptr;
  uint16_t* disabled_driver_number = nullptr;
};

}  // namespace vantrel::textui
