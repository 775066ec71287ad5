#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/firmware.h"
#include "platform/type_registry.h"
#include "tests/simulator/acpi_tables.h"
#include "tests/simulator/chipset.h"
#include "tests/simulator/configuration_tables.h"
#include "tests/simulator/disk.h"
#include "tests/simulator/display.h"
#include "tests/simulator/event_queue.h"
#include "tests/simulator/handle_database.h"
#include "tests/simulator/image_loader.h"
#include "tests/simulator/keyboard.h"
#include "tests/simulator/processor.h"
#include "tests/simulator/real_time_clock.h"
#include "tests/simulator/status_log.h"
#include "tests/simulator/text_screen.h"
#include "tests/simulator/variable_store.h"
#include "tests/simulator/volume_list.h"

namespace vantrel::sim {

// What firmware code holds. Two of these, taken before and after an operation, show a leak.
struct Usage {
  size_t pool_bytes;
  size_t events;
  size_t open_files;
  size_t open_protocols;
  size_t installed_protocols;
  size_t images;

  bool operator==(const Usage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Usage& usage);
std::ostream& operator<<(std::ostream& out, RunState state);

// A computer with UEFI firmware, in memory. There is one at a time, and docs/testing.md shows how to use it.
// While it lives, the test can call firmware code directly; code that waits or resets goes through Start or Call.
class Machine {
 public:
  static constexpr uint64_t kDefaultLimitMs = 60'000;

  Machine();
  // Fails the test on a leak, unless the run was cut short or a driver is still resident.
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Runs `main` as firmware code until it first waits. RunFor and RunUntil take it further.
  void Start(std::function<void()> main) { processor_.Start(std::move(main)); }
  RunState RunFor(uint64_t ms);
  // Looks at `condition` after each virtual millisecond. False when the run ends or the limit passes without it.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, uint64_t limit_ms = kDefaultLimitMs);
  // Until the started function returns (kIdle), the run ends, or the limit passes (kRunning).
  RunState RunToEnd(uint64_t limit_ms = kDefaultLimitMs);

  // Runs `function` as firmware code to its end, even while a started function is paused, and returns its result.
  // A function without a result may also end the run: Call then returns the machine's state.
  template <typename Function>
  auto Call(Function&& function, uint64_t limit_ms = kDefaultLimitMs) {
    using Value = std::decay_t<std::invoke_result_t<Function>>;
    if constexpr (std::is_void_v<Value>) {
      processor_.RunToEnd(std::ref(function), limit_ms * kMillisecond);
      return state();
    } else {
      std::optional<Value> result;
      processor_.RunToEnd([&] { result.emplace(function()); }, limit_ms * kMillisecond);
      if (!result) ThrowNoResult();
      return Value(std::move(*result));
    }
  }

  // Does something of the test's, such as pressing a key, in the middle of whatever runs then.
  void After(uint64_t ms, std::function<void()> action) { processor_.After(ms * kMillisecond, std::move(action)); }

  // These only queue the keys; firmware code reads them when it next runs.
  void Press(Key key) { keyboard_.Press(key); }
  void Type(TextView text);

  // Drops everything that firmware code has built, without running a destructor. Non-volatile variables, disks,
  // CMOS, the calendar clock, screen modes, registered images and armed faults stay.
  void PowerCycle();

  // Builds a device of the test's now, and again at each power-on. Pass references with std::ref.
  template <typename Device, typename... Arguments>
  Device& Attach(Arguments... arguments) {
    return *static_cast<Device*>(Attach(TypeKeyOf<Device>(), [=] { return std::make_shared<Device>(arguments...); }));
  }
  // The latest attached device of this type.
  template <typename Device>
  Device& Get() {
    Device* device = devices_.FindLatest<Device>();
    if (!device) ThrowNoDevice();
    return *device;
  }

  // An empty drive on the next port of the bus.
  Disk& AddDisk(Bus bus);

  RunState state() const { return processor_.state(); }
  // Set when the run ended in the ResetSystem service.
  std::optional<EFI_RESET_TYPE> reset_type() const { return reset_type_; }
  uint64_t now_ms() const { return processor_.now() / kMillisecond; }
  Usage usage() const;
  // For a test that leaves something resident on purpose.
  void AllowLeaks() { leaks_allowed_ = true; }

  EFI_HANDLE image_handle() const { return image_handle_; }
  EFI_SYSTEM_TABLE& system_table() { return system_table_; }
  Heap& heap() { return Heap::Get(); }
  Processor& processor() { return processor_; }
  EventQueue& events() { return events_; }
  HandleDatabase& handles() { return handles_; }
  VariableStore& variables() { return variables_; }
  RealTimeClock& clock() { return clock_; }
  ConfigurationTables& tables() { return tables_; }
  AcpiTables& acpi() { return acpi_; }
  VolumeList& volumes() { return volumes_; }
  ImageLoader& images() { return images_; }
  Keyboard& keyboard() { return keyboard_; }
  TextScreen& screen() { return screen_; }
  Display& display() { return display_; }
  StatusLog& status_log() { return status_log_; }
  Chipset& chipset() { return chipset_; }

 private:
  struct Attachment {
    TypeKey type;
    std::function<std::shared_ptr<void>()> build;
  };

  void PowerOn();
  void PowerOff();
  // True when there was none.
  bool CheckForLeaks() const;
  // The device that it built.
  void* Attach(TypeKey type, std::function<std::shared_ptr<void>()> build);
  [[noreturn]] static void ThrowNoDevice();
  [[noreturn]] void ThrowNoResult() const;

  void ResetSystem(EFI_RESET_TYPE type, EFI_STATUS status, size_t size, const void* data);
  EFI_STATUS GetNextMonotonicCount(uint64_t* count);
  EFI_STATUS GetNextHighMonotonicCount(uint32_t* count);

  EFI_SYSTEM_TABLE system_table_{};
  EFI_BOOT_SERVICES boot_services_{};
  EFI_RUNTIME_SERVICES runtime_services_{};
  EFI_HANDLE image_handle_ = nullptr;

  Processor processor_{events_};
  EventQueue events_{processor_};
  HandleDatabase handles_{events_};
  VariableStore variables_{processor_};
  RealTimeClock clock_{processor_};
  ConfigurationTables tables_;
  AcpiTables acpi_;
  VolumeList volumes_{handles_};
  ImageLoader images_{processor_, handles_};
  Keyboard keyboard_{processor_, events_};
  TextScreen screen_;
  Display display_;
  StatusLog status_log_;
  Chipset chipset_{processor_};
  std::deque<Disk> disks_;
  uint8_t usb_ports_ = 0;
  uint8_t sata_ports_ = 0;
  std::vector<Attachment> attachments_;
  // Those of the attachments, while the power is on.
  TypeRegistry devices_;

  std::optional<EFI_RESET_TYPE> reset_type_;
  uint64_t monotonic_count_ = 0;
  bool leaks_allowed_ = false;
};

}  // namespace vantrel::sim
