// Repeats each workload while timer interrupts arrive, and reports on the serial port. test_runtime.py runs it.

#include <atomic>
#include <string_view>
#include <vector>

#include "platform/adapters/crc32.h"
#include "platform/debug.h"
#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "tests/machine/runtime/workloads.h"

namespace vantrel {
namespace {

struct EFI_TIMER_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("26BACCB3-6F42-11D4-BCE7-0080C73C8881");
  void* RegisterHandler;
  EFI_STATUS(EFIAPI* SetTimerPeriod)(EFI_TIMER_ARCH_PROTOCOL* self, uint64_t period);
};

constexpr unsigned kTicksPerWorkload = 500;

EFI_STATUS EFIAPI WriteToSerial(uint32_t type, uint32_t, uint32_t, const EFI_GUID*, const EFI_STATUS_CODE_DATA* data) {
  constexpr uint16_t kSerialData = 0x3F8;
  if (type != EFI_DEBUG_CODE || data == nullptr || data->Type != EFI_STATUS_CODE_STRING_DATA::kGuid) return EFI_SUCCESS;
  const std::string_view line = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->Ascii;
  for (const char character : line) hardware::WritePort<uint8_t>(kSerialData, character);
  hardware::WritePort<uint8_t>(kSerialData, '\n');
  return EFI_SUCCESS;
}

// The control: unless an interrupt does damage unguarded code on this machine, the workloads prove nothing.
bool InterruptsOverwriteTheRedZone() {
  constexpr uint64_t kMark = 0x5A5A5A5A5A5A5A5A;
  uint64_t tries = 1'000'000'000;
  asm volatile("movq %1, -32(%%rsp); 1: cmpq %1, -32(%%rsp); loope 1b" : "+c"(tries) : "r"(kMark) : "cc", "memory");
  return tries != 0;
}

bool Repeat(const Workload& workload) {
  std::atomic<unsigned> ticks = 0;
  Event timer;
  // A notification may allocate and call a library too, and may run while the main flow allocates under a guard.
  const auto tick = [&ticks] { ticks += Crc32(ByteVector(4, 0xFF)) == 0xFFFFFFFF ? 1 : 0; };
  if (EFI_ERROR(timer.StartTimer(TimerPeriodic, kTimerMillisecond, tick))) return false;

  unsigned rounds = 0;
  unsigned wrong = 0;
  for (; ticks < kTicksPerWorkload; ++rounds) wrong += workload.gives_right_result() ? 0 : 1;
  Debug("%a: %d rounds, %d wrong", workload.name, rounds, wrong);
  return wrong == 0;
}

bool RunAll() {
  // Ten times the usual rate, for ten times the chances to do harm.
  auto* clock = LocateProtocol<EFI_TIMER_ARCH_PROTOCOL>();
  bool passed = clock && !EFI_ERROR(clock->SetTimerPeriod(clock, kTimerMillisecond)) && InterruptsOverwriteTheRedZone();
  Debug("control: %a", passed ? "interrupts overwrite the red zone" : "failed");
  for (const auto workloads : {RuntimeWorkloads(), AdapterWorkloads(), DrawingWorkloads()}) {
    for (const Workload& workload : workloads) passed &= Repeat(workload);
  }
  return passed;
}

}  // namespace

extern "C" EFI_STATUS EFIAPI RuntimeCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  EFI_STATUS_CODE_PROTOCOL channel = {WriteToSerial};
  InstalledProtocol installed;
  RETURN_IF_ERROR(installed.Install(nullptr, &channel));
  // The stock firmware's own channel, if it has one, is the one that gets found.
  *LocateProtocol<EFI_STATUS_CODE_PROTOCOL>() = channel;

  Debug("\nruntime check: %a", RunAll() ? "passed" : "failed");
  const ByteVector too_large(size_t{1} << 40);
  Debug("survived with %x", Crc32(too_large));
  return EFI_ABORTED;
}

}  // namespace vantrel
