#pragma once

#include <span>

#include "engine/data/page.h"

namespace vantrel::engine {

// Gives the references within one form set their destinations, and each form the last one that leads to it as its
// parent. Parents never form a circle. Page indices are positions in `pages`; kNoPage stands for none.
void LinkForms(const EFI_GUID& form_set, std::span<Page> pages);

}  // namespace vantrel::engine
