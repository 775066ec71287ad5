#include "textui/post/boot_graphics_table.h"

#include <algorithm>
#include <numeric>

#include "platform/board_settings.h"
#include "platform/graphics/bmp_encoder.h"
#include "platform/protocol.h"

namespace vantrel::textui {
namespace {

// Room for a driver that puts a larger picture in place of ours.
constexpr size_t kLeastImageAllocation = 4 * kMiB;

PoolPtr<uint8_t> CaptureLogoAsBmp(const Bitmap& logo) {
  const size_t size = std::max(EncodedBmpSize(logo.GetSize()), kLeastImageAllocation);
  void* memory = nullptr;
  if (EFI_ERROR(BootServices().AllocatePool(EfiBootServicesData, size, &memory))) return nullptr;
  const MutableBytes file = MutableBytesAt(memory, size);
  std::ranges::fill(file, 0);
  EncodeBmp(logo, file);
  return PoolPtr<uint8_t>(file.data());
}

void SetChecksum(BGRT& table) {
  table.Header.Checksum = 0;
  const Bytes bytes = BytesOf(table);
  table.Header.Checksum = static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

uint64_t Identifier(std::string_view letters) { return LoadLittleEndian(ElementBytes(letters)); }

BGRT BuildBootGraphicsTable(const uint8_t* image, Point origin) {
  BGRT table = {
      .Header = {.Signature = static_cast<uint32_t>(Identifier("BGRT")),
                 .Length = sizeof(BGRT),
                 .Revision = 1,
                 .OemTableId = Identifier(settings::kAcpiOemTableId),
                 .OemRevision = settings::kAcpiOemRevision,
                 .CreatorId = static_cast<uint32_t>(Identifier(settings::kAcpiCreatorId)),
                 .CreatorRevision = settings::kAcpiCreatorRevision},
      .Version = 1,
      .Status = BGRT::kDisplayed,
      .ImageAddress = reinterpret_cast<uintptr_t>(image),
      .ImageOffsetX = static_cast<uint32_t>(origin.x),
      .ImageOffsetY = static_cast<uint32_t>(origin.y),
  };
  CopyBytes(MutableBytesOf(table.Header.OemId), ElementBytes(settings::kAcpiOemId));
  SetChecksum(table);
  return table;
}

}  // namespace

void BootGraphicsTable::PublishBootGraphicsTable(const Bitmap& logo, Point origin) {
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || logo.IsEmpty()) return;
  auto image = CaptureLogoAsBmp(logo);
  if (!image) return;
  const BGRT table = BuildBootGraphicsTable(image.get(), origin);
  size_t key = 0;
  if (EFI_ERROR(acpi->InstallAcpiTable(acpi, &table, sizeof(table), &key))) return;

  RemoveBootGraphicsTable();
  table_ = table;
  published_ = &table_;
  key_ = key;
  image_ = std::move(image);
}

void BootGraphicsTable::InvalidateBootGraphicsTable() {
  if (!published_) return;
  published_->Status &= ~BGRT::kDisplayed;
  SetChecksum(*published_);

  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, key_))) return;
  key_ = 0;
  if (EFI_ERROR(acpi->InstallAcpiTable(acpi, published_, sizeof(BGRT), &key_))) {
    published_ = nullptr;
    image_.reset();
  }
}

void BootGraphicsTable::RemoveBootGraphicsTable() {
  if (!published_) return;
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, key_))) return;
  published_ = nullptr;
  key_ = 0;
  image_.reset();
}

}  // namespace vantrel::textui
