#include "board/qemu/variable_overlay.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace vantrel::board {
namespace {

// tests/machine/variable_store.py knows this GUID and the names that are stored.
constexpr EFI_GUID kOverlayGuid = MakeGuid("6C0D3F5A-91B7-4E28-8A43-D27E5B19C604");
constexpr TextView kOverlaidNames[] = {u"PlatformLangCodes", u"OsIndicationsSupported", u"BootOptionSupport",
                                       u"PlatformLang", u"Timeout"};

constexpr EFI_GUID kExitBootServicesGroup = MakeGuid("27ABF055-B1B8-4C26-8048-748F37BAA2DF");

bool IsOverlaid(const char16_t* name, const EFI_GUID* guid) {
  return guid && *guid == EFI_GLOBAL_VARIABLE && std::ranges::count(kOverlaidNames, ViewOf(name)) != 0;
}

const EFI_GUID* StoredGuid(const char16_t* name, const EFI_GUID* guid) {
  return IsOverlaid(name, guid) ? &kOverlayGuid : guid;
}

void SetVariableServices(const EFI_RUNTIME_SERVICES& source) {
  EFI_RUNTIME_SERVICES& table = RuntimeServices();
  table.GetVariable = source.GetVariable;
  table.GetNextVariableName = source.GetNextVariableName;
  table.SetVariable = source.SetVariable;
  table.Hdr.CRC32 = 0;
  uint32_t crc = 0;
  BootServices().CalculateCrc32(&table, table.Hdr.HeaderSize, &crc);
  table.Hdr.CRC32 = crc;
}

}  // namespace

VariableOverlay::VariableOverlay() : stock_(RuntimeServices()) {
  instance_ = this;
  SetVariableServices({.GetVariable = Get, .GetNextVariableName = GetNextName, .SetVariable = Set});
  // The board's code is in memory that the operating system takes for itself.
  exit_boot_services_.Create([this] { SetVariableServices(stock_); }, TPL_CALLBACK, &kExitBootServicesGroup);
}

EFI_STATUS VariableOverlay::Get(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                                void* data) {
  return instance_->stock_.GetVariable(name, StoredGuid(name, guid), attributes, size, data);
}

EFI_STATUS VariableOverlay::Set(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                                const void* data) {
  return instance_->stock_.SetVariable(name, StoredGuid(name, guid), attributes, size, data);
}

EFI_STATUS VariableOverlay::GetNextName(size_t* name_size, char16_t* name, EFI_GUID* guid) {
  if (!name_size || !name || !guid) return EFI_INVALID_PARAMETER;
  // The walk passes over the stock variables in a buffer of its own: a caller whose buffer is too small for the next
  // name must keep its place.
  Text cursor(name);
  EFI_GUID cursor_guid = *StoredGuid(name, guid);
  EFI_STATUS status = EFI_SUCCESS;
  do {
    size_t size = (cursor.size() + 1) * sizeof(char16_t);
    status = instance_->stock_.GetNextVariableName(&size, cursor.data(), &cursor_guid);
    if (status == EFI_BUFFER_TOO_SMALL) cursor.resize(size / sizeof(char16_t));
  } while (status == EFI_BUFFER_TOO_SMALL || (status == EFI_SUCCESS && IsOverlaid(cursor.c_str(), &cursor_guid)));
  if (EFI_ERROR(status)) return status;

  const TextView next(cursor.c_str());
  const size_t room = std::exchange(*name_size, (next.size() + 1) * sizeof(char16_t));
  if (room < *name_size) return EFI_BUFFER_TOO_SMALL;
  CopyText({name, next.size() + 1}, next);
  *guid = cursor_guid == kOverlayGuid ? EFI_GLOBAL_VARIABLE : cursor_guid;
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
