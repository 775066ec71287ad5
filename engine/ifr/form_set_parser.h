#pragma once

#include <memory>
#include <vector>

#include "engine/data/page.h"
#include "engine/data/setup_data_format.h"
#include "platform/result.h"

namespace vantrel::engine {

// What a forms package declares. Nothing in it has a handle or a row in the variable list yet, and its page indices
// are positions in `pages`, where the first page has no parent.
struct ParsedFormSet {
  FORMSET_INFO info{};
  EFI_GUID class_guid{};
  EFI_STRING_ID title = 0;
  EFI_STRING_ID help = 0;
  std::vector<SetupVariable> var_stores;
  std::vector<Page> pages;
};

// EFI_UNSUPPORTED for anything but a forms package that opens with a form set, EFI_INVALID_PARAMETER for a malformed
// one: an opcode that is too short or does not fit, a scope left open, a varstore name without an end.
Result<ParsedFormSet> ParseFormSet(const std::shared_ptr<const Buffer>& package);

}  // namespace vantrel::engine
