#include "board/console/text_font.h"

#include "board/volume_files.h"
#include "platform/debug.h"
#include "platform/protocol.h"
#include "platform/uefi/hii_database.h"

namespace vantrel::board {

void PublishTextFont(const FirmwareVolume& volume) {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  const auto font = volume.Read(kTextFontFile);
  if (!database || !font) return;
  const auto* list = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(font->data());
  EFI_HII_HANDLE handle = nullptr;
  const EFI_STATUS status = database->NewPackageList(database, list, nullptr, &handle);
  if (EFI_ERROR(status)) Debug("board: publish text font: %r", status);
}

}  // namespace vantrel::board
