#include "tests/simulator/firmware_volume.h"

#include <algorithm>
#include <numeric>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::sim {
namespace {

using File = VolumeContents::File;

constexpr EFI_GUID kFileSystem = MakeGuid("8C8CE578-8A3D-4F1C-9935-896185C32DD3");
constexpr uint32_t kSignature = 0x4856465F;  // "_FVH"
constexpr uint32_t kErasedBitsAreOne = 0x800;
constexpr uint8_t kErased = 0xFF;
constexpr uint8_t kNoDataChecksum = 0xAA;
constexpr uint8_t kStateDataValid = 0xF8;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
constexpr size_t kSectionHeaderSize = 4;

struct VolumeHeader {
  uint8_t zeros[16];
  EFI_GUID file_system;
  uint64_t size;
  uint32_t signature;
  uint32_t attributes;
  uint16_t header_size;
  uint16_t checksum;
  uint16_t extension_offset;
  uint8_t reserved;
  uint8_t revision;
  uint32_t block_map[4];
};
static_assert(sizeof(VolumeHeader) == 72);

struct FileHeader {
  EFI_GUID name;
  uint8_t header_checksum;
  uint8_t data_checksum;
  EFI_FV_FILETYPE type;
  uint8_t attributes;
  uint8_t size[3];
  uint8_t state;
};
static_assert(sizeof(FileHeader) == 24);

uint16_t SumOfWords(Bytes bytes) {
  uint16_t sum = 0;
  for (ByteReader in(bytes); !in.AtEnd();) sum += in.U16();
  return sum;
}

void SkipPadding(ByteReader& in, size_t alignment) {
  in.Skip(std::min(AlignUp(in.Position(), alignment) - in.Position(), in.Remaining()));
}

void Pad(ByteWriter& out, size_t alignment, uint8_t filler) {
  while (out.size() % alignment != 0) out.U8(filler);
}

Result<File> ParseFile(const FileHeader& header, Bytes data) {
  if (header.type == EFI_FV_FILETYPE_RAW) return File{header.name, header.type, {{EFI_SECTION_RAW, ToVector(data)}}};
  File file{header.name, header.type};
  ByteReader in(data);
  while (!in.AtEnd()) {
    const uint64_t size = in.U24();
    const auto type = in.Read<EFI_SECTION_TYPE>();
    file.sections.push_back({type, ToVector(in.Take(size - kSectionHeaderSize))});
    SkipPadding(in, kSectionAlignment);
  }
  if (!in.Ok()) return EFI_VOLUME_CORRUPTED;
  return file;
}

ByteVector DataOf(const File& file) {
  if (file.type == EFI_FV_FILETYPE_RAW) return file.sections.at(0).data;
  ByteWriter out;
  for (const auto& [type, data] : file.sections) {
    Pad(out, kSectionAlignment, 0);
    out.U32(static_cast<uint32_t>(kSectionHeaderSize + data.size()) | uint32_t{type} << 24).Append(data);
  }
  return out.Take();
}

// Into the caller's buffer when there is one, else into new pool.
EFI_STATUS Deliver(Bytes data, void** buffer, size_t* size) {
  const size_t room = *buffer ? *size : data.size();
  *size = data.size();
  if (!*buffer) return (*buffer = PoolCopy(data)) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  return CopyBytes(MutableBytesAt(*buffer, room), data) == data.size() ? EFI_SUCCESS : EFI_WARN_BUFFER_TOO_SMALL;
}

}  // namespace

Result<VolumeContents> VolumeContents::Parse(Bytes volume) {
  const auto header = ByteReader(volume).Read<VolumeHeader>();
  if (header.signature != kSignature || header.size > volume.size() || header.header_size > header.size ||
      SumOfWords(volume.first(header.header_size)) != 0) {
    return EFI_VOLUME_CORRUPTED;
  }
  VolumeContents contents;
  ByteReader in(volume.first(header.size), AlignUp(header.header_size, kFileAlignment));
  for (; in.Remaining() >= sizeof(FileHeader); SkipPadding(in, kFileAlignment)) {
    const auto file_header = in.Read<FileHeader>();
    if (file_header.state == kErased) break;
    const Bytes data = in.Take(LoadLittleEndian(file_header.size) - sizeof(FileHeader));
    if (file_header.type == EFI_FV_FILETYPE_FFS_PAD) continue;
    auto file = ParseFile(file_header, data);
    if (!file) return file.status();
    contents.files.push_back(std::move(*file));
  }
  if (!in.Ok()) return EFI_VOLUME_CORRUPTED;
  return contents;
}

