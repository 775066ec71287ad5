#include "board/memory_controller.h"

#include <algorithm>

#include "board/board.h"
#include "platform/board_settings.h"
#include "platform/readout_settings.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

namespace umc = settings::umc;

// In steps of 66.67 MT/s: DDR4-2666.
constexpr uint32_t kClockRatio = 40;

struct Timing {
  uint16_t prompt;
  uint32_t clocks;
};
constexpr Timing kTrainedTimings[] = {{2048, 19}, {2050, 19},  {2052, 19},  {2054, 43}, {2056, 19}, {2058, 62},
                                      {2064, 4},  {2066, 7},   {2068, 28},  {2070, 20}, {2072, 18}, {2074, 10},
                                      {2116, 1},  {2266, 467}, {2268, 347}, {2270, 214}};

// Both channels run alike.
uint32_t ReadRegister(uint32_t address) {
  constexpr uint32_t kOffsetMask = 0xFFF;
  if (std::ranges::count(umc::kBlocks, address & ~kOffsetMask) == 0) return 0;
  const uint32_t offset = address & kOffsetMask;
  uint32_t value = offset == umc::kClockRatio ? kClockRatio : 0;
  for (const settings::RegisterField& field : umc::kTimings) {
    const Timing* timing = std::ranges::find(kTrainedTimings, field.prompt, &Timing::prompt);
    if (field.offset == offset && timing != std::end(kTrainedTimings)) value |= timing->clocks << field.shift;
  }
  return value;
}

EFI_STATUS EFIAPI ReadBoardRegister(BOARD_REGISTER_PROTOCOL*, uint16_t index, uint8_t* value) {
  constexpr uint8_t kVariant = 2;
  *value = index == settings::kBoardVariantRegister ? kVariant : 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CheckReady(BOARD_REGISTER_PROTOCOL*, uint64_t* value) {
  *value = 0;
  return EFI_SUCCESS;
}

}  // namespace

MemoryController::MemoryController(Board& board) : registers_{nullptr, ReadBoardRegister, {}, CheckReady} {
  IgnoreStatus(installed_.Install(nullptr, &registers_),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  constexpr uint64_t kIndex = settings::kPciConfigurationWindow + umc::kIndex;
  constexpr uint64_t kData = settings::kPciConfigurationWindow + umc::kData;
  board.hardware().ClaimMemory(kIndex, kIndex,
                               {[this](uint64_t, size_t) { return index_; },
                                [this](uint64_t, size_t, uint64_t value) { index_ = static_cast<uint32_t>(value); }});
  board.hardware().ClaimMemory(kData, kData, {[this](uint64_t, size_t) { return ReadRegister(index_); }, {}});
}

}  // namespace vantrel::board
