// An image of a variable store, in which the firmware build leaves its defaults.
#pragma once

#include <optional>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"
#include "platform/uefi/base.h"

// Followed by the GUID or its index, the name, the data and the extended header. The table of GUIDs grows downward
// from the end of the image.
struct [[gnu::packed]] NVAR_RECORD {
  static constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
  static constexpr uint32_t kNoNext = 0xFFFFFF;

  enum Flag : uint8_t {
    kAsciiName = 0x02,
    kInlineGuid = 0x04,
    // A newer version of another record, without GUID and name.
    kDataOnly = 0x08,
    kExtendedHeader = 0x10,
    kValid = 0x80,
  };

  uint32_t Signature;
  uint16_t Size;
  // From this record to the one with the variable's newer data.
  uint8_t Next[3];
  uint8_t Flags;
};
static_assert(sizeof(NVAR_RECORD) == 10);

namespace vantrel::engine {

// Nothing in the image is trusted: a record that does not hold supplies nothing. The image must outlive this object.
class NvarStore {
 public:
  explicit NvarStore(Bytes image);

  // The variable's newest data, within the image.
  std::optional<Bytes> GetNvarVariable(TextView name, const EFI_GUID& guid) const;

 private:
  struct Entry {
    Text name;
    EFI_GUID guid;
    size_t offset;
  };

  Bytes image_;
  std::vector<Entry> entries_;
};

}  // namespace vantrel::engine
