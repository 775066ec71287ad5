#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/hii.h"
#include "tests/simulator/hii/string_package.h"

namespace vantrel::sim {

// A whole package, header included.
using Package = ByteVector;

HiiPackageType TypeOf(Bytes package);
Package MakePackage(HiiPackageType type, Bytes body);

// The bytes that NewPackageList takes: a header, the packages and an end package.
ByteVector MakePackageList(const EFI_GUID& guid, const std::vector<Package>& packages);

// The packages of a list without the end package; empty when any of them is malformed.
std::optional<std::vector<Package>> SplitPackageList(const EFI_HII_PACKAGE_LIST_HEADER& list);

// A package list as the database keeps it.
struct PackageList {
  void Add(const Package& package);
  void Remove(HiiPackageType type);
  std::vector<Package> Packages(HiiPackageType type = HiiPackageType::kAll) const;
  // Each package of every type, in the order of Packages, without a copy.
  void ForEachPackage(const std::function<void(Bytes package)>& visit) const;
  // The list as ExportPackageLists writes it, which is what MakePackageList makes of Packages: ExportTo fills the
  // first ExportedSize bytes of the room and returns the rest.
  size_t ExportedSize() const;
  MutableBytes ExportTo(MutableBytes room) const;

  // The highest string id of any language.
  size_t StringCount() const;

  EFI_GUID guid{};
  EFI_HANDLE driver = nullptr;
  std::vector<StringPackage> string_packages;
  std::vector<Package> other_packages;
};

}  // namespace vantrel::sim
