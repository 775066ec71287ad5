#pragma once

#include "engine/data/form_tables.h"

namespace vantrel::boot {

// The entry of HOOK_SETUP_PAGES_READY: hangs the board's tabs under the root page, and marks the forms that are no
// tabs.
void ApplyBootFlowPageRules(engine::FormTables& tables);

}  // namespace vantrel::boot
