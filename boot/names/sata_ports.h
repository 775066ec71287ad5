// Which of the board's connectors a disk is plugged into.
#pragma once

#include <optional>

#include "platform/board_settings.h"

namespace vantrel::boot {

// Ports count from 0, and are shown counted from 1.
inline constexpr uint16_t kM2Port = 6;

// The processor's place among settings::kProcessorSignatures, from 1; nothing for one that the board does not know.
std::optional<uint8_t> GetCpuFamilyClass();

// The port behind a channel of the chipset's or the processor's controller, in AHCI mode.
std::optional<uint16_t> ChipsetPort(uint32_t channel);
std::optional<uint16_t> ProcessorPort(uint32_t channel, const settings::M2Wiring& m2);

// Nothing for a disk that is not on one of the board's own SATA controllers.
std::optional<uint16_t> GetSataPortIndex(EFI_HANDLE disk);

}  // namespace vantrel::boot
