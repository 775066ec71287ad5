#include "platform/buffer.h"

#include <new>

namespace vantrel {

Result<Buffer> Buffer::Allocate(uint64_t size, size_t limit) {
  Buffer buffer;
  RETURN_IF_ERROR(buffer.Resize(size, limit));
  return buffer;
}

Result<Buffer> Buffer::AllocateUncleared(uint64_t size, size_t limit) {
  if (size > limit) return EFI_OUT_OF_RESOURCES;
  Buffer buffer;
  if (size == 0) return buffer;
  buffer.data_.reset(new (std::nothrow) uint8_t[size]);
  if (!buffer.data_) return EFI_OUT_OF_RESOURCES;
  buffer.size_ = size;
  return buffer;
}

Result<Buffer> Buffer::CopyOf(Bytes bytes) {
  auto buffer = AllocateUncleared(bytes.size(), bytes.size());
  if (buffer) CopyBytes(*buffer, bytes);
  return buffer;
}

EFI_STATUS Buffer::Resize(uint64_t size, size_t limit) {
  if (size > size_) {
    if (size > limit) return EFI_OUT_OF_RESOURCES;
    std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[size]());
    if (!grown) return EFI_OUT_OF_RESOURCES;
    CopyBytes({grown.get(), size}, bytes());
    data_ = std::move(grown);
  }
  size_ = size;
  return EFI_SUCCESS;
}

}  // namespace vantrel
