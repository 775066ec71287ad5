// A downloaded archive. Whatever it holds, the name that comes out must stay in the root of a drive.
#include "update/net/unzip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  const auto file = update::UnzipFirstEntry({data, size}, kMiB);
  if (!file) return 0;
  if (file->name.empty() || file->name == u".." || file->name.find_first_of(u"/\\:") != Text::npos) __builtin_trap();
  return 0;
}
