// The images that defaults come from: a variable store, and a legacy device order.
#include "engine/defaults/default_legacy_order.h"
#include "engine/defaults/nvar_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  using namespace vantrel::engine;
  const Bytes image(data, size);

  const auto value = NvarStore(image).GetNvarVariable(u"A", kZeroGuid);
  if (value && !value->empty() && !Fits(value->data() - data, value->size(), size)) __builtin_trap();

  const auto order = ReorderDefaultLegacyDevOrder(image.first(size / 2), image.last(size / 2), {});
  if (order && order->size() != size / 2) __builtin_trap();
  return 0;
}
