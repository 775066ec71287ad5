// Reading the HII database.
#pragma once

#include <memory>
#include <vector>

#include "platform/buffer.h"
#include "platform/text.h"
#include "platform/uefi/hii_database.h"

namespace vantrel::engine {

// The lists that hold a package of the type; the database has none of them when it is empty.
std::vector<EFI_HII_HANDLE> ListPackageLists(EFI_HII_DATABASE_PROTOCOL& database, HiiPackageType type);
std::vector<EFI_HII_HANDLE> ListAllPackageLists(EFI_HII_DATABASE_PROTOCOL& database);

// A copy of the list's first forms package, with its header; null unless that opens with a form set.
std::shared_ptr<const Buffer> ExportFormsPackage(EFI_HII_DATABASE_PROTOCOL& database, EFI_HII_HANDLE handle);

// The device path of the driver that published the list, as text; empty when it has none.
Text GetPackageListDevicePathText(EFI_HII_DATABASE_PROTOCOL& database, EFI_HII_HANDLE handle);

}  // namespace vantrel::engine
