#pragma once

#include "boot/flow/boot_flow_variable.h"
#include "engine/values/order.h"
#include "platform/byte_writer.h"
#include "platform/result.h"
#include "tests/support/board_test.h"
#include "tests/support/boot_services.h"
#include "tests/support/mock_setup_ui.h"

namespace vantrel::boot {

// A board whose boot options note that they ran, with a setup that does the same and then waits.
class BootingTest : public BoardTest {
 protected:
  static constexpr Variable kTimeout{u"Timeout", EFI_GLOBAL_VARIABLE};
  static constexpr Variable kBootNext{u"BootNext", EFI_GLOBAL_VARIABLE};
  static constexpr Variable kBootCurrent{u"BootCurrent", EFI_GLOBAL_VARIABLE};

  BootingTest() {
    machine().Attach<BoardBootServices>();
    machine().variables().SetAs<uint16_t>(kTimeout, 0);
    ON_CALL(ui_, RunGraphicalSetup).WillByDefault([this] {
      Note("setup");
      IgnoreStatus(BootServices().Stall(kSetupMs * 1000), "a stall only stands for the time spent in setup");
      return EFI_SUCCESS;
    });
  }

  void Note(const char* event) {
    const sim::HostScope host;
    events_.push_back(event);
  }
  sim::ImageEntry Program(const char* name, EFI_STATUS status = EFI_SUCCESS) {
    return [=, this](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
      Note(name);
      return status;
    };
  }

  void SetOption(uint16_t number, const DevicePath& path, bool active = true) {
    ByteWriter value;
    value.U32(active).U16(path.size()).TerminatedText(u"Option").Append(path.bytes());
    machine().variables().Set({OptionVariableName(OptionKind::kBoot, number).c_str(), EFI_GLOBAL_VARIABLE},
                              value.bytes());
  }
  // Its program is called by the number, which is one digit.
  void AddProgram(uint16_t number, bool active = true) {
    static constexpr const char* kNames[] = {"0", "1", "2", "3", "4"};
    const auto path = DevicePath().AppendFile(Widen(kNames[number]));
    machine().images().RegisterPath(path, Program(kNames[number], EFI_ABORTED));
    SetOption(number, path, active);
  }
  void SetOrder(const engine::Order& order) { machine().variables().Set(engine::kBootOrder, ElementBytes(order)); }
  void SetFlow(engine::BootFlow flow) { machine().variables().SetAs(kBootFlow, flow); }
  void AddFile(sim::Disk& disk, TextView file, const char* name) {
    const Bytes content = ElementBytes(std::string_view(name));
    machine().images().RegisterContent(content, Program(name));
    disk.files().Put(file, content);
  }

  void Start() {
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    driver().engine.ui = &ui_;
  }
  void StartWithOptions() {
    Start();
    EXPECT_EQ(machine().Call([this] { return boot().options.LoadBootAndDriverOptions(); }), EFI_SUCCESS);
  }
  // What happens within half a visit to setup.
  std::vector<std::string> RunHandshake() {
    StartBootPhase();
    machine().RunFor(kSetupMs / 2);
    return events_;
  }

  BootManager& boot() { return driver().boot; }
  engine::State& state() { return driver().engine.state; }
  BoardBootServices& services() { return machine().Get<BoardBootServices>(); }

  static constexpr uint64_t kSetupMs = 10'000;
  testing::NiceMock<engine::MockSetupUi> ui_;
  std::vector<std::string> events_;
};

}  // namespace vantrel::boot
