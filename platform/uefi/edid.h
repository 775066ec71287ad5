#pragma once

#include "platform/uefi/base.h"

// What the monitor says about itself; on the handle of its graphics output.
struct EFI_EDID_ACTIVE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("bd8c1056-9f36-44ec-92a8-a6337f817986");

  uint32_t SizeOfEdid;
  const uint8_t* Edid;
};
static_assert(sizeof(EFI_EDID_ACTIVE_PROTOCOL) == 16);

// The first block, as far as we read it.
struct EDID_BLOCK {
  // In Features: the first detailed timing is the native one.
  static constexpr uint8_t kPreferredTiming = 0x02;

  // Twelve bits: the high four are the high nibble of the last byte.
  struct Extent {
    uint8_t ActiveLow;
    uint8_t BlankingLow;
    uint8_t HighNibbles;
  };

  uint8_t Header[8];
  uint8_t Identity[16];
  uint8_t Features;
  uint8_t ColorsAndTimings[29];
  uint16_t PixelClock;
  Extent Horizontal;
  Extent Vertical;
  uint8_t Descriptors[65];
  uint8_t Checksum;
};
static_assert(sizeof(EDID_BLOCK) == 128 && offsetof(EDID_BLOCK, Features) == 24);
static_assert(offsetof(EDID_BLOCK, Horizontal) == 56 && offsetof(EDID_BLOCK, Vertical) == 59);
