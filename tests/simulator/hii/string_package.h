#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"
#include "platform/uefi/hii.h"

namespace vantrel::sim {

// The strings of one package list in one language.
struct StringPackage {
  // Empty when the package is malformed.
  static std::optional<StringPackage> Parse(Bytes package);
  // Kept from one call to the next, as a database keeps its packages whole: whoever changes the strings calls Changed.
  const ByteVector& Serialize() const&;
  ByteVector Serialize() && { return Serialize(); }
  void Changed() { serialized.reset(); }

  bool Speaks(std::string_view code) const;
  // Null for an id that this language skips or does not reach.
  const Text* Find(EFI_STRING_ID id) const;

  std::string language;
  std::vector<std::optional<Text>> strings;  // The string with id 1 comes first.
  mutable std::optional<ByteVector> serialized;
};

}  // namespace vantrel::sim
