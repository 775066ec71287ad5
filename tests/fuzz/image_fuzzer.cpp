// The picture decoders, which read whatever lies on a USB drive.

#include "platform/graphics/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vantrel::Bytes file(data, size);
  const auto logo = vantrel::DecodeLogo(file);
  const auto picture = vantrel::DecodeImage(file);
  if (logo && picture &&
      !vantrel::SameBytes(vantrel::ElementBytes(logo->Samples()), vantrel::ElementBytes(picture->Samples()))) {
    __builtin_trap();
  }
  return 0;
}
