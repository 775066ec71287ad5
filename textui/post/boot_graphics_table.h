#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/pool.h"
#include "platform/uefi/acpi_table.h"

namespace vantrel::textui {

// ACPI's Boot Graphics Resource Table, by which an operating system keeps the logo up while it starts.
struct [[gnu::packed]] BGRT {
  static constexpr uint8_t kDisplayed = 0x01;

  EFI_ACPI_DESCRIPTION_HEADER Header;
  uint16_t Version;
  uint8_t Status;
  // 0 is a BMP file.
  uint8_t ImageType;
  uint64_t ImageAddress;
  uint32_t ImageOffsetX;
  uint32_t ImageOffsetY;
};
static_assert(sizeof(BGRT) == 56 && offsetof(BGRT, ImageAddress) == 40);

// Owns the published table and its picture. Failures are silent: a start goes on without the table.
class BootGraphicsTable {
 public:
  BootGraphicsTable() = default;
  BootGraphicsTable(const BootGraphicsTable&) = delete;
  BootGraphicsTable& operator=(const BootGraphicsTable&) = delete;
  ~BootGraphicsTable() { RemoveBootGraphicsTable(); }

  void PublishBootGraphicsTable(const Bitmap& logo, Point origin);
  // For whoever draws over the logo.
  void InvalidateBootGraphicsTable();
  // Before a legacy boot.
  void RemoveBootGraphicsTable();

  // By reference, because the delegate gets their addresses. The table is null while none is published.
  BGRT*& published() { return published_; }
  size_t& key() { return key_; }

 private:
  BGRT table_{};
  BGRT* published_ = nullptr;
  size_t key_ = 0;
  PoolPtr<uint8_t> image_;
};

}  // namespace vantrel::textui
