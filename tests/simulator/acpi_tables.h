#pragma once

#include <map>
#include <vector>

#include "platform/uefi/acpi_table.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class HandleDatabase;

// The ACPI table protocol, and the tables that were published through it.
class AcpiTables {
 public:
  void PowerOn(HandleDatabase& handles);

  // The tables with this four-letter signature, oldest first.
  std::vector<ByteVector> Find(std::string_view signature) const;

 private:
  EFI_STATUS Install(const void* table, size_t size, size_t* key);
  EFI_STATUS Uninstall(size_t key) { return tables_.erase(key) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND; }

  Interface<EFI_ACPI_TABLE_PROTOCOL, AcpiTables> protocol_{this};
  std::map<size_t, ByteVector> tables_;
  size_t last_key_ = 0;
};

}  // namespace vantrel::sim
