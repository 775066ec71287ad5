#pragma once

#include <span>

namespace vantrel {

// A piece of work with a known result. It is repeated while timer interrupts arrive.
struct Workload {
  const char* name;
  bool (*gives_right_result)();
};

std::span<const Workload> RuntimeWorkloads();
std::span<const Workload> AdapterWorkloads();
std::span<const Workload> DrawingWorkloads();

}  // namespace vantrel
