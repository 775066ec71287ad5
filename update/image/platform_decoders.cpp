#include "update/image/platform_decoders.h"

#include <algorithm>

#include "platform/board_settings.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "platform/uefi/decompress.h"

namespace vantrel::update {

Result<Buffer> PlatformDecoders::Decompress(Bytes data, size_t limit) {
  auto* decoder = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
  if (!decoder) return EFI_NOT_FOUND;
  const auto size = static_cast<uint32_t>(data.size());
  uint32_t output_size = 0;
  uint32_t scratch_size = 0;
  RETURN_IF_ERROR(decoder->GetInfo(decoder, data.data(), size, &output_size, &scratch_size));
  auto output = Buffer::Allocate(output_size, limit);
  auto scratch = Buffer::Allocate(scratch_size);
  if (!output || !scratch) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(
      decoder->Decompress(decoder, data.data(), size, output->data(), output_size, scratch->data(), scratch_size));
  return output;
}

Result<Buffer> PlatformDecoders::Extract(const EFI_GUID& format, Bytes section, size_t limit) {
  // The GUID comes from the image. Without the list it could have the first slot of any protocol called.
  if (std::ranges::count(settings::kSectionFormats, format) == 0) return EFI_UNSUPPORTED;
  auto* extractor = LocateProtocol<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(format);
  if (!extractor) return EFI_NOT_FOUND;
  void* output = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  RETURN_IF_ERROR(extractor->ExtractSection(extractor, section.data(), &output, &size, &authentication));
  const AtScopeExit release([output] {
    IgnoreStatus(BootServices().FreePool(output), "memory that the pool will not take back is lost to it either way");
  });
  if (size > limit) return EFI_OUT_OF_RESOURCES;
  return Buffer::CopyOf(BytesAt(output, size));
}

}  // namespace vantrel::update
