// The reference board's stand-in for a real board's variable store. The stock firmware write-protects some global
// variables and resets others at every start, before the board runs; so this runtime driver keeps them under a GUID of
// its own, for the board, the setup driver and the operating system alike. It stays in place once the operating system
// runs: nothing here calls anything but the stock variable services after ExitBootServices, nor uses memory other than
// the image's own and the caller's.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/text.h"
#include "platform/uefi/loaded_image.h"

// An entry of the image's ELF relocation table, and the table's bounds, which the linker defines. Being hidden, they
// are addressed relative to the code.
struct ImageRelocation {
  uint64_t offset;
  uint64_t type;
  uint64_t addend;
};
#pragma GCC visibility push(hidden)
extern "C" {
extern uint8_t image_base[];
extern const ImageRelocation relocations_begin[], relocations_end[];
}
#pragma GCC visibility pop

namespace vantrel::board {
namespace {

// tests/machine/variable_store.py knows this GUID and the names that are stored.
constexpr EFI_GUID kOverlayGuid = MakeGuid("6C0D3F5A-91B7-4E28-8A43-D27E5B19C604");
// The first three are written by the board and the driver alone; a real board refuses them to an operating system.
constexpr TextView kOverlaidNames[] = {u"PlatformLangCodes", u"OsIndicationsSupported", u"BootOptionSupport",
                                       u"PlatformLang", u"Timeout"};
constexpr size_t kReadOnlyCount = 3;

constexpr uint32_t EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x201;
constexpr uint32_t EVT_SIGNAL_VIRTUAL_ADDRESS_CHANGE = 0x60000202;
using ConvertPointerFunction = EFI_STATUS(EFIAPI*)(size_t debug_disposition, void** address);

// Runtime services are not reentrant, so one set of these serves every call.
decltype(EFI_RUNTIME_SERVICES::GetVariable) stock_get = nullptr;
decltype(EFI_RUNTIME_SERVICES::GetNextVariableName) stock_next = nullptr;
decltype(EFI_RUNTIME_SERVICES::SetVariable) stock_set = nullptr;
bool boot_services_ended = false;
// Where a walk over the names passes over the stock copies. A longer name is never one of the overlaid ones.
constexpr size_t kCursorLength = 512;
char16_t cursor[kCursorLength];

bool IsOverlaid(const char16_t* name, const EFI_GUID* guid, std::span<const TextView> names = kOverlaidNames) {
  return name && guid && *guid == EFI_GLOBAL_VARIABLE && std::ranges::count(names, ViewOf(name)) != 0;
}

const EFI_GUID* StoredGuid(const char16_t* name, const EFI_GUID* guid) {
  return IsOverlaid(name, guid) ? &kOverlayGuid : guid;
}

EFI_GUID ShownGuid(const EFI_GUID& guid) { return guid == kOverlayGuid ? EFI_GLOBAL_VARIABLE : guid; }

// The length of a name within `room` characters, or `room` when it has no end there.
size_t LengthWithin(const char16_t* name, size_t room) { return std::find(name, name + room, u'\0') - name; }

EFI_STATUS EFIAPI Get(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size, void* data) {
  return stock_get(name, StoredGuid(name, guid), attributes, size, data);
}

EFI_STATUS EFIAPI Set(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size, const void* data) {
  if (boot_services_ended && IsOverlaid(name, guid, std::span(kOverlaidNames).first(kReadOnlyCount)))
    return EFI_WRITE_PROTECTED;
  return stock_set(name, StoredGuid(name, guid), attributes, size, data);
}

// Names the stored copies as global variables, and passes over the stock firmware's own ones. A caller whose buffer is
// too small for the next name keeps its place.
EFI_STATUS EFIAPI GetNextName(size_t* name_size, char16_t* name, EFI_GUID* guid) {
  if (!name_size || !name || !guid) return EFI_INVALID_PARAMETER;
  const size_t room = *name_size;
  const size_t length = LengthWithin(name, room / sizeof(char16_t));
  if (length == room / sizeof(char16_t)) return EFI_INVALID_PARAMETER;
  EFI_GUID place = *StoredGuid(name, guid);
  if (length >= kCursorLength) {
    // The walk goes on in the caller's buffer until it comes to a name that the cursor takes.
    const EFI_STATUS status = stock_next(name_size, name, &place);
    if (status != EFI_SUCCESS || !IsOverlaid(name, &place)) {
      if (status == EFI_SUCCESS) *guid = ShownGuid(place);
      return status;
    }
  }
  std::copy_n(name, LengthWithin(name, kCursorLength) + 1, cursor);

  while (true) {
    size_t size = kCursorLength * sizeof(char16_t);
    const EFI_STATUS status = stock_next(&size, cursor, &place);
    if (status == EFI_BUFFER_TOO_SMALL && size <= room) {
      // A name longer than the cursor: the caller's buffer takes it.
      std::copy_n(cursor, LengthWithin(cursor, kCursorLength) + 1, name);
      *name_size = room;
      const EFI_STATUS last = stock_next(name_size, name, &place);
      if (last == EFI_SUCCESS) *guid = ShownGuid(place);
      return last;
    }
    if (status == EFI_BUFFER_TOO_SMALL) *name_size = size;
    if (status != EFI_SUCCESS) return status;
    if (IsOverlaid(cursor, &place)) continue;

    const size_t needed = (LengthWithin(cursor, kCursorLength) + 1) * sizeof(char16_t);
    *name_size = needed;
    if (room < needed) return EFI_BUFFER_TOO_SMALL;
    std::copy_n(cursor, needed / sizeof(char16_t), name);
    *guid = ShownGuid(place);
    return EFI_SUCCESS;
  }
}

// The operating system calls the services at addresses of its own from now on. The firmware moves the table's
// entries; this moves what the image holds: the stock services, and every address that the image set at its start.
void EFIAPI OnVirtualAddressChange(EFI_EVENT /*event*/, void* /*context*/) {
  const auto convert = reinterpret_cast<ConvertPointerFunction>(RuntimeServices().ConvertPointer);
  for (void** pointer : {reinterpret_cast<void**>(&stock_get), reinterpret_cast<void**>(&stock_next),
                         reinterpret_cast<void**>(&stock_set)})
    IgnoreStatus(convert(0, pointer), "the stock services lie in runtime memory, which the map holds");
  void* moved_base = image_base;
  if (EFI_ERROR(convert(0, &moved_base))) return;
  // Last, since the image's own addresses no longer hold until the switch. An address that the image has changed since
  // its start is not one of these.
  constexpr uint64_t kRelative = 8;
  for (const ImageRelocation& relocation : std::span(+relocations_begin, +relocations_end)) {
    auto* slot = reinterpret_cast<uint8_t**>(image_base + relocation.offset);
    if (relocation.type == kRelative && *slot == image_base + relocation.addend)
      *slot = static_cast<uint8_t*>(moved_base) + relocation.addend;
  }
}

// The table of memory attributes, by which the operating system maps the runtime memory: code read-only, the rest not
// to be run.
constexpr EFI_GUID kMemoryAttributesTableGuid = MakeGuid("DCFA911D-26EB-469F-A220-38B7DC461220");
struct MemoryAttributesTable {
  uint32_t version;
  uint32_t count;
  uint32_t descriptor_size;
  uint32_t flags;
};
constexpr uint64_t EFI_MEMORY_XP = 0x4000;
constexpr uint64_t EFI_MEMORY_RO = 0x20000;
constexpr uint64_t kPage = 0x1000;

// A piece of the image and its attribute in that table.
struct Piece {
  uint64_t start;
  uint64_t end;
  uint64_t attribute;
};
constexpr size_t kMostPieces = 16;

// The header and the sections of this image as loaded, from its PE header. Zero when the header is not as expected.
size_t PiecesOfImage(const EFI_LOADED_IMAGE_PROTOCOL& loaded, std::span<Piece, kMostPieces> pieces) {
  constexpr uint32_t kExecutable = 0x20000000;
  const auto* base = static_cast<const uint8_t*>(loaded.ImageBase);
  const auto read = [base](size_t offset, auto value) {
    std::memcpy(&value, base + offset, sizeof(value));
    return value;
  };
  const uint32_t header = read(0x3C, uint32_t{});
  const uint16_t section_count = read(header + 6, uint16_t{});
  const size_t sections = header + 24 + read(header + 20, uint16_t{});
  const auto start = reinterpret_cast<uint64_t>(base);
  const uint64_t end = start + ((loaded.ImageSize + kPage - 1) & ~(kPage - 1));
  if (read(0, uint16_t{}) != 0x5A4D || 2 * size_t{section_count} + 1 > kMostPieces) return 0;
  size_t count = 0;
  uint64_t at = start;
  for (size_t index = 0; index <= section_count; ++index) {
    const size_t section = sections + index * 40;
    // After the last section, whatever remains of the image.
    const uint64_t from = index < section_count ? start + read(section + 12, uint32_t{}) : end;
    const uint64_t to =
        index < section_count ? from + ((read(section + 8, uint32_t{}) + kPage - 1) & ~(kPage - 1)) : end;
    if (from < at || to > end || (from % kPage) != 0) return 0;
    if (from > at) pieces[count++] = {at, from, EFI_MEMORY_XP};
    if (to > from)
      pieces[count++] = {from, to, (read(section + 36, uint32_t{}) & kExecutable) ? EFI_MEMORY_RO : EFI_MEMORY_XP};
    at = std::max(at, to);
  }
  return count;
}

// The stock firmware's table leaves out this image, which the board loads after the firmware's boot selection has
// begun: its code lies in an entry that is data, and an operating system that keeps to the table cannot call the
// services. A table put in its place at the boot was found replaced by the firmware's own again once the system ran; so
// it is done as boot services end, when the entry that holds the image is split into the image's pieces, in memory
// allocated beforehand.
std::array<Piece, kMostPieces> pieces{};
size_t piece_count = 0;
// The firmware may install its table only as it boots, so the room is a guess: the stock table has a few dozen entries.
constexpr size_t kSplitTableBytes = 0x4000;
MemoryAttributesTable* split_table = nullptr;

const MemoryAttributesTable* CurrentAttributes() {
  return static_cast<const MemoryAttributesTable*>(FindConfigurationTable(kMemoryAttributesTableGuid));
}

EFI_STATUS PrepareAttributes(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  piece_count = loaded ? PiecesOfImage(*loaded, pieces) : 0;
  if (piece_count == 0) return EFI_LOAD_ERROR;
  void* memory = nullptr;
  RETURN_IF_ERROR(BootServices().AllocatePool(EfiRuntimeServicesData, kSplitTableBytes, &memory));
  split_table = static_cast<MemoryAttributesTable*>(memory);
  return EFI_SUCCESS;
}

// Allocates nothing, as the services that allocate are closed by now.
void SplitAttributes() {
  const MemoryAttributesTable* table = CurrentAttributes();
  if (!table || table == split_table || table->descriptor_size < sizeof(EFI_MEMORY_DESCRIPTOR) ||
      sizeof(*table) + (table->count + piece_count + 1) * table->descriptor_size > kSplitTableBytes)
    return;
  const size_t descriptor_size = table->descriptor_size;
  const auto* entries = reinterpret_cast<const uint8_t*>(table + 1);
  const auto entry = [&](size_t index) {
    EFI_MEMORY_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, entries + index * descriptor_size, sizeof(descriptor));
    return descriptor;
  };
  const uint64_t start = pieces[0].start;
  const uint64_t end = pieces[piece_count - 1].end;
  size_t holder = SIZE_MAX;
  for (size_t index = 0; index < table->count; ++index) {
    const EFI_MEMORY_DESCRIPTOR descriptor = entry(index);
    if (descriptor.PhysicalStart <= start && end <= descriptor.PhysicalStart + descriptor.NumberOfPages * kPage)
      holder = index;
  }
  if (holder == SIZE_MAX) return;  // the table describes the image already
  const EFI_MEMORY_DESCRIPTOR whole = entry(holder);
  const uint64_t whole_end = whole.PhysicalStart + whole.NumberOfPages * kPage;

