#pragma once

#include "engine/data/form_tables.h"
#include "engine/dialogs.h"
#include "engine/strings/hii_strings.h"

namespace vantrel::engine {

// Warns the user when the forms have more variables or controls than setup is made for. They are all kept. Without
// dialogs the warning goes to the console.
void ReportTableLimits(const FormTables& tables, HiiStrings& hii_strings, Dialogs* dialogs, size_t old_variable_count);

}  // namespace vantrel::engine
