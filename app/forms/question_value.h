// Between a question's bytes in the working copy and the value that a control shows.
#pragma once

#include "app/forms/form_item.h"
#include "gui/values/control_value.h"

namespace vantrel::app {

struct ShownValue {
  gui::ValueKind kind = gui::ValueKind::kNone;
  gui::ValueDescription description;
  gui::ControlValue value;
};

// A one-of whose stored value is none of its options is given its default, or else its smallest option.
ShownValue ReadShownValue(Session& session, const FormItem& item);

// Writes what a control has reported and asks the question's driver. A value that the driver refuses, or that a check
// of the question calls inconsistent, is taken back.
EFI_STATUS ChangeValue(Session& session, const FormItem& item, const gui::ControlValue& value);

}  // namespace vantrel::app
