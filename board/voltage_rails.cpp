#include "board/voltage_rails.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

template <uint64_t kMillivolts>
EFI_STATUS EFIAPI Steady(uint64_t* millivolts) {
  *millivolts = kMillivolts;
  return EFI_SUCCESS;
}

}  // namespace

VoltageRails::VoltageRails()
    : protocols_{{{Steady<1216>},
                  {Steady<1025>},
                  {Steady<1200>},
                  {Steady<1800>},
                  {Steady<1050>},
                  {Steady<2500>},
                  {Steady<600>},
                  {Steady<900>},
                  {Steady<1050>}}} {
  for (size_t i = 0; i < kCount; ++i)
    IgnoreStatus(
        installed_[i].Install(nullptr, settings::kVoltageRails[i].protocol, &protocols_[i]),
        "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

}  // namespace vantrel::board
