#include "tests/simulator/service.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/simulator/event_queue.h"

namespace vantrel::sim {

void Complain(std::string_view what) {
  const HostScope host;
  ADD_FAILURE() << "simulator: " << what;
}

void CheckPriority(const char* service, EFI_TPL highest) {
  const EventQueue* events = table_owner<EventQueue>;
  if (!events) return Complain(std::string(service) + " was called without a machine");
  if (events->priority() <= highest) return;
  Complain(std::string(service) + " was called at the forbidden priority " + std::to_string(events->priority()));
}

EFI_STATUS CopyOut(Bytes data, size_t* size, void* buffer) {
  if (!size) return EFI_INVALID_PARAMETER;
  const size_t room = *size;
  *size = data.size();
  if (room < data.size()) return EFI_BUFFER_TOO_SMALL;
  if (data.empty()) return EFI_SUCCESS;
  if (!buffer) return EFI_INVALID_PARAMETER;
  CopyBytes(MutableBytesAt(buffer, room), data);
  return EFI_SUCCESS;
}

void* PoolCopy(Bytes data) {
  void* copy = Heap::Get().Allocate(BlockKind::kPool, data.size());
  if (copy) CopyBytes(MutableBytesAt(copy, data.size()), data);
  return copy;
}

void* NewToken() {
  static uintptr_t last = 0x1000;
  last += alignof(std::max_align_t);
  return reinterpret_cast<void*>(last);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace vantrel::sim
