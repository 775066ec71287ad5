/*
 * Maintains the system table's list of configuration tables and builds the hand-off blocks that
 * are published in it. PowerOn has to come first, because Install writes through system_table_. A
 * new boot mode or capsule rebuilds the whole block list.
 */
#include "tests/simulator/configuration_tables.h"

#include "platform/byte_writer.h"
#include "platform/result.h"

namespace vantrel::sim {
namespace {

constexpr uint32_t kHandOffVersion = 9;

}  // namespace

void ConfigurationTables::PowerOn(EFI_SYSTEM_TABLE& table) {
  system_table_ = &table;
  entries_.clear();
  capsules_.clear();
  // Publishes the first block list, so the table pointer must be set and the old entries and
  // capsules gone by now.
  SetBootMode(BOOT_WITH_FULL_CONFIGURATION);
  ServeTable<&ConfigurationTables::Install>(this, table.BootServices->InstallConfigurationTable,
                                            "InstallConfigurationTable", TPL_NOTIFY);
}

EFI_STATUS ConfigurationTables::Install(const EFI_GUID* guid, void* table) {
  if (!guid) return EFI_INVALID_PARAMETER;
  const EFI_CONFIGURATION_TABLE added{*guid, table};
  // A GUID has one entry at most: installing it again replaces the old one and moves it to the
  // end. Removing one that is absent gives EFI_NOT_FOUND.
  const size_t removed =
      std::erase_if(entries_, [&](const auto& entry) { return entry.VendorGuid == added.VendorGuid; });
  if (table) entries_.push_back(added);
  // The vector may have moved its storage, so the pointer is refreshed along with the count.
  system_table_->ConfigurationTable = entries_.data();
  system_table_->NumberOfTableEntries = entries_.size();
  return table || removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void ConfigurationTables::SetBootMode(EFI_BOOT_MODE mode) {
  boot_mode_ = mode;
  PublishHobs();
}

void ConfigurationTables::AddCapsule(Bytes capsule) {
  capsules_.push_back(ToVector(capsule));
  PublishHobs();
}

void ConfigurationTables::PublishHobs() {
  ByteWriter hobs;
  hobs.Write(EFI_HOB_HANDOFF_INFO_TABLE{
      {EFI_HOB_TYPE_HANDOFF, sizeof(EFI_HOB_HANDOFF_INFO_TABLE)}, kHandOffVersion, boot_mode_});
  // The blocks hold the capsules' addresses, not their bytes. Those must stay in place in
  // capsules_ for as long as the list is in use.
  for (const ByteVector& capsule : capsules_) {
    hobs.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)},
                                    reinterpret_cast<uintptr_t>(capsule.data()),
                                    capsule.size()});
  }
  hobs_ = hobs.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER)}).Take();
  // hobs_ has a new buffer now, and the entry would still point to the old one.
  IgnoreStatus(Install(&EFI_HOB_LIST_GUID, hobs_.data()),
               "a table that cannot be installed is one the machine starts without");
}

}  // namespace vantrel::sim