  *split_table = *table;
  split_table->count = 0;
  auto* out = reinterpret_cast<uint8_t*>(split_table + 1);
  const auto add = [&](EFI_MEMORY_DESCRIPTOR descriptor) {
    std::memset(out, 0, descriptor_size);
    std::memcpy(out, &descriptor, sizeof(descriptor));
    out += descriptor_size;
    ++split_table->count;
  };
  const auto with = [&whole](uint64_t from, uint64_t to, uint64_t attribute) {
    EFI_MEMORY_DESCRIPTOR descriptor = whole;
    descriptor.PhysicalStart = from;
    descriptor.VirtualStart = 0;
    descriptor.NumberOfPages = (to - from) / kPage;
    descriptor.Attribute = attribute;
    return descriptor;
  };
  for (size_t index = 0; index < table->count; ++index) {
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
  IgnoreStatus(BootServices().InstallConfigurationTable(&kMemoryAttributesTableGuid, split_table),
               "an operating system then keeps to the stock table, and cannot call the services");
}

void EFIAPI OnExitBootServices(EFI_EVENT /*event*/, void* /*context*/) {
  boot_services_ended = true;
  SplitAttributes();
}

EFI_STATUS Install(EFI_HANDLE image) {
  RETURN_IF_ERROR(PrepareAttributes(image));
  EFI_EVENT exit_boot_services = nullptr;
  EFI_EVENT virtual_address_change = nullptr;
  EFI_STATUS status = BootServices().CreateEvent(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY, OnExitBootServices, nullptr,
                                                 &exit_boot_services);
  if (!EFI_ERROR(status))
    status = BootServices().CreateEvent(EVT_SIGNAL_VIRTUAL_ADDRESS_CHANGE, TPL_NOTIFY, OnVirtualAddressChange, nullptr,
                                        &virtual_address_change);
  if (EFI_ERROR(status)) {
    // The image is unloaded when it fails, so no event may call it.
    if (exit_boot_services)
      IgnoreStatus(BootServices().CloseEvent(exit_boot_services), "an event of ours can always be closed");
    IgnoreStatus(BootServices().FreePool(split_table), "the pool is ours");
    return status;
  }

  EFI_RUNTIME_SERVICES& table = RuntimeServices();
  stock_get = std::exchange(table.GetVariable, Get);
  stock_next = std::exchange(table.GetNextVariableName, GetNextName);
  stock_set = std::exchange(table.SetVariable, Set);
  table.Hdr.CRC32 = 0;
  uint32_t crc = 0;
  IgnoreStatus(BootServices().CalculateCrc32(&table, table.Hdr.HeaderSize, &crc),
               "the checksum routine fails only on a null table or size");
  table.Hdr.CRC32 = crc;
  return EFI_SUCCESS;
}

}  // namespace
}  // namespace vantrel::board

extern "C" EFI_STATUS EFIAPI VariableDriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  vantrel::InitFirmware(image, system_table);
  const EFI_STATUS status = vantrel::board::Install(image);
  vantrel::Debug("board: variable services: %r", status);
  return status;
}
