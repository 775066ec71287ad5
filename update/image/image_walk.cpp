#include "update/image/image_walk.h"

#include <optional>
#include <vector>

#include "platform/adapters/lzma_decoder.h"
#include "platform/byte_reader.h"

namespace vantrel::update {
namespace {

constexpr int kDeepest = 12;
// A decoder that fails may have worked up to its limit first, so failures are rationed too.
constexpr int kMostFailedDecodes = 16;

constexpr size_t kVolumeAlignment = 4 * kKiB;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

constexpr uint32_t kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr size_t kVolumeLengthOffset = 32;
constexpr size_t kShortestVolumeHeader = 56;

constexpr uint8_t kRawFile = 0x01;
constexpr uint8_t kVolumeFile = 0x0B;
constexpr uint8_t kPadFile = 0xF0;
constexpr uint8_t kLargeFile = 0x01;
constexpr uint8_t kFreeSpace = 0xFF;

constexpr uint8_t kCompressionSection = 0x01;
constexpr uint8_t kGuidedSection = 0x02;
constexpr uint8_t kVolumeSection = 0x17;
constexpr uint32_t kExtendedSize = 0xFFFFFF;
constexpr uint8_t kNotCompressed = 0;
constexpr uint8_t kStandardCompression = 1;

struct Volume {
  Bytes bytes;
  size_t first_file;
};

struct FfsFile {
  EFI_GUID name;
  uint8_t type;
  size_t size;  // with the header
  Bytes data;
};

struct Section {
  uint8_t type;
  Bytes bytes;  // with the header
  Bytes data;
};

std::optional<Volume> VolumeAt(Bytes image, size_t offset) {
  ByteReader in(image, offset + kVolumeLengthOffset);
  const uint64_t length = in.U64();
  const uint32_t signature = in.U32();
  in.Skip(sizeof(uint32_t));  // attributes
  size_t first_file = in.U16();
  in.Skip(sizeof(uint16_t));  // checksum
  const size_t extension = in.U16();
  if (!in.Ok() || signature != kVolumeSignature || !Fits(offset, length, image.size())) return std::nullopt;

  const Bytes bytes = image.subspan(offset, length);
  if (extension != 0) first_file = extension + ByteReader(bytes, extension + sizeof(EFI_GUID)).U32();
  if (first_file < kShortestVolumeHeader || first_file > length) return std::nullopt;
  return Volume{bytes, AlignUp(first_file, kFileAlignment)};
}

std::optional<FfsFile> FileAt(Bytes volume, size_t offset) {
  ByteReader in(volume, offset);
  const EFI_GUID name = in.Guid();
  in.Skip(sizeof(uint16_t));  // checksums
  const uint8_t type = in.U8();
  const uint8_t attributes = in.U8();
  uint64_t size = in.U24();
  if (in.U8() == kFreeSpace) return std::nullopt;
  if (attributes & kLargeFile) size = in.U64();
  if (!in.Ok() || size < in.Position() - offset || !Fits(offset, size, volume.size())) return std::nullopt;
  return FfsFile{name, type, size, in.Take(offset + size - in.Position())};
}

std::optional<Section> SectionAt(Bytes sections, size_t offset) {
  ByteReader in(sections, offset);
  size_t size = in.U24();
  const uint8_t type = in.U8();
  if (size == kExtendedSize && type == kFreeSpace) return std::nullopt;
  if (size == kExtendedSize) size = in.U32();
  if (!in.Ok() || size < in.Position() - offset || !Fits(offset, size, sections.size())) return std::nullopt;
  return Section{type, sections.subspan(offset, size), in.Take(offset + size - in.Position())};
}

// One search. What it finds points into the image or into what it has decoded, which it keeps.
class ImageWalk {
 public:
  ImageWalk(SectionDecoders& decoders, size_t budget) : decoders_(decoders), budget_(budget) {}

  std::optional<FfsFile> FindFile(Bytes image, const EFI_GUID& name, int depth) {
    for (size_t offset = 0; offset < image.size();) {
      const auto volume = VolumeAt(image, offset);
      if (const auto file = volume ? FindFile(*volume, name, depth) : std::nullopt) return file;
      offset += volume ? AlignUp(volume->bytes.size(), kVolumeAlignment) : kVolumeAlignment;
    }
    return std::nullopt;
  }

  std::optional<Bytes> FindSection(Bytes sections, uint8_t type, int depth) {
    if (depth > kDeepest) return std::nullopt;
    size_t offset = 0;
    while (const auto section = SectionAt(sections, offset)) {
      if (section->type == type) return section->data;
      if (section->type == kGuidedSection) {
        if (const auto inner = Extract(*section)) return FindSection(*inner, type, depth + 1);
      } else if (section->type == kCompressionSection) {
        const auto inner = Decompress(*section);
        if (const auto found = inner ? FindSection(*inner, type, depth + 1) : std::nullopt) return found;
      }
      offset += AlignUp(section->bytes.size(), kSectionAlignment);
    }
    return std::nullopt;
  }

 private:
  std::optional<FfsFile> FindFile(const Volume& volume, const EFI_GUID& name, int depth) {
    size_t offset = volume.first_file;
    while (const auto file = FileAt(volume.bytes, offset)) {
      if (file->name == name) return file;
      const auto nested = file->type == kVolumeFile ? FindSection(file->data, kVolumeSection, depth) : std::nullopt;
      if (const auto found = nested ? FindFile(*nested, name, depth + 1) : std::nullopt) return found;
      offset += AlignUp(file->size, kFileAlignment);
    }
    return std::nullopt;
  }

  std::optional<Bytes> Decompress(const Section& section) {
    ByteReader in(section.data, sizeof(uint32_t));  // past the decoded length, which the data repeats
    const uint8_t method = in.U8();
    const Bytes data = in.Rest();
    if (!in.Ok()) return std::nullopt;
    if (method == kNotCompressed) return data;
    if (failures_ == kMostFailedDecodes) return std::nullopt;
    return Keep(method == kStandardCompression ? decoders_.Decompress(data, budget_) : DecompressLzma(data, budget_));
  }

  std::optional<Bytes> Extract(const Section& section) {
    ByteReader in(section.data);
    const EFI_GUID format = in.Guid();
    const size_t data_offset = in.U16();
    in.Skip(sizeof(uint16_t));  // attributes
    // The platform's extractors take the offset on trust.
    if (!in.Ok() || data_offset > section.bytes.size() || data_offset < section.bytes.size() - in.Remaining()) {
      return std::nullopt;
    }
    if (failures_ == kMostFailedDecodes) return std::nullopt;
    return Keep(decoders_.Extract(format, section.bytes, budget_));
  }

  std::optional<Bytes> Keep(Result<Buffer> output) {
    if (!output || output->size() > budget_) {
      ++failures_;
      return std::nullopt;
    }
    budget_ -= output->size();
    return decoded_.emplace_back(*std::move(output)).bytes();
  }

  SectionDecoders& decoders_;
  size_t budget_;
  int failures_ = 0;
  std::vector<Buffer> decoded_;
};

}  // namespace

Result<Buffer> FindImageSection(Bytes image, const EFI_GUID& file, uint8_t type, SectionDecoders& decoders,
                                size_t most_decoded) {
  ImageWalk walk(decoders, most_decoded);
  const auto found = walk.FindFile(image, file, 0);
  if (!found || found->type == kRawFile || found->type == kPadFile) return EFI_NOT_FOUND;
  const auto data = walk.FindSection(found->data, type, 0);
  if (!data) return EFI_NOT_FOUND;
  return Buffer::CopyOf(*data);
}

}  // namespace vantrel::update
