#include "board/image_resources.h"

#include "platform/byte_reader.h"
#include "platform/result.h"

namespace vantrel::board {

ImageResources::ImageResources(Board& board) : volume_(board.volume()) {
  instance_ = this;
  IgnoreStatus(installed_.Install(nullptr, &protocol_),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

EFI_STATUS ImageResources::Open(const EFI_GUID* set) {
  if (*set != GUI_IMAGE_SET_GUID) return EFI_NOT_FOUND;
  if (instance_->open_count_ == 0) {
    auto records = instance_->volume_.Read(*set);
    if (!records) return records.status();
    instance_->records_ = std::move(*records);
  }
  ++instance_->open_count_;
  return EFI_SUCCESS;
}

EFI_STATUS ImageResources::Close(const EFI_GUID* set) {
  if (*set != GUI_IMAGE_SET_GUID || instance_->open_count_ == 0) return EFI_NOT_FOUND;
  if (--instance_->open_count_ == 0) instance_->records_ = {};
  return EFI_SUCCESS;
}

EFI_STATUS ImageResources::Get(const EFI_GUID* set, uint16_t id, const uint8_t** bytes, size_t* size) {
  if (*set != GUI_IMAGE_SET_GUID) return EFI_NOT_FOUND;
  ByteReader in(instance_->records_);
  while (true) {
    const uint16_t record_id = in.U16();
    const Bytes file = in.Take(in.U32());
    if (!in.Ok()) return EFI_NOT_FOUND;
    if (record_id != id) continue;
    *bytes = file.data();
    *size = file.size();
    return EFI_SUCCESS;
  }
}

// Here each frame of an animation is a picture with an id of its own.
EFI_STATUS ImageResources::GetEx(const EFI_GUID* set, uint16_t id, uint32_t /*kind*/, uint32_t /*index*/,
                                 const uint8_t** bytes, size_t* size) {
  return Get(set, id, bytes, size);
}

}  // namespace vantrel::board
