/*
 * Checks the boot and driver rows of setup's Boot tab against the variables behind them. The
 * fixtures store option variables and order lists before they enter setup, so that the rows come
 * out of them. The tests then press keys, read the rows as texts and, after a save with F10,
 * compare the stored orders. A deletion shows in the rows at once, but until the save the
 * variables stay, so discarding can bring the option back. A second fixture covers legacy options,
 * which are reached through rows for groups of devices.
 */
#include "app/advanced/advanced_page.h"
#include "engine/values/legacy_order.h"
#include "engine/values/order.h"
#include "platform/byte_writer.h"
#include "tests/support/legacy_bios.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using engine::OptionKind;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The rows that are generated from the boot and driver options. The second option of each kind is hidden.
class BootRows : public SetupTest {
 protected:
  void SetUp() override {
    for (const uint16_t number : {1, 2, 3, 4}) {
      AddOption(OptionKind::kBoot, number, u"System ");
      AddOption(OptionKind::kDriver, number, u"Driver ");
    }
    machine().variables().Set(engine::kBootOrder, ElementBytes(engine::Order{1, 2, 3, 4}));
    machine().variables().Set(kDriverOrder, ElementBytes(engine::Order{1, 2, 3, 4}));
    OpenBootTab();
  }
  void OpenBootTab() {
    EnterSetup();
    if (!session().IsShowing<AdvancedPage>()) Press({SCAN_F7});
    Click("Boot");
  }

  void AddOption(OptionKind kind, uint16_t number, const Text& stem) {
    const Text name = stem + Text(1, u'0' + number);
    const auto path = DevicePath().AppendFile(name);
    machine().images().RegisterPath(path, [](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_ABORTED; });
    ByteWriter value;
    // The value is laid out as a UEFI load option: attributes, the path's size in bytes, the name
    // with its terminator, then the path itself. Attribute 1 marks an option as active; number 2
    // gets the hidden bit as well.
    value.U32(number == 2 ? 1 | engine::ListedOption::kHidden : 1).U16(path.size()).TerminatedText(name);
    value.Append(path.bytes());
    machine().variables().Set({boot::OptionVariableName(kind, number).c_str(), EFI_GLOBAL_VARIABLE}, value.bytes());
  }

  void Delete(std::string_view row, int position) {
    FocusRow(row);
    Type(u"\r");
    // Position 0 is the caption, so the first option stands at 1. Hidden options are not counted:
    // with options 1, 3 and 4 in the list, position 2 deletes option 3.
    Press({SCAN_DOWN}, position);
    Type(u"\r");
    EXPECT_THAT(Texts(), Contains("SUCCESS"));
    Type(u"\r");
  }
  // What the rows "<kind> Option #1", "#2" and so on show.
  std::vector<std::string> Places(const std::string& kind) {
    std::vector<std::string> places;
    const auto texts = Texts();
    for (size_t i = 1; i < texts.size(); ++i) {
      // The number looked for grows with each row found, so the rows must come in sequence:
      // without a #2, a #3 is not taken either.
      if (texts[i - 1] == kind + " Option #" + std::to_string(places.size() + 1)) places.push_back(texts[i]);
    }
    return places;
  }
  engine::Order Stored(const Variable& order) { return engine::ParseOrder(machine().variables().Get(order).value()); }
  bool Exists(const char16_t* name) { return machine().variables().Get({name, EFI_GLOBAL_VARIABLE}).has_value(); }

  static constexpr Variable kDriverOrder{u"DriverOrder", EFI_GLOBAL_VARIABLE};
};

TEST_F(BootRows, AReorderAndADeletionOutlastASaveAndAHiddenOptionKeepsItsPlace) {
  EXPECT_THAT(Places("Boot"), ElementsAre("System 1", "System 3", "System 4"));
  FocusRow("Boot Option #2");
  Type(u"+");
  EXPECT_THAT(Places("Boot"), ElementsAre("System 1", "System 4", "System 3"));
  Delete("Delete Boot Option", 1);
  EXPECT_THAT(Places("Boot"), ElementsAre("System 4", "System 3"));
  EXPECT_THAT(Texts(), Not(Contains("System 1")));
  EXPECT_THAT(FocusedRow(), ElementsAre("Delete Boot Option", "Select one to delete"));
  Delete("Delete Driver Option", 2);
  EXPECT_THAT(Places("Driver"), ElementsAre("Driver 1", "Driver 4"));

  Press({SCAN_F10});
  Type(u"\r");
  // The plus key moves option 3 below option 4, which turns 1, 2, 3, 4 into 1, 2, 4, 3. Deleting
  // option 1 then leaves 2, 4, 3. Option 2 shows in no row, yet it must not drop out of the list.
  EXPECT_THAT(Stored(engine::kBootOrder), ElementsAre(2, 4, 3));
  EXPECT_THAT(Stored(kDriverOrder), ElementsAre(1, 2, 4));
  EXPECT_FALSE(Exists(u"Boot0001"));
  EXPECT_FALSE(Exists(u"Driver0003"));
  OpenBootTab();
  EXPECT_THAT(Places("Boot"), ElementsAre("System 4", "System 3"));
}

