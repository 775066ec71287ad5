/*
 * Turns a question's prompt id into the text of a value read from the hardware at that moment.
 * ListReadouts says which readings a prompt has, and GetRegisterReadoutText fetches one of them.
 * The board variant decides which register layout the memory fields use, and voltages come from a
 * protocol instead. Several registers are reached by writing a selector first and then reading, so
 * the order of these accesses matters throughout.
 */
#include "app/readouts/register_readouts.h"

#include <algorithm>
#include <optional>
#include <span>

#include "app/board/board_values.h"
#include "platform/firmware.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/readout_settings.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using settings::RegisterField;
namespace dct = settings::dct;
namespace umc = settings::umc;

// With the pause below, a read is given up after about 100 * 10 = 1000 microseconds.
constexpr int kPhyPolls = 100;
constexpr size_t kPhyPollMicroseconds = 10;
constexpr uint64_t kMillivoltsInAVolt = 1000;

// The exchanged layout has the same registers as kUmc, with the blocks of the two channels
// swapped.
enum class Layout { kUnknown, kDct, kUmc, kUmcExchanged };

// The resistance is text because some values have a fraction, and it is just displayed.
struct Impedance {
  uint32_t field;
  TextView ohms;
};
constexpr Impedance kCommandImpedances[] = {{1, u"120"}, {3, u"60"}, {7, u"40"}, {15, u"30"}, {31, u"24"}, {63, u"20"}};
constexpr Impedance kDataImpedances[] = {{1, u"480"},   {4, u"240"},    {5, u"160"},    {12, u"120"},   {13, u"96"},
                                         {15, u"80"},   {21, u"68"},    {48, u"60"},    {49, u"53.3"},  {52, u"48"},
                                         {53, u"43.6"}, {112, u"40"},   {113, u"36.9"}, {116, u"34.3"}, {117, u"32"},
                                         {124, u"30"},  {125, u"28.2"}, {127, u"26.7"}};

Layout ReadLayout() {
  switch (ReadBoardVariant()) {
    case 1: return Layout::kDct;
    case 3:
    case 4: return Layout::kUmc;
    case 2:
    case 5: return Layout::kUmcExchanged;
    default: return Layout::kUnknown;
  }
}

template <typename Row, size_t kCount>
const Row* FindRow(const Row (&table)[kCount], uint16_t prompt) {
  // Works for tables whose rows have a prompt member; null means that the prompt is not in this
  // table.
  const Row* row = std::ranges::find(table, prompt, &Row::prompt);
  return row == std::end(table) ? nullptr : row;
}

uint32_t Read(uint32_t offset) { return hardware::ReadMemory<uint32_t>(settings::kPciConfigurationWindow + offset); }
void Write(uint32_t offset, uint32_t value) {
  hardware::WriteMemory(settings::kPciConfigurationWindow + offset, value);
}

uint32_t Extract(const RegisterField& field, uint32_t value, bool channel_b) {
  // The shift binds tighter than the mask, so the order is shift, mask, bias. A value of 0x0B00
  // with shift 8, mask 0x1F and bias 5 gives 11 + 5 = 16.
  return (value >> (field.shift + (channel_b ? field.channel_b_shift : 0)) & field.mask) + field.bias;
}

// False when the channel has no memory.
bool SelectDctChannel(bool channel_b) {
  // The other bits of the register are kept. The selection stays in force after the return, and
  // the reads that follow depend on it.
  Write(dct::kChannelSelect, (Read(dct::kChannelSelect) & ~dct::kChannelSelectMask) | (channel_b ? 1 : 0));
  return std::ranges::any_of(dct::kChipSelects, [](uint32_t offset) { return Read(offset) != 0; });
}

std::optional<uint32_t> ReadPhy(uint32_t offset) {
  // Writing the offset starts the access. The same register then reports when it is done, and the
  // data register must not be read before that.
  Write(dct::kPhyOffset, offset);
  for (int poll = 0; poll < kPhyPolls; ++poll) {
    if (Read(dct::kPhyOffset) & dct::kPhyDone) return Read(dct::kPhyData);
    IgnoreStatus(BootServices().Stall(kPhyPollMicroseconds), "a wait that is cut short only polls sooner");
  }
  return std::nullopt;
}

