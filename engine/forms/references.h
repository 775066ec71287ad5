#pragma once

#include "engine/data/form_tables.h"
#include "engine/strings/hii_strings.h"

namespace vantrel::engine {

// Finds the destinations of the references that may lead out of their form set. To be run whenever pages come or go.
void ResolveRefTargets(FormTables& tables, HiiStrings& strings, EFI_HII_DATABASE_PROTOCOL& database);

}  // namespace vantrel::engine
