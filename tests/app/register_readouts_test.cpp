/*
 * Checks the register values shown beside settings against a simulated window of hardware
 * registers. A test gives Answer a function that plays the hardware, and writes land in
 * `written_`, so a reply can depend on what was selected just before. Readouts then formats one
 * prompt's readouts directly, while the first test reads them off the focused row.
 */
#include "app/readouts/register_readouts.h"

#include <map>

#include "app/advanced/advanced_page.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::ElementsAre;

constexpr uint64_t kWindow = 0xF8000000;

class RegisterReadoutsTest : public SetupTest {
 protected:
  void SetUp() override { EnterSetup(); }

  template <uint8_t kValue>
  static EFI_STATUS EFIAPI ReadVariant(BOARD_REGISTER_PROTOCOL*, uint16_t, uint8_t* value) {
    *value = kValue;
    return EFI_SUCCESS;
  }
  template <uint8_t kValue>
  void SetVariant() {
    machine().Call([] { LocateProtocol<BOARD_REGISTER_PROTOCOL>()->Read = ReadVariant<kValue>; });
  }
  // Puts `read` behind the configuration window. It finds what was written in `written_`.
  void Answer(const std::function<uint64_t(uint64_t offset)>& read) {
    read_ = read;
    board().hardware().ClaimMemory(
        kWindow, kWindow + 0xFFFFF,
        {[this](uint64_t address, size_t) { return read_(address - kWindow); },
         [this](uint64_t address, size_t, uint64_t value) { written_.at(address - kWindow) = value; }});
  }
  // Side by side, each followed by a bar.
  std::string Readouts(uint16_t prompt) {
    // A readout without a value adds only its bar, so "||" means two empty readouts, while an
    // empty string means that the prompt lists none.
    std::string texts;
    machine().Call([&] {
      for (const Readout readout : ListReadouts(prompt)) {
        const Text text = GetRegisterReadoutText(prompt, readout);
        const sim::HostScope host;
        texts += Narrow(text) + "|";
      }
    });
    return texts;
  }

  std::function<uint64_t(uint64_t)> read_;
  // Writes go through at(), which throws for an offset that is not a key here, so a new register
  // to be written needs its entry.
  std::map<uint64_t, uint64_t> written_{{0xB8, 0}, {0xC110C, 0xF6}, {0xC2098, 0}};
};

TEST_F(RegisterReadoutsTest, RowsShowTheRunningValuesAndFollowThem) {
  if (!session().IsShowing<AdvancedPage>()) Press(SCAN_F7);
  Click("Tuning");
  FocusRow("SoC Voltage");
  EXPECT_THAT(FocusedRow(), ElementsAre("SoC Voltage", "1.025V", "Auto"));
  FocusRow("DRAM Timing Control");
  Press(u'\r');
  FocusRow("Row Active Time (tRAS)");
  EXPECT_THAT(FocusedRow(), ElementsAre("Row Active Time (tRAS)", "   43", "   43", "Auto"));

  // Each offset gives 0x2A01, whose second byte, 0x2A, is the 42 expected below.
  Answer([](uint64_t) { return 0x2A01; });
  // While a button is held, the registers are left alone.
  auto& pointer = *board().Find<board::PointerInput>();
  pointer.Report({2, 2}, PointerCode::kLeftButton);
  Settle(3500);
  EXPECT_THAT(FocusedRow(), ElementsAre("Row Active Time (tRAS)", "   43", "   43", "Auto"));
  pointer.Report({2, 2}, PointerCode::kNone);
  Settle(3500);
  EXPECT_THAT(FocusedRow(), ElementsAre("Row Active Time (tRAS)", "   42", "   42", "Auto"));
}

TEST_F(RegisterReadoutsTest, TheVariantDecidesWhichBlockIsWhichChannel) {
  // The reply follows the selector last written to 0xB8. For 0x50260 it packs three numbers into
  // one word: 260 from bit 11 and 160 from bit 22 are expected below.
  Answer([this](uint64_t) -> uint64_t {
    if (written_[0xB8] == 0x50200) return 48;
    return written_[0xB8] == 0x50260 ? 160U << 22 | 260 << 11 | 350 : 0x80;
  });
  SetVariant<3>();
  EXPECT_EQ(Readouts(2268), "  260||");
  SetVariant<0x85>();
  EXPECT_EQ(Readouts(2270), "|  160|");
  EXPECT_EQ(Readouts(2118), "");
  SetVariant<6>();
  EXPECT_EQ(Readouts(2270), "");
  EXPECT_EQ(Readouts(1985), "1.050V|");
}

TEST_F(RegisterReadoutsTest, TheFirstVariantSelectsAChannelAndGivesUpOnASilentInterface) {
  SetVariant<1>();
  bool has_channel_b = true;
  uint32_t done = 1U << 31;
  // Captures the two locals by reference, so changing them later changes the replies without
  // another Answer.
  Answer([&](uint64_t offset) -> uint64_t {
    const bool channel_b = written_[0xC110C] & 1;
    switch (offset) {
      case 0xC110C: return written_[offset];
      // Bit 0 of 0xC110C selects the channel; this register and the next each give 1 only for
      // their own.
      case 0xC2040: return !channel_b;
      case 0xC2048: return channel_b && has_channel_b;
      case 0xC22A0: return 420 << 16 | 312;
      case 0xC2094: return channel_b << 20;
      case 0xC2098: return done;
      case 0xC209C: return written_[0xC2098] == 0x10041 ? 49 : (channel_b ? 2 : 15);
      default: return 0;
    }
  });
  EXPECT_EQ(Readouts(2060), "  312|  420|");
  EXPECT_EQ(Readouts(2116), "    1|    2|");
  EXPECT_EQ(Readouts(2118), "   30|    0|");
  // From 0xF6 at the start, the upper four bits are kept and bit 0 is left set.
  EXPECT_EQ(written_[0xC110C], 0xF1U);
  has_channel_b = false;
  EXPECT_EQ(Readouts(2122), " 53.3||");
  // Bit 31 of 0xC2098 now never comes on, so waiting for it must end by itself, with both texts
  // empty.
  done = 0;
  EXPECT_EQ(Readouts(2122), "||");
}

}  // namespace
}  // namespace vantrel::app
