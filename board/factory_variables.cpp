#include "board/factory_variables.h"

#include "board/volume_files.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kFirstLanguage[] = "en-US";

// The images come from the volume at each start, so they follow a firmware update and take no room in the flash part.
constexpr EFI_GUID kDefaultImagesGuid = MakeGuid("4599D26F-1A11-49B8-B91F-858745CFF824");
constexpr Variable kStdDefaults{u"StdDefaults", kDefaultImagesGuid, kVolatile};
constexpr Variable kMfgDefaults{u"MfgDefaults", kDefaultImagesGuid, kVolatile};

// A record as the forms compiler writes it: no newer versions, an ASCII name, and the GUID in the table at the end.
struct [[gnu::packed]] DefaultRecord {
  static constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"

  uint32_t signature;
  uint16_t size;
  uint8_t next_and_flags[4];
  uint8_t guid_index;
};
static_assert(sizeof(DefaultRecord) == 11);

void WriteVariablesOf(Bytes image) {
  ByteReader in(image);
  for (auto record = in.Read<DefaultRecord>(); record.signature == DefaultRecord::kSignature;
       record = in.Read<DefaultRecord>()) {
    ByteReader body(in.Take(record.size - sizeof(record)));
    const Text name = Widen(body.TerminatedAscii());
    ByteReader table(image, image.size() - (record.guid_index + 1) * sizeof(EFI_GUID));
    const EFI_GUID guid = table.Guid();
    if (body.Ok() && table.Ok()) WriteIfMissing({name.c_str(), guid}, body.Rest());
  }
}

}  // namespace

void WriteIfMissing(const Variable& variable, Bytes value) {
  if (variable.Exists()) return;
  if (const EFI_STATUS status = variable.Write(value); EFI_ERROR(status)) {
    Debug("board: write %s: %r", variable.name, status);
  }
}

void WriteFactoryVariables(const FirmwareVolume& volume) {
  WriteIfMissing({u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, kVolatileRuntime}, BytesOf(kLanguages));
  WriteIfMissing({u"PlatformLang", EFI_GLOBAL_VARIABLE}, BytesOf(kFirstLanguage));
  if (const auto image = volume.Read(kManufacturingDefaultsFile)) WriteIfMissing(kMfgDefaults, *image);
  if (const auto image = volume.Read(kStandardDefaultsFile)) {
    WriteIfMissing(kStdDefaults, *image);
    WriteVariablesOf(*image);
  }
}

}  // namespace vantrel::board
