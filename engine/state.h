// The flags by which POST, the boot manager and setup tell each other where a start stands.
#pragma once

#include <cstdint>

namespace vantrel::engine {

// Compared by size: a start moves from the lower values to the higher ones.
enum class PostStatus : uint64_t {
  kNone = 0,
  kTextScreen = 1,
  kQuietBootLogo = 2,
  kOptionsLoaded = 3,
  kSetupEntered = 4,
  kGraphicalSetup = 5,
  kBootMenuRequested = 6,
  kBooting = 7,
};

// The user-interface delegate gets this record by address.
struct POST_STATUS {
  PostStatus Status = PostStatus::kNone;
  uint64_t HandshakeDepth = 0;
};
static_assert(sizeof(POST_STATUS) == 16);

// What the `BootFlow` variable, or a hot key, asks of this start. Other drivers may store values without a name here.
enum class BootFlow : uint32_t {
  kNormal = 0,
  kStayInSetup = 1,
  kOpenSetupClass40 = 2,
  kOpenSetup = 4,
  kRetryBootOrder = 5,
  kBootMenu = 6,
  kDelegatedBoot = 7,
  kOpenSetupClass79 = 9,
  kHotKeyOption = 10,
  kShowImage = 11,
  kRegisteredHotKey = 0x1005,
  kFirmwareUpdate = 0xA001,
  kOpenFirstPage = 0xA002,
};

enum class AccessLevel : uint32_t { kNone = 0, kUser = 1, kFull = 2 };

struct State {
  POST_STATUS post;

  // The POST key timer sets these two while the main flow waits for them.
  volatile bool enter_setup = false;
  volatile BootFlow post_request = BootFlow::kNormal;

  // The boot flow forbids booting: setup opens again each time that it is left.
  bool stay_in_setup = false;
  bool setup_ui_running = false;
  bool post_messages_enabled = true;
  AccessLevel access_level = AccessLevel::kNone;

  // A setting that the user can see was written to the working copy.
  bool settings_changed = false;
  bool saved_since_entry = false;
  // The machine resets when setup ends.
  bool reset_needed = false;
};

}  // namespace vantrel::engine