Text ReadDctPhyField(const RegisterField& field, std::span<const Impedance> impedances, bool channel_b) {
  const std::optional<uint32_t> value = ReadPhy(field.offset);
  if (!value) return {};
  // The field must match a row exactly: 12 in the data table gives 120. A value without a row is
  // shown as 0, whereas a read that timed out gives no text.
  const auto found = std::ranges::find(impedances, Extract(field, *value, channel_b), &Impedance::field);
  return Format(u"%5s", found == impedances.end() ? TextView(u"0") : found->ohms);
}

Text ReadDctText(uint16_t prompt, bool channel_b) {
  // Has to come before the reads below, direct or through the PHY, since their offsets are the
  // same for both channels.
  if (!SelectDctChannel(channel_b)) return {};
  if (const auto* field = FindRow(dct::kTimings, prompt)) {
    return Format(u"%5d", Extract(*field, Read(field->offset), channel_b));
  }
  if (const auto* field = FindRow(dct::kCommandDrivers, prompt)) {
    return ReadDctPhyField(*field, kCommandImpedances, channel_b);
  }
  const auto* field = FindRow(dct::kDataDrivers, prompt);
  return field ? ReadDctPhyField(*field, kDataImpedances, channel_b) : Text();
}

uint32_t ReadUmc(uint32_t address) {
  // Index and data form a pair: another index write between these two lines would make the read
  // return a different register.
  Write(umc::kIndex, address);
  return Read(umc::kData);
}

Text ReadUmcText(uint16_t prompt, uint32_t block) {
  const auto* field = FindRow(umc::kTimings, prompt);
  // A block whose clock ratio field is 0 gives no text, and its timing register is not read.
  if (!field || (ReadUmc(block + umc::kClockRatio) & umc::kClockRatioMask) == 0) return {};
  // The block address already picks the channel, so the extra shift for channel B is not applied.
  return Format(u"%5d", Extract(*field, ReadUmc(block + field->offset), false));
}

Text ReadVoltageText(uint16_t prompt) {
  const auto* rail = FindRow(settings::kVoltageRails, prompt);
  const auto* reading = rail ? LocateProtocol<VOLTAGE_READING_PROTOCOL>(rail->protocol) : nullptr;
  uint64_t millivolts = 0;
  // A failed read may have left something in the variable. A missing rail, a missing protocol and
  // a failure thus all show 0.000V.
  if (reading && EFI_ERROR(reading->Read(&millivolts))) millivolts = 0;
  // The remainder is padded to three digits: 1050 millivolts become 1.050V.
  return Format(u"%d.%03dV", millivolts / kMillivoltsInAVolt, millivolts % kMillivoltsInAVolt);
}

// Must look in the same tables as ReadDctText and ReadUmcText, or a label would be made that stays
// without a text.
bool IsMemoryField(uint16_t prompt) {
  switch (ReadLayout()) {
    case Layout::kUnknown: return false;
    case Layout::kDct:
      return FindRow(dct::kTimings, prompt) || FindRow(dct::kCommandDrivers, prompt) ||
             FindRow(dct::kDataDrivers, prompt);
    default: return FindRow(umc::kTimings, prompt);
  }
}

}  // namespace

std::vector<Readout> ListReadouts(uint16_t prompt) {
  // The memory tables are asked first, so a prompt that is also a voltage rail would get the two
  // channels.
  if (IsMemoryField(prompt)) return {Readout::kChannelA, Readout::kChannelB};
  if (FindRow(settings::kVoltageRails, prompt)) return {Readout::kVoltage};
  return {};
}

Text GetRegisterReadoutText(uint16_t prompt, Readout readout) {
  if (readout == Readout::kVoltage) return ReadVoltageText(prompt);
  const bool channel_b = readout == Readout::kChannelB;
  switch (ReadLayout()) {
    case Layout::kDct: return ReadDctText(prompt, channel_b);
    case Layout::kUmc: return ReadUmcText(prompt, umc::kBlocks[channel_b ? 1 : 0]);
    // Channel A is read from block 1 and channel B from block 0 here.
    case Layout::kUmcExchanged: return ReadUmcText(prompt, umc::kBlocks[channel_b ? 0 : 1]);
    default: return {};
  }
}

}  // namespace vantrel::app
