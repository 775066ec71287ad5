/*
 * Reads clocks, temperatures, voltages and fan speeds from the firmware's protocols, and a few
 * identifying registers. GetBoardValue turns the enumerator into a member pointer, a sensor number
 * or a GUID and hands it to one of three small readers. These look the protocol up again on each
 * call, so no reading is cached here. A result of 0 may mean a missing protocol as well as a true
 * zero.
 */
#include "app/board/board_values.h"

#include "platform/board_settings.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using Clocks = PROCESSOR_CLOCK_INFO_PROTOCOL;
using Monitor = HARDWARE_MONITOR_PROTOCOL;
namespace sensor = settings::sensor;

int64_t ReadClock(uint32_t Clocks::*word) {
  const auto* clocks = LocateProtocol<Clocks>();
  return clocks ? clocks->*word : 0;
}

int64_t ReadSensor(Monitor::Read Monitor::*operation, uint16_t id) {
  auto* monitor = LocateProtocol<Monitor>();
  return monitor ? (monitor->*operation)(monitor, id) : 0;
}

// Here the GUID picks the rail, since the protocol type is the same for any rail. A failed Read
// counts as 0 even if it has written to the variable.
int64_t ReadRail(const EFI_GUID& rail) {
  const auto* reading = LocateProtocol<VOLTAGE_READING_PROTOCOL>(rail);
  uint64_t millivolts = 0;
  return reading && !EFI_ERROR(reading->Read(&millivolts)) ? static_cast<int64_t>(millivolts) : 0;
}

}  // namespace

int64_t GetBoardValue(BoardValue value) {
  switch (value) {
    case BoardValue::kProcessorMhz: return ReadClock(&Clocks::ProcessorMhz);
    case BoardValue::kBaseClockTenthsOfMhz: return ReadClock(&Clocks::BaseClockTenthsOfMhz);
    case BoardValue::kRatioThousandths: return ReadClock(&Clocks::RatioThousandths);
    case BoardValue::kMemoryMhz: return ReadClock(&Clocks::MemoryMhz);
    case BoardValue::kMemoryMegabytes: return ReadClock(&Clocks::MemoryMegabytes);
    // The sensor answers in tenths and the division drops the fraction, so 457 becomes 45.
    case BoardValue::kCpuDegrees: return ReadSensor(&Monitor::TenthsOfDegrees, sensor::kCpuTemperature) / 10;
    case BoardValue::kBoardDegrees: return ReadSensor(&Monitor::TenthsOfDegrees, sensor::kBoardTemperature) / 10;
    case BoardValue::kCoreMillivolts: return ReadSensor(&Monitor::Millivolts, sensor::kCoreVoltage);
    case BoardValue::kRail12Millivolts: return ReadSensor(&Monitor::Millivolts, sensor::kRail12V);
    case BoardValue::kRail5Millivolts: return ReadSensor(&Monitor::Millivolts, sensor::kRail5V);
    case BoardValue::kRail3Millivolts: return ReadSensor(&Monitor::Millivolts, sensor::kRail3V);
    case BoardValue::kMemoryMillivolts: return ReadRail(sensor::kMemoryVoltage);
  }
  return 0;
}

int64_t GetFanRpm(size_t fan) {
  // Callers may ask for as many fans as a board can have; those without a sensor of their own ask sensor 0, which
  // answers for none.
  constexpr uint16_t kNoSensor = 0;
  return ReadSensor(&Monitor::FanRpm, fan < std::size(sensor::kFans) ? sensor::kFans[fan] : kNoSensor);
}

uint8_t ReadBoardVariant() {
  constexpr uint8_t kVariantMask = 0x0F;
  uint8_t value = 0;
  if (auto* board = LocateProtocol<BOARD_REGISTER_PROTOCOL>())
    IgnoreStatus(board->Read(board, settings::kBoardVariantRegister, &value),
                 "a register that cannot be read is taken as the first variant");
  // Only the low four bits tell the variant: 0x35 gives 5.
  return value & kVariantMask;
}

bool IsCpuSignature800F80() {
  constexpr uint32_t kExtendedFeaturesLeaf = 0x80000001;
  constexpr uint32_t kFamilyAndModel = 0xFF0FF0;
  // The mask drops the stepping in the low four bits, so 0x800F82 matches as well as 0x800F80.
  return (hardware::Cpuid(kExtendedFeaturesLeaf).Eax & kFamilyAndModel) == 0x800F80;
}

void ClearCmosFlagHook() {
  constexpr uint16_t kIndexPort = 0x72;
  constexpr uint16_t kDataPort = 0x73;
  constexpr uint8_t kFlagRegister = 0x84;
  constexpr uint8_t kFlag = 0x02;
  // The index port selects the register for both the read and the write that follow, so it must be
  // written first. Reading before writing keeps the other bits: 0x07 becomes 0x05.
  hardware::WritePort<uint8_t>(kIndexPort, kFlagRegister);
  hardware::WritePort<uint8_t>(kDataPort, hardware::ReadPort<uint8_t>(kDataPort) & ~kFlag);
}

}  // namespace vantrel::app
