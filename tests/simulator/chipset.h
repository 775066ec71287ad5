#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/protocols/hardware_access.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class HandleDatabase;
class Processor;

// Answers the hardware interface, so that no privileged instruction runs on the host. What nobody has set reads as 0.
// A board that installs a hardware protocol of its own is found first.
class Chipset {
 public:
  // The time-stamp counter runs at 3 GHz of virtual time.
  static constexpr uint64_t kTicksPerNanosecond = 3;

  struct PortWrite {
    uint16_t port;
    uint32_t value;

    bool operator==(const PortWrite&) const = default;
  };

  explicit Chipset(Processor& processor) : processor_(processor) {}

  void PowerOn(HandleDatabase& handles);

  // These last through a power cycle. A port reads as it was set here, whatever is written to it.
  void SetPort(uint16_t port, uint32_t value) { ports_[port] = value; }
  void SetCpuid(uint32_t leaf, uint32_t subleaf, const CPUID_RESULT& result) { cpuid_[{leaf, subleaf}] = result; }
  void WriteMemory(uint64_t address, size_t width, uint64_t value);
  uint64_t ReadMemory(uint64_t address, size_t width);
  void WriteMsr(uint32_t index, uint64_t value) { msrs_[index] = value; }
  uint64_t ReadMsr(uint32_t index) { return msrs_[index]; }
  // The processor's random instruction; without it the processor has none.
  std::function<uint64_t()> random;
  uint8_t& cmos(uint8_t index) { return cmos_[index]; }

  // Since power-on: the text sent to the first serial port, and the writes to all other ports.
  const std::string& serial() const { return serial_; }
  const std::vector<PortWrite>& port_writes() const { return port_writes_; }

 private:
  uint32_t ReadPort(uint16_t port, size_t width);
  void WritePort(uint16_t port, size_t width, uint32_t value);
  void Cpuid(uint32_t leaf, uint32_t subleaf, CPUID_RESULT* result) { *result = cpuid_[{leaf, subleaf}]; }
  uint64_t ReadTimeStamp();
  void Halt();
  bool ReadRandom(uint64_t* value) {
    if (!random) return false;
    *value = random();
    return true;
  }
  void SpendAccessTime();

  Processor& processor_;
  Interface<HARDWARE_ACCESS_PROTOCOL, Chipset> protocol_{this};
  std::map<uint16_t, uint32_t> ports_;
  std::map<uint64_t, uint8_t> memory_;
  std::map<uint32_t, uint64_t> msrs_;
  std::map<std::pair<uint32_t, uint32_t>, CPUID_RESULT> cpuid_;
  std::array<uint8_t, 256> cmos_{};
  uint8_t cmos_index_ = 0;
  std::string serial_;
  std::vector<PortWrite> port_writes_;
  uint64_t last_access_ = 0;
  size_t accesses_in_a_row_ = 0;
};

}  // namespace vantrel::sim
