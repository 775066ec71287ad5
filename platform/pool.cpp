#include "platform/pool.h"

namespace vantrel {

Text TakePoolText(char16_t* text) {
  const PoolPtr<char16_t> owner(text);
  return Text(ViewOf(text));
}

void* CopyToPool(Bytes bytes, EFI_MEMORY_TYPE type) {
  void* copy = nullptr;
  if (EFI_ERROR(BootServices().AllocatePool(type, bytes.size(), &copy))) return nullptr;
  CopyBytes(MutableBytesAt(copy, bytes.size()), bytes);
  return copy;
}

char16_t* CopyTextToPool(const Text& text) {
  return static_cast<char16_t*>(CopyToPool(BytesAt(text.c_str(), (text.size() + 1) * sizeof(char16_t))));
}

}  // namespace vantrel