TEST_F(BootRows, AHiddenOptionIsNoChoiceOfAPlace) {
  FocusRow("Boot Option #1");
  Type(u"\r");
  const auto choices = Texts();
  EXPECT_THAT(choices, Contains("Disabled"));
  EXPECT_THAT(choices, Contains("System 3"));
  EXPECT_THAT(choices, Not(Contains("System 2")));
  Press({SCAN_DOWN});
  Type(u"\r");
  EXPECT_THAT(Places("Boot"), ElementsAre("System 3", "System 1", "System 4"));
  Press({SCAN_F10});
  Type(u"\r");
  // Choosing System 3 for the first place exchanges it with System 1, while the hidden option
  // stays second: 1, 2, 3, 4 becomes 3, 2, 1, 4.
  EXPECT_THAT(Stored(engine::kBootOrder), ElementsAre(3, 2, 1, 4));
}

TEST_F(BootRows, TheCaptionDeletesNothingAndDiscardingBringsAnOptionBack) {
  FocusRow("Delete Boot Option");
  Type(u"\r\r");
  EXPECT_EQ(Places("Boot").size(), 3U);
  for (int i = 0; i < 3; ++i) Delete("Delete Boot Option", 1);
  // The three options that can be shown are gone, so there is nothing left to offer and the row
  // goes too. The focus was on that row and has to land on another.
  EXPECT_THAT(Texts(), Not(Contains("Delete Boot Option")));
  EXPECT_FALSE(FocusedRow().empty());

  Click("Exit");
  Click("Discard Changes");
  Type(u"\r");
  Click("Boot");
  EXPECT_THAT(Places("Boot"), ElementsAre("System 1", "System 3", "System 4"));
  EXPECT_TRUE(Exists(u"Boot0001"));
}

// A legacy option whose kind of device the machine lacks gets no group, and so no row among the groups.
class LegacyRows : public SetupTest {
 protected:
  void SetUp() override {
    machine().Attach<LegacyBios>();
    AddLegacyOption(1, u"Network", kNetwork);
    AddLegacyOption(2, u"Disks", kHardDisk);
    machine().variables().Set(engine::kBootOrder, ElementBytes(engine::Order{1, 2}));
    machine().variables().Set(engine::kLegacyDevOrder, ElementBytes(std::vector<uint16_t>{kHardDisk, 0, 4, 0}));
    EnterSetup();
    Click("Boot");
  }

  void AddLegacyOption(uint16_t number, const Text& name, uint16_t type) {
    // Written as 32 bits, the type fills the node's 16-bit device type and leaves the 16-bit
    // status flag after it at zero.
    const auto path = DevicePath().Append(DeviceNodeKind::kBbs, ByteWriter().U32(type).bytes());
    ByteWriter value;
    value.U32(1).U16(path.size()).TerminatedText(name).Append(path.bytes());
    machine().variables().Set({boot::OptionVariableName(OptionKind::kBoot, number).c_str(), EFI_GLOBAL_VARIABLE},
                              value.bytes());
  }

  static constexpr uint16_t kHardDisk = 2;
  static constexpr uint16_t kNetwork = 6;
};

TEST_F(LegacyRows, AGroupRowIsNamedAfterTheGroupThatItOpens) {
  EXPECT_THAT(Texts(), Contains("Hard Drive BBS Priorities"));
  EXPECT_THAT(Texts(), Not(Contains("Network Device BBS Priorities")));
  Click("Hard Drive BBS Priorities");
  EXPECT_THAT(Texts(), Contains("Boot Option #1"));
}

}  // namespace
}  // namespace vantrel::app
