#include "tests/simulator/machine.h"

#include <exception>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tests/simulator/hii/hii.h"
#include "tests/simulator/memory_services.h"

namespace vantrel::sim {
namespace {

constexpr uint32_t kUefiRevision = 2 << 16 | 70;
constexpr uint64_t kSystemTableSignature = 0x5453595320494249;
constexpr uint64_t kBootServicesSignature = 0x56524553544F4F42;
constexpr uint64_t kRuntimeServicesSignature = 0x56524553544E5552;

}  // namespace

std::ostream& operator<<(std::ostream& out, const Usage& usage) {
  return out << usage.pool_bytes << " bytes of pool, " << usage.events << " events, " << usage.open_files
             << " open files, " << usage.open_protocols << " open and " << usage.installed_protocols
             << " installed protocols, " << usage.images << " images";
}

std::ostream& operator<<(std::ostream& out, RunState state) { return out << Name(state); }

Machine::Machine() {
  if (table_owner<EventQueue>) throw std::logic_error("there is a machine already");
  heap().Disown();
  heap().allocation_fault() = {};
  PowerOn();
  Attach<Hii>();
}

Machine::~Machine() {
  const bool finished = state() == RunState::kIdle && !images_.AnyResident() && std::uncaught_exceptions() == 0;
  if (finished && events_.priority() != TPL_APPLICATION) Complain("the task priority was left raised");
  PowerOff();
  if (finished && !leaks_allowed_ && CheckForLeaks()) {
    heap().Disown();
  } else {
    heap().Drop();
  }
  heap().allocation_fault() = {};
}

RunState Machine::RunFor(uint64_t ms) {
  processor_.RunFor(ms * kMillisecond);
  return state();
}

bool Machine::RunUntil(const std::function<bool()>& condition, uint64_t limit_ms) {
  const uint64_t deadline = now_ms() + limit_ms;
  while (!condition()) {
    if (processor_.ended() || now_ms() >= deadline) return false;
    RunFor(1);
  }
  return true;
}

RunState Machine::RunToEnd(uint64_t limit_ms) {
  static_cast<void>(RunUntil([this] { return state() != RunState::kRunning; }, limit_ms));
  return state();
}

void Machine::Type(TextView text) {
  for (const char16_t character : text) Press(character);
}

void Machine::PowerCycle() {
  PowerOff();
  heap().Drop();
  PowerOn();
}

Disk& Machine::AddDisk(Bus bus) {
  const HostScope host;
  Disk& disk = disks_.emplace_back(bus, bus == Bus::kUsb ? usb_ports_++ : sata_ports_++, handles_, clock_);
  disk.PowerOn();
  return disk;
}

Usage Machine::usage() const {
  size_t open_files = 0;
  for (const Disk& disk : disks_) open_files += disk.OpenFiles();
  return {.pool_bytes = Heap::Get().bytes(),
          .events = events_.OpenEvents(),
          .open_files = open_files,
          .open_protocols = handles_.OpenProtocols(),
          .installed_protocols = handles_.Count(),
          .images = images_.LoadedImages()};
}

void Machine::PowerOn() {
  const HostScope host;
  reset_type_.reset();
  boot_services_ = {.Hdr = {kBootServicesSignature, kUefiRevision, sizeof(boot_services_)}};
  runtime_services_ = {.Hdr = {kRuntimeServicesSignature, kUefiRevision, sizeof(runtime_services_)}};
  system_table_ = {.Hdr = {kSystemTableSignature, kUefiRevision, sizeof(system_table_)},
                   .FirmwareVendor = u"Vantrel simulator",
                   .RuntimeServices = &runtime_services_,
                   .BootServices = &boot_services_};
  ServeTable<&Machine::ResetSystem>(this, runtime_services_.ResetSystem, "ResetSystem", TPL_HIGH_LEVEL);
  ServeTable<&Machine::GetNextMonotonicCount>(this, boot_services_.GetNextMonotonicCount, "counting", TPL_HIGH_LEVEL);
  ServeTable<&Machine::GetNextHighMonotonicCount>(this, runtime_services_.GetNextHighMonotonicCount, "counting",
                                                  TPL_HIGH_LEVEL);
  ServeMemory(boot_services_);
  processor_.PowerOn(boot_services_);
  events_.PowerOn(boot_services_);
  handles_.PowerOn(boot_services_);
  variables_.PowerOn(runtime_services_);
  clock_.PowerOn(runtime_services_);
  tables_.PowerOn(system_table_);
  chipset_.PowerOn(handles_);

  // The image loader itself works through platform/.
  InitFirmware(nullptr, &system_table_);
  image_handle_ = images_.PowerOn(system_table_);
  InitFirmware(image_handle_, &system_table_);

  status_log_.PowerOn(handles_);
  acpi_.PowerOn(handles_);
  volumes_.PowerOn(tables_);
  keyboard_.PowerOn(system_table_, handles_);
  screen_.PowerOn(system_table_, handles_);
  display_.PowerOn(system_table_.ConsoleOutHandle, handles_);
  for (Disk& disk : disks_) disk.PowerOn();
  for (const Attachment& attachment : attachments_) devices_.Add(attachment.type, attachment.build());
}

void Machine::PowerOff() {
  const HostScope host;
  processor_.PowerOff();
  events_.PowerOff();
  clock_.PowerOff();
  devices_.Clear();
}

// What `operator new` gave out is left to LSan, which can tell whether the test still owns it.
bool Machine::CheckForLeaks() const {
  const Usage left = usage();
  const std::pair<size_t, const char*> counts[] = {{Heap::Get().service_blocks(), " block(s) of pool or pages"},
                                                   {left.events, " event(s)"},
                                                   {left.open_files, " open file(s)"},
                                                   {left.open_protocols, " opened protocol(s)"},
                                                   {left.images, " loaded image(s)"}};
  bool clean = true;
  for (const auto& [count, what] : counts) {
    if (count == 0) continue;
    Complain("leaked " + std::to_string(count) + what);
    clean = false;
  }
  return clean;
}

void* Machine::Attach(TypeKey type, std::function<std::shared_ptr<void>()> build) {
  const HostScope host;
  std::shared_ptr<void> device = build();
  void* built = device.get();
  attachments_.push_back({type, std::move(build)});
  devices_.Add(type, std::move(device));
  return built;
}

void Machine::ThrowNoDevice() { throw std::logic_error("no such device is attached"); }

void Machine::ThrowNoResult() const {
  throw std::runtime_error(std::string("the call has no result: the machine is ") + Name(state()));
}

void Machine::ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
  reset_type_ = type;
  processor_.End(RunState::kReset);
}

EFI_STATUS Machine::GetNextMonotonicCount(uint64_t* count) {
  *count = ++monotonic_count_;
  return EFI_SUCCESS;
}

EFI_STATUS Machine::GetNextHighMonotonicCount(uint32_t* count) {
  *count = static_cast<uint32_t>(monotonic_count_ >> 32) + 1;
  monotonic_count_ = uint64_t{*count} << 32;
  return EFI_SUCCESS;
}

}  // namespace vantrel::sim
