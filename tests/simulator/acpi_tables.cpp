/*
 * Simulates the ACPI table protocol: Install keeps a corrected copy of a table under a fresh key,
 * and Find lets a test search the copies by signature.
 */
#include "tests/simulator/acpi_tables.h"

#include <numeric>

#include "platform/byte_reader.h"
#include "tests/simulator/handle_database.h"

namespace vantrel::sim {

void AcpiTables::PowerOn(HandleDatabase& handles) {
  // The key counter runs on, so a key from before the power cycle cannot name a newer table.
  tables_.clear();
  Serve<&AcpiTables::Install>(this, protocol_.InstallAcpiTable, "InstallAcpiTable", TPL_CALLBACK);
  Serve<&AcpiTables::Uninstall>(this, protocol_.UninstallAcpiTable, "UninstallAcpiTable", TPL_CALLBACK);
  handles.Install(nullptr, &protocol_);
}

std::vector<ByteVector> AcpiTables::Find(std::string_view signature) const {
  std::vector<ByteVector> found;
  for (const auto& [key, table] : tables_) {
    if (ByteReader(table).FixedAscii(sizeof(uint32_t)) == signature) found.push_back(table);
  }
  return found;
}

EFI_STATUS AcpiTables::Install(const void* table, size_t size, size_t* key) {
  if (!table || !key) return EFI_INVALID_PARAMETER;
  ByteVector copy = ToVector(BytesAt(table, size));
  ByteReader in(copy);
  if (in.Read<EFI_ACPI_DESCRIPTION_HEADER>().Length != size || !in.Ok()) return EFI_INVALID_PARAMETER;
  // The bytes of a table must sum to 0 modulo 256. With a sum of 5, old checksum included,
  // lowering the checksum by 5 gets there.
  copy[offsetof(EFI_ACPI_DESCRIPTION_HEADER, Checksum)] -= std::accumulate(copy.begin(), copy.end(), uint8_t{0});
  *key = ++last_key_;
  tables_[*key] = std::move(copy);
  return EFI_SUCCESS;
}

}  // namespace vantrel::sim
