// A question's bytes in the working copy.
#pragma once

#include "engine/data/control.h"
#include "platform/secret_bytes.h"

namespace vantrel::engine {

struct Engine;

// Where a question's value lies in its variable.
struct ValueRange {
  size_t end() const { return offset + width; }

  size_t offset = 0;
  size_t width = 0;
};

// The width is 0 for a control that keeps nothing in a variable.
ValueRange StoredValueRange(const Control& control);

// As controls see it; zeros when it cannot be read.
SecretBytes ReadWorkingValue(Engine& engine, const Control& control);

// An edit, unless the working copy holds these bytes already: then setup has no change to report.
EFI_STATUS WriteWorkingValueIfChanged(Engine& engine, const Control& control, Bytes value);

// Takes the value that the store holds now. When the working copy has that already, the driver is asked for it.
EFI_STATUS ReadControlValue(Engine& engine, const Control& control);

}  // namespace vantrel::engine
