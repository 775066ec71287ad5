/*
 * Converts between package lists as bytes and as the database's PackageList. MakePackageList and
 * ExportTo write the same layout, a list header, the packages and an end package, and
 * SplitPackageList checks and takes it apart. String packages are held parsed and the others as
 * raw bytes, so strings are serialized again whenever packages are read out.
 */
#include "tests/simulator/hii/package_list.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::sim {

HiiPackageType TypeOf(Bytes package) { return ByteReader(package).Read<EFI_HII_PACKAGE_HEADER>().Type(); }

// The stored length includes the four-byte header, so a body of one byte gives 5.
Package MakePackage(HiiPackageType type, Bytes body) {
  const auto header = EFI_HII_PACKAGE_HEADER::Make(type, sizeof(EFI_HII_PACKAGE_HEADER) + body.size());
  return ByteWriter().Write(header).Append(body).Take();
}

ByteVector MakePackageList(const EFI_GUID& guid, const std::vector<Package>& packages) {
  ByteWriter body;
  for (const Package& package : packages) body.Append(package);
  body.Append(MakePackage(HiiPackageType::kEnd, {}));
  return ByteWriter().Guid(guid).U32(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + body.size()).Append(body.bytes()).Take();
}

// PackageLength bytes must be readable from the header on. Whatever follows the end package is
// ignored.
std::optional<std::vector<Package>> SplitPackageList(const EFI_HII_PACKAGE_LIST_HEADER& list) {
  if (list.PackageLength < sizeof(list)) return std::nullopt;
  Bytes rest = BytesAt(&list, list.PackageLength).subspan(sizeof(list));
  std::vector<Package> packages;
  for (;;) {
    const auto header = ByteReader(rest).Read<EFI_HII_PACKAGE_HEADER>();
    // A length below the header's own would never move the loop forward, and one beyond the rest
    // would run out of the list. A list that lacks its end package also stops here, as nothing
    // remains to hold another.
    if (header.Length() < sizeof(header) || header.Length() > rest.size()) return std::nullopt;
    if (header.Type() == HiiPackageType::kEnd) return packages;
    const Bytes package = rest.first(header.Length());
    // Parsed here just to refuse the whole list early, since Add drops a string package that does
    // not parse without telling anyone.
    if (header.Type() == HiiPackageType::kStrings && !StringPackage::Parse(package)) return std::nullopt;
    packages.emplace_back(package.begin(), package.end());
    rest = rest.subspan(package.size());
  }
}

void PackageList::Add(const Package& package) {
  if (TypeOf(package) != HiiPackageType::kStrings) {
    other_packages.push_back(package);
  } else if (auto strings = StringPackage::Parse(package)) {
    // A database keeps what it is given, ready to be exported again.
    strings->Serialize();
    string_packages.push_back(std::move(*strings));
  }
}

// Unlike in Packages, kAll is no wildcard here.
void PackageList::Remove(HiiPackageType type) {
  if (type == HiiPackageType::kStrings) string_packages.clear();
  std::erase_if(other_packages, [type](const Package& package) { return TypeOf(package) == type; });
}

// String packages come last, whatever the order of adding: strings added before forms are returned
// after them.
std::vector<Package> PackageList::Packages(HiiPackageType type) const {
  const bool all = type == HiiPackageType::kAll;
  std::vector<Package> packages;
  for (const Package& package : other_packages) {
    if (all || TypeOf(package) == type) packages.push_back(package);
  }
  if (all || type == HiiPackageType::kStrings) {
    for (const StringPackage& strings : string_packages) packages.push_back(strings.Serialize());
  }
  return packages;
}

void PackageList::ForEachPackage(const std::function<void(Bytes package)>& visit) const {
  for (const Package& package : other_packages) visit(package);
  for (const StringPackage& strings : string_packages) visit(strings.Serialize());
}

// Must count what ExportTo writes. A list without packages takes 24 bytes, 20 for the list header
// and 4 for the end package.
size_t PackageList::ExportedSize() const {
  size_t size = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + sizeof(EFI_HII_PACKAGE_HEADER);
  ForEachPackage([&size](Bytes package) { size += package.size(); });
  return size;
}

MutableBytes PackageList::ExportTo(MutableBytes room) const {
  // The room must hold ExportedSize bytes. It is captured by reference, so it keeps advancing even
  // though ForEachPackage receives a copy of this lambda.
  const auto put = [&room](Bytes bytes) { room = room.subspan(CopyBytes(room, bytes)); };
  const EFI_HII_PACKAGE_LIST_HEADER header{guid, static_cast<uint32_t>(ExportedSize())};
  put(BytesOf(header));
  ForEachPackage(put);
  put(BytesOf(EFI_HII_PACKAGE_HEADER::Make(HiiPackageType::kEnd, sizeof(EFI_HII_PACKAGE_HEADER))));
  return room;
}

// Languages share their ids, so this is the largest count and not the sum: 2 and 3 strings give 3.
// Ids without a string count too.
size_t PackageList::StringCount() const {
  size_t count = 0;
  for (const StringPackage& package : string_packages) count = std::max(count, package.strings.size());
  return count;
}

}  // namespace vantrel::sim
