/*
 * Keeps package lists under handles in memory, answers the HII database protocol for them and
 * tells registered watchers when packages come, go or are exported. Publish and Update build the
 * byte form of a list and go through the protocol slots, so a test's packages take the same path
 * as a driver's. Input is split and checked before the stored lists change; AddPackages and
 * RemovePackages then make the change and call Notify package by package. A package is in its list
 * whenever Notify runs for it, and that order must be kept.
 */
#include "tests/simulator/hii/database.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/event.h"
#include "platform/result.h"

namespace vantrel::sim {
namespace {

const EFI_HII_PACKAGE_LIST_HEADER* HeaderOf(const ByteVector& list) {
  return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
}

// A GUID is given for GUID packages and for no others.
bool IsValidQuery(HiiPackageType type, const EFI_GUID* package_guid) {
  return (type == HiiPackageType::kGuid) == (package_guid != nullptr);
}

// The GUID of a GUID package directly follows the package header, so the header is read first to
// step over it. For other types package_guid is null, and one package of the type is enough. With
// kAll even a list without packages matches.
bool Holds(const PackageList& list, HiiPackageType type, const EFI_GUID* package_guid) {
  if (type == HiiPackageType::kAll) return true;
  return std::ranges::any_of(list.Packages(type), [package_guid](const Package& package) {
    ByteReader in(package);
    in.Read<EFI_HII_PACKAGE_HEADER>();
    return package_guid == nullptr || in.Read<EFI_GUID>() == *package_guid;
  });
}

}  // namespace

// Remove is served directly under its public name. The other slots get private handlers, which the
// public methods reach through the protocol.
HiiDatabase::HiiDatabase() : Interface(this) {
  Serve<&HiiDatabase::OnNew>(this, NewPackageList, "NewPackageList", TPL_NOTIFY);
  Serve<&HiiDatabase::Remove>(this, RemovePackageList, "RemovePackageList", TPL_NOTIFY);
  Serve<&HiiDatabase::OnUpdate>(this, UpdatePackageList, "UpdatePackageList", TPL_NOTIFY);
  Serve<&HiiDatabase::OnList>(this, ListPackageLists, "ListPackageLists", TPL_NOTIFY);
  Serve<&HiiDatabase::OnExport>(this, ExportPackageLists, "ExportPackageLists", TPL_NOTIFY);
  Serve<&HiiDatabase::OnRegister>(this, RegisterPackageNotify, "RegisterPackageNotify", TPL_NOTIFY);
  Serve<&HiiDatabase::OnUnregister>(this, UnregisterPackageNotify, "UnregisterPackageNotify", TPL_NOTIFY);
  Serve<&HiiDatabase::OnGetDriver>(this, GetPackageListHandle, "GetPackageListHandle", TPL_NOTIFY);
}

// The temporary byte vector lives until the end of the whole call expression, so the header
// pointer into it stays valid while NewPackageList runs. Storing that pointer in a variable first
// would leave it dangling.
EFI_HII_HANDLE HiiDatabase::Publish(const EFI_GUID& guid, const std::vector<Package>& packages, EFI_HANDLE driver) {
  EFI_HII_HANDLE handle = nullptr;
  IgnoreStatus(NewPackageList(this, HeaderOf(MakePackageList(guid, packages)), driver, &handle),
               "the handle stays null for a list that the database refuses");
  return handle;
}

// The list GUID is left zero because OnUpdate reads the packages and never the GUID; the stored
// list keeps the one it was published with.
EFI_STATUS HiiDatabase::Update(EFI_HII_HANDLE handle, const std::vector<Package>& packages) {
  return UpdatePackageList(this, handle, HeaderOf(MakePackageList({}, packages)));
}

// Callers can reach this without the protocol slot, and it opens its own HostScope. The packages
// are announced and dropped before the list itself goes, so a watcher can still find the list by
// its handle.
EFI_STATUS HiiDatabase::Remove(EFI_HII_HANDLE handle) {
  const HostScope host;
  const PackageList* list = Find(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  RemovePackages(handle, list->Packages());
  lists_.erase(handle);
  return EFI_SUCCESS;
}

// Null for an unknown handle. Map entries do not move, so the pointer holds until that list is
// erased, even when others are added.
PackageList* HiiDatabase::Find(EFI_HII_HANDLE handle) {
  const auto found = lists_.find(handle);
  return found == lists_.end() ? nullptr : &found->second;
}

// Two lists may share a GUID if their drivers differ; the same GUID with the same driver is
// refused. A malformed or duplicate list is turned away before a token is made, so it leaves no
// entry and sends no notification. The caller's handle is written last, after the watchers have
// run.
EFI_STATUS HiiDatabase::OnNew(const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle) {
  if (list == nullptr || handle == nullptr) return EFI_INVALID_PARAMETER;
  const EFI_GUID guid = list->PackageListGuid;
  const auto packages = SplitPackageList(*list);
  const bool duplicate = std::ranges::any_of(
      lists_, [&](const auto& entry) { return entry.second.guid == guid && entry.second.driver == driver; });
  if (!packages || duplicate) return EFI_INVALID_PARAMETER;

  EFI_HII_HANDLE added = NewToken();
  lists_[added] = {.guid = guid, .driver = driver};
  AddPackages(added, *packages, HiiNotifyType::kNewPack);
  *handle = added;
  return EFI_SUCCESS;
}

// Splitting comes before removal, so a malformed update leaves the old packages in place. Types
// that the update does not bring are kept: forms sent to a list of forms and strings replace the
// forms and leave the strings.
EFI_STATUS HiiDatabase::OnUpdate(EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list) {
  if (list == nullptr) return EFI_INVALID_PARAMETER;
  if (Find(handle) == nullptr) return EFI_NOT_FOUND;
  const auto packages = SplitPackageList(*list);
  if (!packages) return EFI_INVALID_PARAMETER;
  RemovePackages(handle, *packages);
  AddPackages(handle, *packages, HiiNotifyType::kAddPack);
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::OnList(HiiPackageType type, const EFI_GUID* package_guid, size_t* size,
                               EFI_HII_HANDLE* handles) {
  if (!IsValidOutput(handles, size) || !IsValidQuery(type, package_guid)) return EFI_INVALID_PARAMETER;
  std::vector<EFI_HII_HANDLE> found;
  for (const auto& [handle, list] : lists_) {
    if (Holds(list, type, package_guid)) found.push_back(handle);
  }
  // No match is told apart from a buffer that is too small: the caller gets EFI_NOT_FOUND and its
  // size is left alone.
  if (found.empty()) return EFI_NOT_FOUND;
  return CopyOut(ElementBytes(found), size, handles);
}

// A null handle exports all lists, one after another, each with its own header and end package.
// The export notifications go out while the sizes are added up, so a call that merely asks for the
// size sends them too.
EFI_STATUS HiiDatabase::OnExport(EFI_HII_HANDLE handle, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer) {
  if (!IsValidOutput(buffer, size)) return EFI_INVALID_PARAMETER;
  // Measured before anything is written, and written straight into the caller's buffer: a caller asks for the size
  // first, and the board's lists are large.
  std::vector<const PackageList*> exported;
  size_t needed = 0;
  for (const auto& [candidate, list] : lists_) {
    if (handle != nullptr && handle != candidate) continue;
    list.ForEachPackage([&, from = candidate](Bytes package) { Notify(from, package, HiiNotifyType::kExportPack); });
    needed += list.ExportedSize();
    exported.push_back(&list);
  }
  if (exported.empty()) return EFI_NOT_FOUND;
  // The caller's room is saved before the size is overwritten with what is needed, which is
  // reported on success as well as on failure.
  const size_t room = *size;
  *size = needed;
  if (room < needed) return EFI_BUFFER_TOO_SMALL;
  MutableBytes rest = MutableBytesAt(buffer, needed);
  for (const PackageList* list : exported) rest = list->ExportTo(rest);
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::OnRegister(HiiPackageType type, const EFI_GUID* package_guid, EFI_HII_DATABASE_NOTIFY notify,
                                   HiiNotifyType notify_type, EFI_HANDLE* registration) {
  if (registration == nullptr || notify == nullptr || !IsValidQuery(type, package_guid)) return EFI_INVALID_PARAMETER;
  *registration = NewToken();
  watchers_[*registration] = {type, notify_type, notify};
  return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::OnUnregister(EFI_HANDLE registration) {
  return watchers_.erase(registration) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS HiiDatabase::OnGetDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  const PackageList* list = Find(handle);
  if (list == nullptr || driver == nullptr) return EFI_INVALID_PARAMETER;
  *driver = list->driver;
  return EFI_SUCCESS;
}

// The list must exist, as at() throws otherwise. Packages are added and announced one at a time,
// so a watcher told of the first does not yet see the second.
void HiiDatabase::AddPackages(EFI_HII_HANDLE handle, const std::vector<Package>& packages, HiiNotifyType notify_type) {
  for (const Package& package : packages) {
    lists_.at(handle).Add(package);
    Notify(handle, package, notify_type);
  }
}

// The packages given serve as examples of their types. If two of them are forms, the first round
// announces and removes all the stored forms and the second finds none, so no package is announced
// twice.
void HiiDatabase::RemovePackages(EFI_HII_HANDLE handle, const std::vector<Package>& of_these_types) {
  for (const Package& example : of_these_types) {
    const HiiPackageType type = TypeOf(example);
    // Packages returns copies, so the loop does not depend on the stored vectors while watchers
    // run.
    for (const Package& package : lists_.at(handle).Packages(type)) Notify(handle, package, HiiNotifyType::kRemovePack);
    lists_.at(handle).Remove(type);
  }
}

void HiiDatabase::Notify(EFI_HII_HANDLE handle, Bytes package, HiiNotifyType notify_type) {
  const HiiPackageType type = TypeOf(package);
  const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data());
  const auto watchers = watchers_;  // A watcher may unregister itself or another.
  for (const auto& [registration, watcher] : watchers) {
    // The copy may still name a watcher that an earlier one has just unregistered, so the live map
    // is asked again before the call. A watcher registered during the loop is not in the copy and
    // first hears of the next package.
    if (watcher.type != type || watcher.notify_type != notify_type || !watchers_.contains(registration)) continue;
    const FirmwareScope firmware;
    const RaisedPriority priority(TPL_NOTIFY);
    IgnoreStatus(watcher.notify(type, nullptr, header, handle, notify_type),
                 "a notification's answer changes nothing for the database");
  }
}

}  // namespace vantrel::sim
