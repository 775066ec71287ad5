// A firmware image, before anything has vouched for it, opened through the platform's decoders as an update opens it.
#include "platform/adapters/crc32.h"
#include "platform/adapters/lzma_decoder.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/decompress.h"
#include "tests/simulator/machine.h"
#include "update/image/image_walk.h"
#include "update/image/platform_decoders.h"

namespace vantrel {
namespace {

constexpr size_t kLargestOutput = 16 * kMiB;
constexpr size_t kGuidHeader = 24;  // the section's own header, the format, the data's offset and the attributes
constexpr uint32_t kSizeInNextWord = 0xFFFFFF;

// As the platform reads a GUID-defined section: by its own header, which the walk has kept within its file.
Bytes SectionAt(const void* section) {
  ByteReader in(BytesAt(section, 8));
  size_t size = in.U16() | (in.U8() << 16);
  in.Skip(1);  // type
  if (size == kSizeInNextWord) size = in.U32();
  return BytesAt(section, size);
}

Bytes PayloadOf(Bytes section) {
  ByteReader in(section, 4 + sizeof(EFI_GUID));
  const size_t offset = in.U16();
  return offset <= section.size() ? section.subspan(offset) : Bytes();
}

EFI_STATUS HandOut(Result<Buffer> output, void** data, size_t* size) {
  if (!output) return output.status();
  if (EFI_ERROR(BootServices().AllocatePool(EfiBootServicesData, std::max<size_t>(output->size(), 1), data))) {
    return EFI_OUT_OF_RESOURCES;
  }
  CopyBytes(MutableBytesAt(*data, output->size()), *output);
  *size = output->size();
  return EFI_SUCCESS;
}

// Both LZMA formats decode with the driver's own LZMA decoder; the x86 filter's conversion of call targets is left out,
// since it changes no sizes.
EFI_STATUS EFIAPI ExtractLzma(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section, void** data, size_t* size,
                              uint32_t* authentication) {
  *authentication = 0;
  return HandOut(DecompressLzma(PayloadOf(SectionAt(section)), kLargestOutput), data, size);
}

EFI_STATUS EFIAPI ExtractCrc32(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section, void** data, size_t* size,
                               uint32_t* authentication) {
  *authentication = 0;
  const Bytes whole = SectionAt(section);
  if (whole.size() < kGuidHeader + sizeof(uint32_t)) return EFI_INVALID_PARAMETER;
  const Bytes payload = PayloadOf(whole);
  if (Crc32(payload) != ByteReader(whole, kGuidHeader).U32()) return EFI_CRC_ERROR;
  return HandOut(Buffer::CopyOf(payload), data, size);
}

struct Platform {
  Platform() {
    IgnoreStatus(crc.Install(nullptr, settings::kSectionFormats[0], &crc_table),
                 "the fuzzer looks only for faults in the walk");
    IgnoreStatus(lzma.Install(nullptr, settings::kSectionFormats[1], &lzma_table),
                 "the fuzzer looks only for faults in the walk");
    IgnoreStatus(lzma_x86.Install(nullptr, settings::kSectionFormats[2], &lzma_table),
                 "the fuzzer looks only for faults in the walk");
  }

  sim::Machine machine;
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL crc_table{ExtractCrc32};
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL lzma_table{ExtractLzma};
  InstalledProtocol crc;
  InstalledProtocol lzma;
  InstalledProtocol lzma_x86;
};

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  static auto* platform = new Platform;  // for the whole run: the machine checks for leaks as it goes
  (void)platform;
  update::PlatformDecoders decoders;
  (void)update::FindImageSection({data, size}, EFI_GUID{}, update::kPe32Section, decoders, kMiB);
  return 0;
}
