#pragma once

#include <span>

#include "engine/data/form_tables.h"
#include "engine/forms/form_package.h"

namespace vantrel::engine {

// Fills the root page, which belongs to no package list, with a link to each form set and to the board's chief forms.
// Controls of type kNone set the links apart.
void BuildRootPage(FormTables& tables, std::span<const FormPackage> packages);

}  // namespace vantrel::engine
