// What a driver may answer to a request, or pass to BrowserCallback. Each byte of the input is one character.
#include "engine/config/config_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  using namespace vantrel::engine;
  constexpr size_t kOffset = 2;
  constexpr size_t kWidth = 12;
  const Text text(data, data + size);

  if (const auto value = ParseBufferResponse(text, kOffset, kWidth)) {
    const auto again = ParseBufferResponse(u"GUID=&NAME=&PATH=&" + BlockResponse(kOffset, *value), kOffset, kWidth);
    if (value->size() > kWidth || !again || !SameBytes(*value, *again)) __builtin_trap();
  }
  for (const size_t variable_size : {size_t{4}, size_t{11}}) {
    const auto value = ParseNameValueResponse(text, u"Name", variable_size);
    if (value && value->size() < variable_size) __builtin_trap();
  }
  static_cast<void>(ParseConfigBlocks(text));
  StripValueElements(text);
  return 0;
}
