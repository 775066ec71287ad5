#include "engine/forms/package_lists.h"

#include <algorithm>

#include "engine/ifr/opcode.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/device_path_to_text.h"

namespace vantrel::engine {
namespace {

Result<Buffer> ExportPackageList(EFI_HII_DATABASE_PROTOCOL& database, EFI_HII_HANDLE handle) {
  // Some databases refuse a null buffer, even when asked for the size only.
  EFI_HII_PACKAGE_LIST_HEADER probe{};
  size_t size = sizeof(probe);
  if (database.ExportPackageLists(&database, handle, &size, &probe) != EFI_BUFFER_TOO_SMALL) return EFI_NOT_FOUND;
  // Not cleared first: the list is large, its strings most of it, and only what the database says it wrote is kept.
  auto list = Buffer::AllocateUncleared(size);
  if (!list) return list;
  auto* header = reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list->data());
  RETURN_IF_ERROR(database.ExportPackageLists(&database, handle, &size, header));
  if (size < list->size()) IgnoreStatus(list->Resize(size), "a buffer shrinks without fail");
  return list;
}

Bytes FindFormsPackage(Bytes list) {
  const size_t length = ByteReader(list).Read<EFI_HII_PACKAGE_LIST_HEADER>().PackageLength;
  ByteReader in(list.first(std::min(length, list.size())), sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  while (!in.AtEnd()) {
    const auto header = ByteReader(in).Read<EFI_HII_PACKAGE_HEADER>();
    if (header.Length() < sizeof(header) || header.Type() == HiiPackageType::kEnd) break;
    const Bytes package = in.Take(header.Length());
    if (header.Type() == HiiPackageType::kForms) return package;
  }
  return {};
}

}  // namespace

std::vector<EFI_HII_HANDLE> ListPackageLists(EFI_HII_DATABASE_PROTOCOL& database, HiiPackageType type) {
  size_t size = 0;
  if (database.ListPackageLists(&database, type, nullptr, &size, nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  std::vector<EFI_HII_HANDLE> handles(size / sizeof(EFI_HII_HANDLE));
  if (EFI_ERROR(database.ListPackageLists(&database, type, nullptr, &size, handles.data()))) return {};
  return handles;
}

std::vector<EFI_HII_HANDLE> ListAllPackageLists(EFI_HII_DATABASE_PROTOCOL& database) {
  return ListPackageLists(database, HiiPackageType::kAll);
}

std::shared_ptr<const Buffer> ExportFormsPackage(EFI_HII_DATABASE_PROTOCOL& database, EFI_HII_HANDLE handle) {
  // A null handle would export the whole database.
  if (!handle) return nullptr;
  const auto list = ExportPackageList(database, handle);
  if (!list) return nullptr;
  const Bytes package = FindFormsPackage(*list);
  if (!Opcode(ByteReader(package, sizeof(EFI_HII_PACKAGE_HEADER)).Rest()).Is(IfrOpcode::kFormSet)) return nullptr;
  auto copy = Buffer::CopyOf(package);
  return copy ? std::make_shared<const Buffer>(std::move(*copy)) : nullptr;
}

Text GetPackageListDevicePathText(EFI_HII_DATABASE_PROTOCOL& database, EFI_HII_HANDLE handle) {
  EFI_HANDLE driver = nullptr;
  if (EFI_ERROR(database.GetPackageListHandle(&database, handle, &driver))) return {};
  const auto* path = HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(driver);
  auto* converter = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  return path && converter ? TakePoolText(converter->ConvertDevicePathToText(path, false, false)) : Text();
}

}  // namespace vantrel::engine
