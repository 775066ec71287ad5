#pragma once

#include <functional>
#include <vector>

#include "platform/protocol.h"
#include "platform/protocols/hardware_access.h"

namespace vantrel::board {

// Answers for registers that the machine beneath does not have. Widths are in bytes.
struct RegisterHandler {
  std::function<uint64_t(uint64_t address, size_t width)> read;
  // May be empty: the registers are then read-only.
  std::function<void(uint64_t address, size_t width, uint64_t value)> write;
};

// The board's hardware access. Services claim ranges of it, bounds included; where claims overlap the latest holds.
// The rest goes to what answered before: the simulator, or the processor. Handlers run at any task priority.
class HardwareRouter {
 public:
  using CpuidHandler = std::function<CPUID_RESULT(uint32_t leaf, uint32_t subleaf)>;

  HardwareRouter();
  HardwareRouter(const HardwareRouter&) = delete;
  HardwareRouter& operator=(const HardwareRouter&) = delete;

  void ClaimPorts(uint16_t first, uint16_t last, RegisterHandler handler);
  void ClaimMemory(uint64_t first, uint64_t last, RegisterHandler handler);
  void ClaimMsrs(uint32_t first, uint32_t last, RegisterHandler handler);
  void ClaimCpuid(uint32_t first_leaf, uint32_t last_leaf, CpuidHandler handler);

 private:
  template <typename Handler>
  class Claims {
   public:
    void Add(uint64_t first, uint64_t last, Handler handler) {
      claims_.insert(claims_.begin(), {first, last, std::move(handler)});
    }

    const Handler* Find(uint64_t address) const {
      for (const Claim& claim : claims_) {
        if (address >= claim.first && address <= claim.last) return &claim.handler;
      }
      return nullptr;
    }

   private:
    struct Claim {
      uint64_t first;
      uint64_t last;
      Handler handler;
    };

    std::vector<Claim> claims_;
  };

  struct Slots;

  BoundProtocol<HARDWARE_ACCESS_PROTOCOL, HardwareRouter> protocol_;
  const HARDWARE_ACCESS_PROTOCOL* beneath_;
  Claims<RegisterHandler> ports_;
  Claims<RegisterHandler> memory_;
  Claims<RegisterHandler> msrs_;
  Claims<CpuidHandler> cpuid_;
};

}  // namespace vantrel::board
