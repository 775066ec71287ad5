#include "board/qemu/variable_driver/overlaid_variables.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/text.h"

namespace vantrel::board {
namespace {

// tests/machine/variable_store.py knows this GUID and the names that are stored.
constexpr EFI_GUID kOverlayGuid = MakeGuid("6C0D3F5A-91B7-4E28-8A43-D27E5B19C604");
// The first three are written by the board and the driver alone; a real board refuses them to an operating system.
constexpr TextView kOverlaidNames[] = {u"PlatformLangCodes", u"OsIndicationsSupported", u"BootOptionSupport",
                                       u"PlatformLang", u"Timeout"};
constexpr size_t kReadOnlyCount = 3;

// Where a walk over the names passes over the stock copies. A longer name is never one of the overlaid ones.
constexpr size_t kCursorLength = 512;

// Runtime services are not reentrant, so one of these serves every call.
struct Overlay {
  decltype(EFI_RUNTIME_SERVICES::GetVariable) stock_get = nullptr;
  decltype(EFI_RUNTIME_SERVICES::GetNextVariableName) stock_next = nullptr;
  decltype(EFI_RUNTIME_SERVICES::SetVariable) stock_set = nullptr;
  bool read_only_refused = false;
  char16_t cursor[kCursorLength] = {};
};
Overlay overlay;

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
  return overlay.stock_get(name, StoredGuid(name, guid), attributes, size, data);
}

EFI_STATUS EFIAPI Set(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size, const void* data) {
  if (overlay.read_only_refused && IsOverlaid(name, guid, std::span(kOverlaidNames).first(kReadOnlyCount)))
    return EFI_WRITE_PROTECTED;
  return overlay.stock_set(name, StoredGuid(name, guid), attributes, size, data);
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
    const EFI_STATUS status = overlay.stock_next(name_size, name, &place);
    if (status != EFI_SUCCESS || !IsOverlaid(name, &place)) {
      if (status == EFI_SUCCESS) *guid = ShownGuid(place);
      return status;
    }
  }
  std::copy_n(name, LengthWithin(name, kCursorLength) + 1, overlay.cursor);

  while (true) {
    size_t size = kCursorLength * sizeof(char16_t);
    const EFI_STATUS status = overlay.stock_next(&size, overlay.cursor, &place);
    if (status == EFI_BUFFER_TOO_SMALL && size <= room) {
      // A name longer than the cursor: the caller's buffer takes it.
      std::copy_n(overlay.cursor, LengthWithin(overlay.cursor, kCursorLength) + 1, name);
      *name_size = room;
      const EFI_STATUS last = overlay.stock_next(name_size, name, &place);
      if (last == EFI_SUCCESS) *guid = ShownGuid(place);
      return last;
    }
    if (status == EFI_BUFFER_TOO_SMALL) *name_size = size;
    if (status != EFI_SUCCESS) return status;
    if (IsOverlaid(overlay.cursor, &place)) continue;

    const size_t needed = (LengthWithin(overlay.cursor, kCursorLength) + 1) * sizeof(char16_t);
    *name_size = needed;
    if (room < needed) return EFI_BUFFER_TOO_SMALL;
    std::copy_n(overlay.cursor, needed / sizeof(char16_t), name);
    *guid = ShownGuid(place);
    return EFI_SUCCESS;
  }
}

}  // namespace

void WrapVariableServices(EFI_RUNTIME_SERVICES& table) {
  overlay.stock_get = std::exchange(table.GetVariable, Get);
  overlay.stock_next = std::exchange(table.GetNextVariableName, GetNextName);
  overlay.stock_set = std::exchange(table.SetVariable, Set);
}

void RefuseReadOnlyVariables() { overlay.read_only_refused = true; }

void ConvertVariableServices(decltype(EFI_RUNTIME_SERVICES::ConvertPointer) convert) {
  for (void** pointer : {reinterpret_cast<void**>(&overlay.stock_get), reinterpret_cast<void**>(&overlay.stock_next),
                         reinterpret_cast<void**>(&overlay.stock_set)})
    IgnoreStatus(convert(0, pointer), "the stock services lie in runtime memory, which the map holds");
}

}  // namespace vantrel::board
