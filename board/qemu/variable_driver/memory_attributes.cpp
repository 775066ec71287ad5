#include "board/qemu/variable_driver/memory_attributes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "platform/byte_reader.h"
#include "platform/firmware.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/memory_attributes_table.h"
#include "platform/uefi/pe_image.h"

namespace vantrel::board {
namespace {

// A piece of the image and its attribute in the table.
struct Piece {
  uint64_t start;
  uint64_t end;
  uint64_t attribute;
};
// A header, each section and the gap before it, and what follows the last.
constexpr size_t kMostPieces = 16;

constexpr uint64_t RoundToPage(uint64_t size) { return (size + EFI_PAGE_SIZE - 1) & ~uint64_t{EFI_PAGE_SIZE - 1}; }

// The header and the sections of this image as loaded, from its PE header. Zero when the header is not as expected.
size_t PiecesOfImage(const EFI_LOADED_IMAGE_PROTOCOL& loaded, std::span<Piece, kMostPieces> pieces) {
  ByteReader reader({static_cast<const uint8_t*>(loaded.ImageBase), loaded.ImageSize});
  const uint16_t dos_signature = reader.U16();
  reader.Seek(EFI_IMAGE_DOS_HEADER_LFANEW);
  reader.Seek(reader.U32());
  const uint32_t nt_signature = reader.U32();
  const auto file = reader.Read<EFI_IMAGE_FILE_HEADER>();
  reader.Skip(file.SizeOfOptionalHeader);
  if (!reader.Ok() || dos_signature != EFI_IMAGE_DOS_SIGNATURE || nt_signature != EFI_IMAGE_NT_SIGNATURE ||
      2 * size_t{file.NumberOfSections} + 1 > kMostPieces)
    return 0;

  const auto start = reinterpret_cast<uint64_t>(loaded.ImageBase);
  const uint64_t end = start + RoundToPage(loaded.ImageSize);
  size_t count = 0;
  uint64_t at = start;
  for (size_t index = 0; index <= file.NumberOfSections; ++index) {
    // After the last section, whatever remains of the image.
    uint64_t from = end;
    uint64_t to = end;
    uint64_t attribute = EFI_MEMORY_XP;
    if (index < file.NumberOfSections) {
      const auto section = reader.Read<EFI_IMAGE_SECTION_HEADER>();
      if (!reader.Ok()) return 0;
      from = start + section.VirtualAddress;
      to = from + RoundToPage(section.VirtualSize);
      if ((section.Characteristics & EFI_IMAGE_SCN_MEM_EXECUTE) != 0) attribute = EFI_MEMORY_RO;
    }
    if (from < at || to > end || (from % EFI_PAGE_SIZE) != 0) return 0;
    if (from > at) pieces[count++] = {at, from, EFI_MEMORY_XP};
    if (to > from) pieces[count++] = {from, to, attribute};
    at = std::max(at, to);
  }
  return count;
}

std::array<Piece, kMostPieces> pieces{};
size_t piece_count = 0;
// The firmware may install its table only as it boots, so the room is a guess: the stock table has a few dozen entries.
constexpr size_t kSplitTableBytes = 0x4000;
EFI_MEMORY_ATTRIBUTES_TABLE* split_table = nullptr;

}  // namespace

EFI_STATUS PrepareAttributesSplit(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  piece_count = loaded ? PiecesOfImage(*loaded, pieces) : 0;
  if (piece_count == 0) return EFI_LOAD_ERROR;
  void* memory = nullptr;
  RETURN_IF_ERROR(BootServices().AllocatePool(EfiRuntimeServicesData, kSplitTableBytes, &memory));
  split_table = static_cast<EFI_MEMORY_ATTRIBUTES_TABLE*>(memory);
  return EFI_SUCCESS;
}

void ForgetAttributesSplit() {
  if (split_table) IgnoreStatus(BootServices().FreePool(split_table), "the pool is ours");
  split_table = nullptr;
}

void SplitAttributes() {
  const auto* table =
      static_cast<const EFI_MEMORY_ATTRIBUTES_TABLE*>(FindConfigurationTable(EFI_MEMORY_ATTRIBUTES_TABLE::kGuid));
  if (!table || !split_table || table == split_table || table->DescriptorSize < sizeof(EFI_MEMORY_DESCRIPTOR) ||
      sizeof(*table) + (table->NumberOfEntries + piece_count + 1) * table->DescriptorSize > kSplitTableBytes)
    return;
  const size_t descriptor_size = table->DescriptorSize;
  const auto* entries = reinterpret_cast<const uint8_t*>(table + 1);
  const auto entry = [&](size_t index) {
    EFI_MEMORY_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, entries + index * descriptor_size, sizeof(descriptor));
    return descriptor;
  };
  const uint64_t start = pieces[0].start;
  const uint64_t end = pieces[piece_count - 1].end;
  size_t holder = SIZE_MAX;
  for (size_t index = 0; index < table->NumberOfEntries; ++index) {
    const EFI_MEMORY_DESCRIPTOR descriptor = entry(index);
    if (descriptor.PhysicalStart <= start && end <= descriptor.PhysicalStart + descriptor.NumberOfPages * EFI_PAGE_SIZE)
      holder = index;
  }
  if (holder == SIZE_MAX) return;  // the table describes the image already
  const EFI_MEMORY_DESCRIPTOR whole = entry(holder);
  const uint64_t whole_end = whole.PhysicalStart + whole.NumberOfPages * EFI_PAGE_SIZE;

  *split_table = *table;
  split_table->NumberOfEntries = 0;
  auto* out = reinterpret_cast<uint8_t*>(split_table + 1);
  const auto add = [&](EFI_MEMORY_DESCRIPTOR descriptor) {
    std::memset(out, 0, descriptor_size);
    std::memcpy(out, &descriptor, sizeof(descriptor));
    out += descriptor_size;
    ++split_table->NumberOfEntries;
  };
  const auto with = [&whole](uint64_t from, uint64_t to, uint64_t attribute) {
    EFI_MEMORY_DESCRIPTOR descriptor = whole;
    descriptor.PhysicalStart = from;
    descriptor.VirtualStart = 0;
    descriptor.NumberOfPages = (to - from) / EFI_PAGE_SIZE;
    descriptor.Attribute = attribute;
    return descriptor;
  };
  for (size_t index = 0; index < table->NumberOfEntries; ++index) {
    if (index != holder) {
      add(entry(index));
      continue;
    }
    if (whole.PhysicalStart < start) add(with(whole.PhysicalStart, start, whole.Attribute));
    const uint64_t kept = whole.Attribute & ~(EFI_MEMORY_XP | EFI_MEMORY_RO);
    for (const Piece& piece : std::span(pieces).first(piece_count))
      add(with(piece.start, piece.end, kept | piece.attribute));
    if (end < whole_end) add(with(end, whole_end, whole.Attribute));
  }
  // The table's entry is there already, so the platform replaces it in place.
  IgnoreStatus(BootServices().InstallConfigurationTable(&EFI_MEMORY_ATTRIBUTES_TABLE::kGuid, split_table),
               "an operating system then keeps to the stock table, and cannot call the services");
}

}  // namespace vantrel::board