ByteVector VolumeContents::Serialize() const {
  ByteWriter body;
  for (const File& file : files) {
    const ByteVector data = DataOf(file);
    FileHeader header{.name = file.name, .type = file.type};
    StoreLittleEndian(header.size, sizeof(header) + data.size());
    header.header_checksum -= std::accumulate(BytesOf(header).begin(), BytesOf(header).end(), uint8_t{0});
    header.data_checksum = kNoDataChecksum;
    header.state = kStateDataValid;
    Pad(body.Write(header).Append(data), kFileAlignment, kErased);
  }
  const auto size = static_cast<uint32_t>(sizeof(VolumeHeader) + body.size());
  VolumeHeader header{.file_system = kFileSystem,
                      .size = size,
                      .signature = kSignature,
                      .attributes = kErasedBitsAreOne,
                      .header_size = sizeof(VolumeHeader),
                      .revision = 2,
                      .block_map = {1, size}};
  header.checksum -= SumOfWords(BytesOf(header));
  return ByteWriter().Write(header).Append(body.bytes()).Take();
}

File* VolumeContents::Find(const EFI_GUID& name) {
  const auto found = std::ranges::find(files, name, &File::name);
  return found != files.end() ? &*found : nullptr;
}

FirmwareVolume::FirmwareVolume(VolumeContents contents) : contents_(std::move(contents)) {
  Serve<&FirmwareVolume::ReadFile>(this, protocol_.ReadFile, "ReadFile", TPL_NOTIFY);
  Serve<&FirmwareVolume::ReadSection>(this, protocol_.ReadSection, "ReadSection", TPL_NOTIFY);
  Serve<&FirmwareVolume::GetNextFile>(this, protocol_.GetNextFile, "GetNextFile", TPL_NOTIFY);
  protocol_.KeySize = sizeof(size_t);
  const auto address = reinterpret_cast<uintptr_t>(this);
  path_.Append(DeviceNodeKind::kMemoryMapped, ByteWriter().U32(EfiMemoryMappedIO).U64(address).U64(address).bytes());
}

DevicePath FirmwareVolume::PathOf(const EFI_GUID& file) const {
  return DevicePath(path_).Append(DeviceNodeKind::kFirmwareFile, BytesOf(file));
}

EFI_STATUS FirmwareVolume::ReadFile(const EFI_GUID* name, void** buffer, size_t* size, EFI_FV_FILETYPE* type,
                                    uint32_t* attributes, uint32_t* authentication) {
  const File* file = contents_.Find(*name);
  if (!file) return EFI_NOT_FOUND;
  const ByteVector data = DataOf(*file);
  *type = file->type;
  *attributes = *authentication = 0;
  if (buffer) return Deliver(data, buffer, size);
  *size = data.size();
  return EFI_SUCCESS;
}

EFI_STATUS FirmwareVolume::ReadSection(const EFI_GUID* name, EFI_SECTION_TYPE type, size_t instance, void** buffer,
                                       size_t* size, uint32_t* authentication) {
  const File* file = contents_.Find(*name);
  if (!file || file->type == EFI_FV_FILETYPE_RAW) return EFI_NOT_FOUND;
  *authentication = 0;
  if (type == EFI_SECTION_ALL) return Deliver(DataOf(*file), buffer, size);
  for (const auto& section : file->sections) {
    if (section.type == type && instance-- == 0) return Deliver(section.data, buffer, size);
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS FirmwareVolume::GetNextFile(void* key, EFI_FV_FILETYPE* type, EFI_GUID* name, uint32_t* attributes,
                                       size_t* size) {
  const MutableBytes position = MutableBytesAt(key, protocol_.KeySize);
  for (size_t index = LoadLittleEndian(position); index < contents_.files.size(); ++index) {
    const File& file = contents_.files[index];
    if (*type != EFI_FV_FILETYPE_ALL && *type != file.type) continue;
    StoreLittleEndian(position, index + 1);
    *name = file.name;
    uint32_t authentication = 0;
    return ReadFile(name, nullptr, size, type, attributes, &authentication);
  }
  return EFI_NOT_FOUND;
}

}  // namespace vantrel::sim
