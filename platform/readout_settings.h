// The part of the board's settings that says where the running value of a memory timing or a voltage is read. A setting
// is known by the string id of its prompt.
#pragma once

#include "platform/board_settings.h"

namespace vantrel::settings {

// The forms of the setup form set that show running values.
inline constexpr uint16_t kFormsWithReadouts[] = {10009, 10410};

struct RegisterField {
  uint16_t prompt;
  // Like those below, into kPciConfigurationWindow or into a block behind an index register.
  uint32_t offset;
  uint32_t mask;
  uint8_t shift = 0;
  // For a register that both channels share.
  uint8_t channel_b_shift = 0;
  // For a field that does not count from 0.
  uint8_t bias = 0;
};

// Board variant 1: one set of DRAM controller registers, which shows the selected channel.
namespace dct {
inline constexpr uint32_t kChannelSelect = 0xC110C;
inline constexpr uint32_t kChannelSelectMask = 7;
inline constexpr uint32_t kChipSelects[] = {0xC2040, 0xC2048};
inline constexpr uint32_t kPhyOffset = 0xC2098;
inline constexpr uint32_t kPhyData = 0xC209C;
inline constexpr uint32_t kPhyDone = 1U << 31;

inline constexpr RegisterField kTimings[] = {
    {2048, 0xC2200, 0x1F},     {2050, 0xC2200, 0x1F, 8},    {2052, 0xC2200, 0x1F, 8},      {2054, 0xC2200, 0x3F, 24},
    {2056, 0xC2200, 0x1F, 16}, {2058, 0xC2204, 0xFF},       {2064, 0xC2204, 0xF, 8},       {2066, 0xC2204, 0xF, 12},
    {2068, 0xC2204, 0x3F, 16}, {2074, 0xC2204, 0xF, 24},    {2060, 0xC22A0, 0x7FF, 0, 16}, {2070, 0xC222C, 0x1F},
    {2072, 0xC220C, 0x1F},     {2240, 0xC2228, 0xFF, 0, 8}, {2116, 0xC2094, 1, 20, 0, 1},
};
// Behind kPhyOffset and kPhyData.
inline constexpr RegisterField kCommandDrivers[] = {
    {2118, 0x3041, 0x3F}, {2119, 0x209041, 0x3F}, {2120, 0x4041, 0x3F}, {2121, 0x102041, 0x3F}};
inline constexpr RegisterField kDataDrivers[] = {{2122, 0x10041, 0x7F}, {2123, 0x18041, 0x7F}, {2124, 0x1B04D, 0xF}};
}  // namespace dct

// Board variants 2 to 5: a block of registers for each channel, behind an index and a data register.
namespace umc {
inline constexpr uint32_t kIndex = 0xB8;
inline constexpr uint32_t kData = 0xBC;
inline constexpr uint32_t kBlocks[] = {0x50000, 0x150000};
// Its field is 0 on a channel without memory.
inline constexpr uint32_t kClockRatio = 0x200;
inline constexpr uint32_t kClockRatioMask = 0x7F;

inline constexpr RegisterField kTimings[] = {
    {2048, 0x204, 0x3F},      {2054, 0x204, 0x7F, 8},  {2050, 0x204, 0x3F, 16}, {2052, 0x204, 0x3F, 24},
    {2058, 0x208, 0xFF},      {2056, 0x208, 0x3F, 16}, {2064, 0x20C, 0x1F},     {2066, 0x20C, 0x1F, 8},
    {2074, 0x20C, 0x1F, 24},  {2068, 0x210, 0xFF},     {2072, 0x214, 0x3F},     {2070, 0x218, 0xFF},
    {2260, 0x21C, 0xFFF, 20}, {2116, 0x254, 3},        {2266, 0x260, 0x7FF},    {2268, 0x260, 0x7FF, 11},
    {2270, 0x260, 0x3FF, 22},
};
}  // namespace umc

// Each names a VOLTAGE_READING_PROTOCOL.
struct VoltageRail {
  uint16_t prompt;
  EFI_GUID protocol;
};
inline constexpr VoltageRail kVoltageRails[] = {
    {1872, MakeGuid("0E4B7A15-63D2-4C89-9F30-B5A18C27D641")}, {1898, MakeGuid("A7D3258C-1F64-4B0E-8C52-39E6F07B14AD")},
    {1979, MakeGuid("6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF")}, {1982, MakeGuid("52C9E8B0-7A3D-41F6-B184-6D20C5F39E77")},
    {1985, MakeGuid("D81F6043-B9E5-4A72-A6CB-04873E5D92F1")}, {1988, MakeGuid("3B65A9DE-C207-4E18-95F4-E1729A0C6B38")},
    {1992, MakeGuid("94E0C7F2-58AB-4D35-B769-2CF4158D03EA")}, {2000, MakeGuid("6F28D4B1-0C93-47EA-8215-A9B63D70E5C4")},
    {2002, MakeGuid("C1573E6A-E48F-4096-BD21-7F05B8A2493C")},
};

}  // namespace vantrel::settings
