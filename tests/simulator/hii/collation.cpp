#include "tests/simulator/hii/collation.h"

#include "platform/text.h"

namespace vantrel::sim {
namespace {

// `set` is what stands between the brackets.
bool IsInSet(char16_t c, TextView set) {
  while (!set.empty()) {
    const size_t last = set.size() >= 3 && set[1] == u'-' ? 2 : 0;
    if (ToUpperAscii(c) >= ToUpperAscii(set[0]) && ToUpperAscii(c) <= ToUpperAscii(set[last])) return true;
    set.remove_prefix(last + 1);
  }
  return false;
}

bool Matches(TextView text, TextView pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern[0] == u'*')
    return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
  if (text.empty()) return false;
  if (pattern[0] == u'[') {
    const size_t end = pattern.find(u']');
    return end != TextView::npos && IsInSet(text[0], pattern.substr(1, end - 1)) &&
           Matches(text.substr(1), pattern.substr(end + 1));
  }
  return (pattern[0] == u'?' || ToUpperAscii(pattern[0]) == ToUpperAscii(text[0])) &&
         Matches(text.substr(1), pattern.substr(1));
}

intptr_t EFIAPI Compare(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t* first, const char16_t* second) {
  for (; *first != 0 && ToUpperAscii(*first) == ToUpperAscii(*second); ++first) ++second;
  return ToUpperAscii(*first) - ToUpperAscii(*second);
}

bool EFIAPI Match(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t* text, const char16_t* pattern) {
  return Matches(text, pattern);
}

template <char16_t (*Convert)(char16_t)>
void EFIAPI ChangeCase(EFI_UNICODE_COLLATION_PROTOCOL*, char16_t* text) {
  for (; *text != 0; ++text) *text = Convert(*text);
}

}  // namespace

EFI_UNICODE_COLLATION_PROTOCOL MakeUnicodeCollation() {
  return {.StriColl = Compare,
          .MetaiMatch = Match,
          .StrLwr = ChangeCase<ToLowerAscii>,
          .StrUpr = ChangeCase<ToUpperAscii>,
          .SupportedLanguages = "en"};
}

}  // namespace vantrel::sim
