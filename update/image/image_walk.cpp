#include "update/image/image_walk.h"

#include <optional>
#include <vector>

#include "platform/adapters/lzma_decoder.h"
#include "platform/byte_reader.h"
#include "platform/uefi/firmware_volume.h"

namespace vantrel::update {
namespace {

constexpr int kDeepest = 12;
// A decoder that fails may have worked up to its limit first, so failures are rationed too.
constexpr int kMostFailedDecodes = 16;

constexpr size_t kVolumeAlignment = 4 * kKiB;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

constexpr uint8_t kFreeSpace = EFI_FFS_FILE_HEADER::kFreeSpace;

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
  ByteReader in(image, offset);
  const auto header = in.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  const uint64_t length = header.FvLength;
  if (!in.Ok() || header.Signature != EFI_FIRMWARE_VOLUME_HEADER::kSignature || !Fits(offset, length, image.size())) {
    return std::nullopt;
  }

  const Bytes bytes = image.subspan(offset, length);
  size_t first_file = header.HeaderLength;
  if (const size_t extension = header.ExtHeaderOffset; extension != 0) {
    first_file = extension + ByteReader(bytes, extension).Read<EFI_FIRMWARE_VOLUME_EXT_HEADER>().ExtHeaderSize;
  }
  if (first_file < EFI_FIRMWARE_VOLUME_HEADER::kShortestLength || first_file > length) return std::nullopt;
  return Volume{bytes, AlignUp(first_file, kFileAlignment)};
}

std::optional<FfsFile> FileAt(Bytes volume, size_t offset) {
  ByteReader in(volume, offset);
  const auto header = in.Read<EFI_FFS_FILE_HEADER>();
  if (header.State == kFreeSpace) return std::nullopt;
  uint64_t size = LoadLittleEndian(header.Size);
  // The 64-bit size of an EFI_FFS_FILE_HEADER2.
  if (header.Attributes & EFI_FFS_FILE_HEADER::kLargeFile) size = in.U64();
  if (!in.Ok() || size < in.Position() - offset || !Fits(offset, size, volume.size())) return std::nullopt;
  return FfsFile{header.Name, header.Type, size, in.Take(offset + size - in.Position())};
}

std::optional<Section> SectionAt(Bytes sections, size_t offset) {
  ByteReader in(sections, offset);
  const auto header = in.Read<EFI_COMMON_SECTION_HEADER>();
  size_t size = LoadLittleEndian(header.Size);
  const uint8_t type = header.Type;
  const bool extended = size == EFI_COMMON_SECTION_HEADER::kExtendedSize;
  if (extended && type == kFreeSpace) return std::nullopt;
  // The 32-bit size of an EFI_COMMON_SECTION_HEADER2.
  if (extended) size = in.U32();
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
      if (section->type == EFI_SECTION_GUID_DEFINED) {
        if (const auto inner = Extract(*section)) return FindSection(*inner, type, depth + 1);
      } else if (section->type == EFI_SECTION_COMPRESSION) {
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
      const auto nested = file->type == EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE
                              ? FindSection(file->data, EFI_SECTION_FIRMWARE_VOLUME_IMAGE, depth)
                              : std::nullopt;
      if (const auto found = nested ? FindFile(*nested, name, depth + 1) : std::nullopt) return found;
      offset += AlignUp(file->size, kFileAlignment);
    }
    return std::nullopt;
  }

  std::optional<Bytes> Decompress(const Section& section) {
    ByteReader in(section.data);
    // The decoded length is not needed: the data repeats it.
    const uint8_t method = in.Read<EFI_COMPRESSION_SECTION>().CompressionType;
    const Bytes data = in.Rest();
    if (!in.Ok()) return std::nullopt;
    if (method == EFI_COMPRESSION_SECTION::EFI_NOT_COMPRESSED) return data;
    if (failures_ == kMostFailedDecodes) return std::nullopt;
    return Keep(method == EFI_COMPRESSION_SECTION::EFI_STANDARD_COMPRESSION ? decoders_.Decompress(data, budget_)
                                                                            : DecompressLzma(data, budget_));
  }

  std::optional<Bytes> Extract(const Section& section) {
    ByteReader in(section.data);
    const auto header = in.Read<EFI_GUID_DEFINED_SECTION>();
    const size_t data_offset = header.DataOffset;
    // The platform's extractors take the offset on trust.
    if (!in.Ok() || data_offset > section.bytes.size() || data_offset < section.bytes.size() - in.Remaining()) {
      return std::nullopt;
    }
    if (failures_ == kMostFailedDecodes) return std::nullopt;
    return Keep(decoders_.Extract(header.SectionDefinitionGuid, section.bytes, budget_));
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
  if (!found || found->type == EFI_FV_FILETYPE_RAW || found->type == EFI_FV_FILETYPE_FFS_PAD) return EFI_NOT_FOUND;
  const auto data = walk.FindSection(found->data, type, 0);
  if (!data) return EFI_NOT_FOUND;
  return Buffer::CopyOf(*data);
}

}  // namespace vantrel::update
