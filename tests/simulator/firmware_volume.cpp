#include "tests/simulator/firmware_volume.h"

#include <algorithm>
#include <numeric>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::sim {
namespace {

using File = VolumeContents::File;

constexpr EFI_GUID kFileSystem = MakeGuid("8C8CE578-8A3D-4F1C-9935-896185C32DD3");
constexpr uint8_t kErased = EFI_FFS_FILE_HEADER::kFreeSpace;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

// One block the size of the volume, and the pair of zeros that ends the map.
struct VolumeHeader {
  EFI_FIRMWARE_VOLUME_HEADER fixed;
  uint32_t block_map[4];
};
static_assert(sizeof(VolumeHeader) == 72);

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

Result<File> ParseFile(const EFI_FFS_FILE_HEADER& header, Bytes data) {
  if (header.Type == EFI_FV_FILETYPE_RAW) return File{header.Name, header.Type, {{EFI_SECTION_RAW, ToVector(data)}}};
  File file{header.Name, header.Type};
  ByteReader in(data);
  while (!in.AtEnd()) {
    const auto section = in.Read<EFI_COMMON_SECTION_HEADER>();
    const uint64_t size = LoadLittleEndian(section.Size);
    file.sections.push_back({section.Type, ToVector(in.Take(size - sizeof(section)))});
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
    EFI_COMMON_SECTION_HEADER header{.Type = type};
    StoreLittleEndian(header.Size, sizeof(header) + data.size());
    out.Write(header).Append(data);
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
  const auto header = ByteReader(volume).Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (header.Signature != EFI_FIRMWARE_VOLUME_HEADER::kSignature || header.FvLength > volume.size() ||
      header.HeaderLength > header.FvLength || SumOfWords(volume.first(header.HeaderLength)) != 0) {
    return EFI_VOLUME_CORRUPTED;
  }
  VolumeContents contents;
  ByteReader in(volume.first(header.FvLength), AlignUp(header.HeaderLength, kFileAlignment));
  for (; in.Remaining() >= sizeof(EFI_FFS_FILE_HEADER); SkipPadding(in, kFileAlignment)) {
    const auto file_header = in.Read<EFI_FFS_FILE_HEADER>();
    if (file_header.State == kErased) break;
    const Bytes data = in.Take(LoadLittleEndian(file_header.Size) - sizeof(EFI_FFS_FILE_HEADER));
    if (file_header.Type == EFI_FV_FILETYPE_FFS_PAD) continue;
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
    EFI_FFS_FILE_HEADER header{.Name = file.name, .Type = file.type};
    StoreLittleEndian(header.Size, sizeof(header) + data.size());
    header.HeaderChecksum -= std::accumulate(BytesOf(header).begin(), BytesOf(header).end(), uint8_t{0});
    header.DataChecksum = EFI_FFS_FILE_HEADER::kNoDataChecksum;
    header.State = EFI_FFS_FILE_HEADER::kDataValid;
    Pad(body.Write(header).Append(data), kFileAlignment, kErased);
  }
  const auto size = static_cast<uint32_t>(sizeof(VolumeHeader) + body.size());
  VolumeHeader header{.fixed = {.FileSystemGuid = kFileSystem,
                                .FvLength = size,
                                .Signature = EFI_FIRMWARE_VOLUME_HEADER::kSignature,
                                .Attributes = EFI_FVB2_ERASE_POLARITY,
                                .HeaderLength = sizeof(VolumeHeader),
                                .Revision = 2},
                      .block_map = {1, size}};
  header.fixed.Checksum -= SumOfWords(BytesOf(header));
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
