#pragma once

namespace vantrel::engine {

// A drive that preserves its software settings would stay unlocked across the reset that ends setup. This turns the
// feature off on every unlocked drive with a password, so that the next start asks for it again.
void DisableSataSettingsPreservation();

}  // namespace vantrel::engine
