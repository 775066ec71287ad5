#include "board/hardware_router.h"

#include <utility>

#include "board/protocol_override.h"
#include "platform/hardware.h"

namespace vantrel::board {

struct HardwareRouter::Slots {
  using Self = const HARDWARE_ACCESS_PROTOCOL;

  static const HardwareRouter& Router(Self* self) { return decltype(protocol_)::OwnerOf(self); }
  static Self* Beneath(Self* self) { return Router(self).beneath_; }

  // Whether somebody has claimed the address.
  static bool Write(const Claims<RegisterHandler>& claims, uint64_t address, size_t width, uint64_t value) {
    const auto* handler = claims.Find(address);
    if (handler && handler->write) handler->write(address, width, value);
    return handler != nullptr;
  }

  static uint32_t EFIAPI ReadPort(Self* self, uint16_t port, size_t width) {
    if (const auto* handler = Router(self).ports_.Find(port)) return static_cast<uint32_t>(handler->read(port, width));
    return Beneath(self)->ReadPort(Beneath(self), port, width);
  }

  static void EFIAPI WritePort(Self* self, uint16_t port, size_t width, uint32_t value) {
    if (!Write(Router(self).ports_, port, width, value)) Beneath(self)->WritePort(Beneath(self), port, width, value);
  }

  static uint64_t EFIAPI ReadMemory(Self* self, uint64_t address, size_t width) {
    if (const auto* handler = Router(self).memory_.Find(address)) return handler->read(address, width);
    return Beneath(self)->ReadMemory(Beneath(self), address, width);
  }

  static void EFIAPI WriteMemory(Self* self, uint64_t address, size_t width, uint64_t value) {
    if (Write(Router(self).memory_, address, width, value)) return;
    Beneath(self)->WriteMemory(Beneath(self), address, width, value);
  }

  static uint64_t EFIAPI ReadMsr(Self* self, uint32_t index) {
    if (const auto* handler = Router(self).msrs_.Find(index)) return handler->read(index, sizeof(uint64_t));
    return Beneath(self)->ReadMsr(Beneath(self), index);
  }

  static void EFIAPI WriteMsr(Self* self, uint32_t index, uint64_t value) {
    if (!Write(Router(self).msrs_, index, sizeof(value), value)) Beneath(self)->WriteMsr(Beneath(self), index, value);
  }

  static void EFIAPI Cpuid(Self* self, uint32_t leaf, uint32_t subleaf, CPUID_RESULT* result) {
    const auto* handler = Router(self).cpuid_.Find(leaf);
    if (!handler) return Beneath(self)->Cpuid(Beneath(self), leaf, subleaf, result);
    *result = (*handler)(leaf, subleaf);
  }

  static uint64_t EFIAPI ReadTimeStamp(Self* self) { return Beneath(self)->ReadTimeStamp(Beneath(self)); }
  static void EFIAPI Halt(Self* self) { Beneath(self)->Halt(Beneath(self)); }
  static bool EFIAPI ReadRandom(Self* self, uint64_t* value) {
    return Beneath(self)->ReadRandom && Beneath(self)->ReadRandom(Beneath(self), value);
  }
};

HardwareRouter::HardwareRouter()
    : protocol_{{Slots::ReadPort, Slots::WritePort, Slots::ReadMemory, Slots::WriteMemory, Slots::ReadMsr,
                 Slots::WriteMsr, Slots::Cpuid, Slots::ReadTimeStamp, Slots::Halt, Slots::ReadRandom},
                this},
      beneath_(&hardware::Current()) {
  OverrideProtocol(&protocol_.table);
  hardware::Select();
}

void HardwareRouter::ClaimPorts(uint16_t first, uint16_t last, RegisterHandler handler) {
  ports_.Add(first, last, std::move(handler));
}

void HardwareRouter::ClaimMemory(uint64_t first, uint64_t last, RegisterHandler handler) {
  memory_.Add(first, last, std::move(handler));
}

void HardwareRouter::ClaimMsrs(uint32_t first, uint32_t last, RegisterHandler handler) {
  msrs_.Add(first, last, std::move(handler));
}

void HardwareRouter::ClaimCpuid(uint32_t first_leaf, uint32_t last_leaf, CpuidHandler handler) {
  cpuid_.Add(first_leaf, last_leaf, std::move(handler));
}

}  // namespace vantrel::board
