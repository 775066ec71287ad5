#pragma once

#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel {

// One argument of Format. It knows its own type, so a pattern from a string package or another driver can at worst
// print the wrong thing.
struct FormatArgument {
  struct Number {
    uint64_t bits;
    bool negative;
    uint8_t size;
  };

  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FormatArgument(T number)
      : value(Number{static_cast<uint64_t>(number), number < T{}, sizeof(T)}) {}
  FormatArgument(const char16_t* text) : value(ViewOf(text)) {}
  FormatArgument(TextView text) : value(text) {}
  FormatArgument(const Text& text) : value(TextView(text)) {}
  FormatArgument(const char* ascii) : value(std::string_view(ascii ? ascii : "")) {}
  FormatArgument(std::string_view ascii) : value(ascii) {}
  FormatArgument(const std::string& ascii) : value(std::string_view(ascii)) {}
  FormatArgument(const EFI_GUID& guid) : value(guid) {}

  std::variant<Number, TextView, std::string_view, EFI_GUID> value;
};

Text FormatList(TextView pattern, std::span<const FormatArgument> arguments);

// Firmware's printf: %d %u decimal, %x %X hexadecimal, %c a character, %s %a a text of either width, %g a GUID, %r a
// status, %% itself. Flags "-" and "0", a width and, for texts, a ".precision" go between; "l" is accepted and not
// needed. A conversion that is unknown, or has no argument of its kind, stays as it stands.
template <typename... Arguments>
Text Format(TextView pattern, const Arguments&... arguments) {
  const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
  return FormatList(pattern, {list.begin(), list.size()});
}

template <typename... Arguments>
std::string FormatAscii(std::string_view pattern, const Arguments&... arguments) {
  return Narrow(Format(Widen(pattern), arguments...));
}

}  // namespace vantrel
