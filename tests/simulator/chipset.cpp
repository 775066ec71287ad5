/*
 * Answers ports, memory, MSRs and CPUID from stored values, and turns a halt or a processor reset
 * into the end of the simulated run. Reading the time stamp or an ordinary port also costs virtual
 * time, charged by SpendAccessTime. PowerOn forgets the serial text and the log of port writes but
 * leaves the other stored values.
 */
#include "tests/simulator/chipset.h"

#include "tests/simulator/handle_database.h"
#include "tests/simulator/processor.h"

namespace vantrel::sim {
namespace {

constexpr uint16_t kCmosIndex = 0x70;
constexpr uint16_t kCmosData = 0x71;
constexpr uint16_t kUpperCmosIndex = 0x72;
constexpr uint16_t kUpperCmosData = 0x73;
constexpr uint8_t kUpperCmosBank = 0x80;
constexpr uint16_t kSerialData = 0x3F8;
constexpr uint16_t kSerialStatus = 0x3FD;
constexpr uint8_t kTransmitterEmpty = 0x60;
constexpr uint16_t kResetControl = 0xCF9;
constexpr uint8_t kResetProcessor = 0x04;

// After this many reads with nothing else taking time, the code is taken to spin, and each read costs a whole poll.
constexpr size_t kSpinningAccesses = 256;
constexpr uint64_t kAccessTime = 100;

}  // namespace

void Chipset::PowerOn(HandleDatabase& handles) {
  serial_.clear();
  port_writes_.clear();
  Serve<&Chipset::ReadPort>(this, protocol_.ReadPort, "ReadPort", TPL_HIGH_LEVEL);
  Serve<&Chipset::WritePort>(this, protocol_.WritePort, "WritePort", TPL_HIGH_LEVEL);
  Serve<&Chipset::ReadMemory>(this, protocol_.ReadMemory, "ReadMemory", TPL_HIGH_LEVEL);
  Serve<&Chipset::WriteMemory>(this, protocol_.WriteMemory, "WriteMemory", TPL_HIGH_LEVEL);
  Serve<&Chipset::ReadMsr>(this, protocol_.ReadMsr, "ReadMsr", TPL_HIGH_LEVEL);
  Serve<&Chipset::WriteMsr>(this, protocol_.WriteMsr, "WriteMsr", TPL_HIGH_LEVEL);
  Serve<&Chipset::Cpuid>(this, protocol_.Cpuid, "Cpuid", TPL_HIGH_LEVEL);
  Serve<&Chipset::ReadTimeStamp>(this, protocol_.ReadTimeStamp, "ReadTimeStamp", TPL_HIGH_LEVEL);
  Serve<&Chipset::Halt>(this, protocol_.Halt, "Halt", TPL_HIGH_LEVEL);
  Serve<&Chipset::ReadRandom>(this, protocol_.ReadRandom, "ReadRandom", TPL_HIGH_LEVEL);
  handles.InstallFallback(HARDWARE_ACCESS_PROTOCOL::kGuid, &protocol_);
}

void Chipset::WriteMemory(uint64_t address, size_t width, uint64_t value) {
  // Stored byte by byte, lowest first, so accesses of different widths may overlap: 0x1234 written
  // at 0x10 with width 2 puts 0x34 there and 0x12 at 0x11. The width must not exceed 8, the size
  // of the value.
  for (size_t i = 0; i < width; ++i) memory_[address + i] = BytesOf(value)[i];
}

uint64_t Chipset::ReadMemory(uint64_t address, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) MutableBytesOf(value)[i] = memory_[address + i];
  return value;
}

uint32_t Chipset::ReadPort(uint16_t port, size_t) {
  // The transmitter always reports itself empty, so code that waits before sending a character
  // goes on at once.
  if (port == kSerialStatus) return kTransmitterEmpty;
  if (port == kCmosData || port == kUpperCmosData) return cmos_[cmos_index_];
  SpendAccessTime();
  return ports_[port];
}

void Chipset::WritePort(uint16_t port, size_t, uint32_t value) {
  const auto byte = static_cast<uint8_t>(value);
  // Returns before the log, so serial text does not show up in port_writes_.
  if (port == kSerialData) return serial_.push_back(static_cast<char>(byte));
  port_writes_.push_back({port, value});
  // Both index ports set the one shared index and differ in bit 7: 0x05 selects byte 0x05 through
  // the first and byte 0x85 through the second.
  if (port == kCmosIndex) cmos_index_ = byte & ~kUpperCmosBank;
  if (port == kUpperCmosIndex) cmos_index_ = byte | kUpperCmosBank;
  if (port == kCmosData || port == kUpperCmosData) cmos_[cmos_index_] = byte;
  // Comes last, so the write that resets is already in the log.
  if (port == kResetControl && (byte & kResetProcessor)) processor_.End(RunState::kReset);
}

uint64_t Chipset::ReadTimeStamp() {
  SpendAccessTime();
  return processor_.now() * kTicksPerNanosecond;
}

void Chipset::Halt() { processor_.End(RunState::kHalted); }

void Chipset::SpendAccessTime() {
  // The count grows while the clock stands where the previous access left it, and any other
  // passing of time sets it back to 0. Counts up to 255 pay kAccessTime; from 256 on, each access
  // polls.
  accesses_in_a_row_ = processor_.now() == last_access_ ? accesses_in_a_row_ + 1 : 0;
  if (accesses_in_a_row_ < kSpinningAccesses) {
    processor_.Advance(kAccessTime);
  } else {
    processor_.Poll();
  }
  // Read again after the charge, or the access's own cost would look like other work and reset the
  // count.
  last_access_ = processor_.now();
}

}  // namespace vantrel::sim
