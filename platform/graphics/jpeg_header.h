#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/graphics/geometry.h"
#include "platform/graphics/jpeg_huffman.h"

namespace vantrel {

enum JpegMarker : uint8_t {
  kJpegBaselineFrame = 0xC0,
  kJpegCodeTables = 0xC4,
  kJpegFirstRestart = 0xD0,
  kJpegLastRestart = 0xD7,
  kJpegStartOfImage = 0xD8,
  kJpegEndOfImage = 0xD9,
  kJpegStartOfScan = 0xDA,
  kJpegQuantisationTables = 0xDB,
  kJpegRestartInterval = 0xDD,
  kJpegFirstApplication = 0xE0,
  kJpegMarkerPrefix = 0xFF,
};

inline constexpr size_t kJpegBlockSide = 8;
inline constexpr size_t kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;

// What a baseline JPEG file says before its scan. It points into the file.
struct JpegHeader {
  // The tables that a component uses. Every index has been checked.
  struct Component {
    uint8_t quantisation = 0;
    uint8_t dc = 0;
    uint8_t ac = 0;
  };

  Size size;
  int luma_blocks = 0;                  // Along each side of a coding unit: 1 for 4:4:4 and 2 for 4:2:0.
  std::array<Component, 3> components;  // Y, Cb and Cr.
  std::array<Bytes, 4> quantisation;    // In zigzag order.
  std::array<JpegHuffmanTable, 2> dc;
  std::array<JpegHuffmanTable, 2> ac;
  std::optional<uint16_t> restart_interval;  // In coding units; 0 for none.
  bool jfif = false;
  std::array<uint8_t, 3> identifiers{};
  std::optional<uint8_t> adobe_transform;
  Bytes scan;  // To the end of the file.
};

// Null for a damaged file, or one of a kind that we do not decode, such as one that holds RGB.
std::unique_ptr<JpegHeader> ParseJpegMarkers(Bytes file);

}  // namespace vantrel
