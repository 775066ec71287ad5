// A firmware image, before anything has vouched for it.
#include "update/image/image_walk.h"

namespace {

using namespace vantrel;

// Both encodings leave the data as it is, so that the fuzzer gets inside them.
struct CopyingDecoders : update::SectionDecoders {
  Result<Buffer> Decompress(Bytes data, size_t limit) override { return Buffer::CopyOf(data); }
  Result<Buffer> Extract(const EFI_GUID& format, Bytes section, size_t limit) override {
    constexpr size_t kHeaderSize = 24;
    return Buffer::CopyOf(section.subspan(kHeaderSize));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CopyingDecoders decoders;
  (void)update::FindImageSection({data, size}, EFI_GUID{}, update::kPe32Section, decoders, kMiB);
  return 0;
}
