/*
 * Turns a JPEG file into a bitmap in two stages: ParseJpegMarkers checks the segments before the
 * scan, then ScanDecoder works through the scan unit by unit. The blocks of a unit are decoded and
 * transformed in member buffers, and StoreUnit writes them out as pixels before the next unit
 * overwrites them. The bit reader and the DC predictions carry over between units, so these must
 * be decoded in file order.
 */
#include "platform/graphics/jpeg_decoder.h"

#include <algorithm>

#include "platform/graphics/jpeg_header.h"
#include "platform/graphics/jpeg_transform.h"

namespace vantrel {
namespace {

// Where each coefficient of the file's zigzag order lies in a block.
constexpr std::array<uint8_t, kJpegBlockSize> kZigzag{0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                                      12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                                      35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                                      58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
constexpr uint8_t kEndOfBlock = 0;
constexpr int kLevelShift = 128;
constexpr int kBlockSide = kJpegBlockSide;
constexpr int kRestartMarkers = kJpegLastRestart - kJpegFirstRestart + 1;

enum ComponentIndex : uint8_t { kLuma, kBlueDifference, kRedDifference };

// Decodes the scan one coding unit at a time: one or four luminance blocks, and one block of each colour difference.
class ScanDecoder {
 public:
  explicit ScanDecoder(const JpegHeader& header)
      : header_(header), bits_(header.scan), unit_side_(header.luma_blocks * kBlockSide) {}

  Result<Bitmap> Decode() {
    auto bitmap = Bitmap::Create(header_.size);
    if (!bitmap) return bitmap;
    int unit = 0;
    for (int y = 0; y < header_.size.height; y += unit_side_) {
      for (int x = 0; x < header_.size.width; x += unit_side_) {
        if (!RestartIfDue(unit++) || !DecodeUnit()) return EFI_UNSUPPORTED;
        StoreUnit(*bitmap, {x, y});
      }
    }
    bitmap->SetOpaque(true);
    return bitmap;
  }

  bool TakeEndOfImage() { return bits_.TakeMarker(kJpegEndOfImage); }

 private:
  bool RestartIfDue(int unit) {
    const int interval = header_.restart_interval.value_or(0);
    if (interval == 0 || unit == 0 || unit % interval != 0) return true;
    // After a restart, the DC differences count from zero again.
    predictions_ = {};
    // With an interval of 4, units 4 and 8 follow markers 0xD0 and 0xD1, and unit 36 follows 0xD0
    // again, as (36 / 4 - 1) % 8 is 0.
    return bits_.TakeMarker(kJpegFirstRestart + (unit / interval - 1) % kRestartMarkers);
  }

  bool DecodeUnit() {
    for (int i = 0; i < header_.luma_blocks * header_.luma_blocks; ++i) {
      if (!DecodeBlock(kLuma, luma_[i])) return false;
    }
    return DecodeBlock(kBlueDifference, blue_) && DecodeBlock(kRedDifference, red_);
  }

  // The low half of a symbol counts the bits of a value. Those that start with a zero stand for the negative ones.
  int TakeValue(uint8_t symbol) {
    const int size = symbol & 0xF;
    const int value = static_cast<int>(bits_.Take(size));
    // Of three bits, 101 stays 5, while 010 is 2 and becomes 2 + 1 - 8 = -5. The test for size 0
    // keeps the shift count from going negative.
    return size != 0 && value >> (size - 1) == 0 ? value + 1 - (1 << size) : value;
  }

  bool DecodeBlock(ComponentIndex index, JpegBlock& block) {
    const JpegHeader::Component& component = header_.components[index];
    const Bytes quantisation = header_.quantisation[component.quantisation];
    block = {};

    auto symbol = header_.dc[component.dc].Decode(bits_);
    if (!symbol) return false;
    // The scan holds only the difference from the component's previous block. The sum is kept
    // before dequantisation, because the next difference builds on it.
    predictions_[index] = static_cast<int16_t>(predictions_[index] + TakeValue(*symbol));
    block[0] = static_cast<int16_t>(predictions_[index] * quantisation[0]);

    for (size_t position = 1; position < kJpegBlockSize; ++position) {
      symbol = header_.ac[component.ac].Decode(bits_);
      if (!symbol) return false;
      if (*symbol == kEndOfBlock) break;
      // Symbol 0x23 skips two positions and reads three bits for the one after. 0xF0 skips 15 and
      // stores a zero in the 16th.
      position += *symbol >> 4;  // A run of zeros.
      if (position >= kJpegBlockSize) return false;
      block[kZigzag[position]] = static_cast<int16_t>(TakeValue(*symbol) * quantisation[position]);
    }
    InverseDct(block);
    // Bits past the end read as zeros and may still match codes, so a block cut short may be
    // noticed only here.
    return bits_.Ok();
  }

  void StoreUnit(Bitmap& bitmap, Point origin) const {
    // Units at the right and bottom edges may reach past the picture: at a width of 20, the second
    // 16-pixel unit stores 4 columns.
    const int width = std::min(unit_side_, bitmap.Width() - origin.x);
    const int height = std::min(unit_side_, bitmap.Height() - origin.y);
    const int halving = header_.luma_blocks - 1;
    for (int y = 0; y < height; ++y) {
      const std::span<Pixel> row = bitmap.Run({origin.x, origin.y + y}, width);
      for (int x = 0; x < width; ++x) {
        const JpegBlock& luma = luma_[y / kBlockSide * 2 + x / kBlockSide];
        // With halving 1, a colour sample covers 2 by 2 pixels: x = 9, y = 3 reads sample 1 * 8 +
        // 4 = 12.
        const int chroma = (y >> halving) * kBlockSide + (x >> halving);
        row[x] =
            YCbCrToRgb(luma[y % kBlockSide * kBlockSide + x % kBlockSide] + kLevelShift, blue_[chroma], red_[chroma]);
      }
    }
  }

  // Not a copy, so the header must outlive the decoder.
  const JpegHeader& header_;
  JpegBitReader bits_;
  int unit_side_;
  std::array<int16_t, 3> predictions_{};
  std::array<JpegBlock, 4> luma_{};
  JpegBlock blue_{};
  JpegBlock red_{};
};

}  // namespace

bool LooksLikeJpeg(Bytes file) {
  return file.size() >= 3 && file[0] == kJpegMarkerPrefix && file[1] == kJpegStartOfImage &&
         file[2] == kJpegMarkerPrefix;
}

Result<Bitmap> DecodeJpegToBlt(Bytes file) {
  const auto header = ParseJpegMarkers(file);
  if (!header) return EFI_UNSUPPORTED;
  return ScanDecoder(*header).Decode();
}

Result<Bitmap> DecodeJfif(Bytes file) {
  const auto header = ParseJpegMarkers(file);
  // A restart segment is refused even if its interval is 0, since the optional then holds a value.
  if (!header || !header->jfif || header->restart_interval) return EFI_UNSUPPORTED;
  ScanDecoder scan(*header);
  auto bitmap = scan.Decode();
  // The end marker can be looked for only once Decode has used up the scan. A failed decode keeps
  // its own status.
  if (bitmap && !scan.TakeEndOfImage()) return EFI_UNSUPPORTED;
  return bitmap;
}

}  // namespace vantrel
