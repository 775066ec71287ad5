#include "platform/graphics/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

#include "platform/byte_reader.h"

namespace vantrel {
namespace {

constexpr size_t kPixelOffsetField = 10;
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kMaxPaletteSize = 256;

enum class Compression : uint32_t { kNone = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// What follows a count of zero in compressed data. Anything larger is the length of a literal run.
enum RleEscape : uint8_t { kEndOfRow = 0, kEndOfPicture = 1, kMove = 2 };

struct Header {
  Size size;
  bool top_down = false;
  uint16_t depth = 0;
  Compression compression = Compression::kNone;
  std::array<uint32_t, 3> masks{0x7C00, 0x03E0, 0x001F};  // Red, green and blue.
  std::vector<Pixel> palette;                             // An entry for every index that the depth allows.
  Bytes pixels;

  bool IsRunLengthCoded() const { return compression == Compression::kRle8 || compression == Compression::kRle4; }
  size_t RowSize() const { return AlignUp(static_cast<size_t>(size.width) * depth, 32) / 8; }
  int RowOnScreen(int stored_row) const { return top_down ? stored_row : size.height - 1 - stored_row; }
};

Pixel OpaquePixel(Bytes blue_green_red) {
  return Color::FromRgb(blue_green_red[2], blue_green_red[1], blue_green_red[0]).argb;
}

bool IsKnownCoding(uint16_t depth, Compression compression) {
  switch (compression) {
    case Compression::kNone: return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    case Compression::kRle8: return depth == 8;
    case Compression::kRle4: return depth == 4;
    case Compression::kBitFields: return depth == 16 || depth == 32;
  }
  return false;
}

// The palette is what lies between the header and the pixels. Indices beyond it are black.
std::vector<Pixel> ReadPalette(Bytes table, size_t entry_size) {
  std::vector<Pixel> palette(kMaxPaletteSize, kBlack.argb);
  const size_t count = std::min(table.size() / entry_size, kMaxPaletteSize);
  for (size_t i = 0; i < count; ++i) palette[i] = OpaquePixel(table.subspan(i * entry_size));
  return palette;
}

std::optional<Header> ParseHeader(Bytes file) {
  if (!LooksLikeBmp(file)) return std::nullopt;
  ByteReader in(file, kPixelOffsetField);
  const uint32_t pixel_offset = in.U32();
  const uint32_t header_size = in.U32();
  const bool core = header_size == kCoreHeaderSize;
  if (!core && header_size < kInfoHeaderSize) return std::nullopt;

  Header header;
  const int64_t width = core ? in.U16() : in.Read<int32_t>();
  const int64_t height = core ? in.U16() : in.Read<int32_t>();
  in.Skip(sizeof(uint16_t));  // Planes.
  header.depth = in.U16();
  if (!core) header.compression = in.Read<Compression>();
  if (header.compression == Compression::kBitFields) {
    in.Seek(kFileHeaderSize + kInfoHeaderSize);
    for (uint32_t& mask : header.masks) mask = in.U32();
  }
  header.top_down = height < 0;
  const int64_t rows = header.top_down ? -height : height;
  if (width < 1 || width > kMaxRasterSide || rows < 1 || rows > kMaxRasterSide) return std::nullopt;
  header.size = {static_cast<int>(width), static_cast<int>(rows)};

  in.Seek(kFileHeaderSize + header_size);
  const Bytes palette = in.Take(pixel_offset - in.Position());
  header.pixels = in.Rest();
  if (!in.Ok() || !IsKnownCoding(header.depth, header.compression)) return std::nullopt;
  if (!header.IsRunLengthCoded() && header.pixels.size() / header.RowSize() < static_cast<size_t>(rows)) {
    return std::nullopt;
  }
  if (header.depth > 8) return header;

  const size_t entry_size = core ? 3 : 4;
  if (palette.size() < entry_size) return std::nullopt;
  header.palette = ReadPalette(palette, entry_size);
  return header;
}

// The `index`th of the values of `depth` bits that are packed into `bytes`, most significant first.
uint8_t PackedValue(Bytes bytes, size_t index, unsigned depth) {
  const size_t bit = index * depth;
  return bytes[bit / 8] >> (8 - depth - bit % 8) & ((1U << depth) - 1);
}

uint8_t MaskedChannel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return uint64_t{(value & mask) >> shift} * 255 / (mask >> shift);
}

Pixel StoredPixel(const Header& header, Bytes row, size_t x) {
  if (header.depth <= 8) return header.palette[PackedValue(row, x, header.depth)];
  const size_t pixel_size = header.depth / 8;
  const Bytes stored = row.subspan(x * pixel_size, pixel_size);
  if (header.depth != 16 && header.compression == Compression::kNone) return OpaquePixel(stored);
  const auto value = static_cast<uint32_t>(LoadLittleEndian(stored));
  const auto& [red, green, blue] = header.masks;
  return Color::FromRgb(MaskedChannel(value, red), MaskedChannel(value, green), MaskedChannel(value, blue)).argb;
}

void DecodePlainRows(const Header& header, Bitmap& bitmap) {
  for (int y = 0; y < header.size.height; ++y) {
    const Bytes stored = header.pixels.subspan(y * header.RowSize());
    const std::span<Pixel> row = bitmap.Row(header.RowOnScreen(y));
    for (size_t x = 0; x < row.size(); ++x) row[x] = StoredPixel(header, stored, x);
  }
}

// Pixels that the data skips are black. Encoders pad rows, so what runs over the right edge is dropped.
bool DecodeRuns(const Header& header, Bitmap& bitmap) {
  std::ranges::fill(bitmap.Samples(), kBlack.argb);
  const Size size = header.size;
  const size_t per_byte = 8 / header.depth;
  Point at;
  // Stores `count` pixels, going round the indices in `packed`.
  const auto put = [&](Bytes packed, size_t count) {
    const std::span<Pixel> row = bitmap.Row(header.RowOnScreen(at.y));
    for (size_t i = 0; i < count && at.x < size.width; ++i) {
      row[at.x++] = header.palette[PackedValue(packed, i % (packed.size() * per_byte), header.depth)];
    }
  };

  ByteReader in(header.pixels);
  while (at.y < size.height) {
    const Bytes pair = in.Take(2);
    if (!in.Ok()) return false;
    const uint8_t code = pair[1];
    if (pair[0] != 0) {
      put(pair.last(1), pair[0]);
    } else if (code == kEndOfRow) {
      at = {0, at.y + 1};
    } else if (code == kEndOfPicture) {
      break;
    } else if (code == kMove) {
      at.x = std::min(at.x + in.U8(), size.width);
      at.y += in.U8();
    } else if (const Bytes literal = in.Take(AlignUp(size_t{code} * header.depth, 16) / 8); in.Ok()) {
      put(literal, code);
    }
  }
  return true;
}

Result<Bitmap> DecodePixels(const Header& header) {
  auto bitmap = Bitmap::Create(header.size);
  if (!bitmap) return bitmap;
  if (!header.IsRunLengthCoded()) {
    DecodePlainRows(header, *bitmap);
  } else if (!DecodeRuns(header, *bitmap)) {
    return EFI_UNSUPPORTED;
  }
  bitmap->SetOpaque(true);
  return bitmap;
}

}  // namespace

bool LooksLikeBmp(Bytes file) { return file.size() >= 2 && file[0] == 'B' && file[1] == 'M'; }

Result<Bitmap> DecodeBmp(Bytes file) {
  const auto header = ParseHeader(file);
  if (!header) return EFI_UNSUPPORTED;
  return DecodePixels(*header);
}

Result<Bitmap> ConvertBmpToBlt(Bytes file) {
  const auto header = ParseHeader(file);
  if (!header || header->compression != Compression::kNone || header->depth == 16) return EFI_UNSUPPORTED;
  return DecodePixels(*header);
}

}  // namespace vantrel
