// Colour sequences in text: ESC "[" bright ";" foreground ";" background "m", with ANSI colour codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text.h"

namespace vantrel::textui {

// What the sequences of a string have chosen so far.
struct AnsiColors {
  static constexpr uint8_t kUnset = 0xFF;

  // The text attribute, with those of its parts replaced that are set.
  uint8_t ApplyTo(uint8_t attribute) const;

  bool operator==(const AnsiColors&) const = default;

  uint8_t bright = kUnset;
  uint8_t foreground = kUnset;
  uint8_t background = kUnset;
};

// The length, with its "m", of the sequence that begins the text; 0 when none does. The last field is always the
// background, and what a sequence does not reach stays as it is.
size_t ParseAnsiColorSequence(TextView text, AnsiColors& colors);

// The same without the colours.
size_t ColorSequenceLength(TextView text);

// The last sequence in the text; empty when it has none.
TextView ExtractColorSequence(TextView text);

// Drops the sequences, also in the form that string packages use, with the ESC written out as "\x1b". One without an
// end takes the rest of the text with it.
Text StripColorCodes(TextView text);

}  // namespace vantrel::textui
