#include "update/net/addresses.h"

#include <algorithm>

#include "platform/format.h"

namespace vantrel::update {

std::optional<EFI_IPv4_ADDRESS> ParseAddress(TextView text) {
  constexpr size_t kMaxLength = 127;
  constexpr TextView kBlanks = u" \t\r\n";
  if (text.size() > kMaxLength) return std::nullopt;
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  text = text.substr(0, text.find_first_of(kBlanks));

  EFI_IPv4_ADDRESS address{};
  if (std::ranges::count(text, u'.') != sizeof(address) - 1) return std::nullopt;
  for (uint8_t& octet : address.Addr) {
    const TextView digits = text.substr(0, text.find(u'.'));
    const auto value = ParseUnsigned(digits);
    if (!value || *value > UINT8_MAX) return std::nullopt;
    octet = static_cast<uint8_t>(*value);
    text.remove_prefix(std::min(digits.size() + 1, text.size()));
  }
  return address;
}

std::string FormatAddress(EFI_IPv4_ADDRESS address) {
  return FormatAscii("%d.%d.%d.%d", address.Addr[0], address.Addr[1], address.Addr[2], address.Addr[3]);
}

}  // namespace vantrel::update
