// A response, in pieces of the size that the first byte gives; then its body as the index, and the requests that
// follow.
#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/download_index.h"
#include "update/net/http_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  using namespace vantrel::update;
  ByteReader in({data, size});
  const size_t piece = in.U8() + 1;
  HttpResponse response(64 * kKiB);
  while (!in.AtEnd() && !response.complete()) {
    if (EFI_ERROR(response.Add(in.Take(std::min(piece, in.Remaining()))))) return 0;
  }
  const Buffer body = response.TakeBody();
  for (const IndexEntry& entry : ParseDownloadIndex(body).value_or({})) {
    const auto request = BuildHttpRequest("host", entry.Path());
    if (request && (std::ranges::count(*request, '\n') != 5 || std::ranges::count(*request, ' ') != 5))
      __builtin_trap();
  }
  return 0;
}
