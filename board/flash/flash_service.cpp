#include "board/flash/flash_service.h"

#include "board/flash/flash_part.h"
#include "board/signing_key.h"
#include "platform/adapters/signature.h"
#include "platform/byte_reader.h"
#include "platform/result.h"
#include "platform/uefi/loaded_image.h"

namespace vantrel::board {
namespace {

constexpr size_t kRefused = 1;

// An image ends with four fields of text and the signature of all that precedes it.
constexpr size_t kFieldSize = 32;
constexpr size_t kSignatureSize = 256;
constexpr size_t kTrailerSize = 4 * kFieldSize + kSignatureSize;

Bytes ImageIn(const void* file) {
  const auto header = ByteReader(BytesAt(file, sizeof(FW_UPDATE_HEADER))).Read<FW_UPDATE_HEADER>();
  const size_t offset = EFI_GUID(header.Guid) == FW_UPDATE_HEADER::kGuid ? header.ImageOffset : 0;
  return BytesAt(static_cast<const uint8_t*>(file) + offset, settings::kFlashPartSize);
}

}  // namespace

FlashService::FlashService() : model_(settings::kBoardModel) {
  info_.Model = model_.c_str();
  IgnoreStatus(installed_.Install(nullptr, &protocol_),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

EFI_STATUS FlashService::StartDriver(EFI_HANDLE image) {
  auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  if (!loaded) return EFI_NOT_FOUND;
  loaded->Unload = Unload;
  instance_ = new FlashService;
  return EFI_SUCCESS;
}

EFI_STATUS FlashService::Unload(EFI_HANDLE image) {
  delete instance_;
  return EFI_SUCCESS;
}

size_t FlashService::Check(const void* file, Callback progress, size_t mode, FLASH_UPDATE_PROTOCOL* self) {
  return instance_->Accept(ImageIn(file)) ? 0 : kRefused;
}

size_t FlashService::Flash(const void* file, Callback progress, size_t mode) {
  instance_->info_.Error = instance_->Write(ImageIn(file), progress);
  return instance_->info_.Error ? kRefused : 0;
}

bool FlashService::Accept(Bytes image) {
  if (options_ != FLASH_UPDATE_PROTOCOL::kOptions) return false;
  const Bytes content = image.first(image.size() - kSignatureSize);
  if (EFI_ERROR(VerifySignature(kSigningKey, content, image.last(kSignatureSize)))) return false;
  ByteReader trailer(image.last(kTrailerSize));
  if (trailer.FixedAscii(kFieldSize) != model_) return false;

  info_.MajorVersion = (major_version_ = trailer.FixedAscii(kFieldSize)).c_str();
  info_.MinorVersion = (minor_version_ = trailer.FixedAscii(kFieldSize)).c_str();
  info_.Date = (date_ = trailer.FixedAscii(kFieldSize)).c_str();
  remaining_ = FLASH_PART_PROTOCOL::kBlocks;
  return true;
}

const char* FlashService::Write(Bytes image, Callback progress) {
  if (!Accept(image)) return "The image is not signed for this board.";
  auto* part = LocateProtocol<FLASH_PART_PROTOCOL>();
  if (!part) return "The flash part does not answer.";
  for (uint32_t block = 0; block < FLASH_PART_PROTOCOL::kBlocks; ++block) {
    const Bytes data = image.subspan(block * FLASH_PART_PROTOCOL::kBlockSize);
    if (EFI_ERROR(part->WriteBlock(part, block, data.data()))) return "A block could not be written.";
    --remaining_;
    progress();
  }
  return nullptr;
}

}  // namespace vantrel::board
