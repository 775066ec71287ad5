#pragma once

#include <memory>
#include <vector>

#include "engine/data/page.h"
#include "engine/data/setup_data_format.h"
#include "platform/result.h"

namespace vantrel::engine {

// What of a form set to read. Its outline is the form set, its varstores and its forms without their questions: enough
// to tell whether the setup data holds the forms already, which then need no questions of their own.
enum class FormSetParts : uint8_t { kOutline, kAll };

// What a forms package declares. Nothing in it has a handle or a row in the variable list yet, and its page indices
// are positions in `pages`, where the first page has no parent.
struct ParsedFormSet {
  FORMSET_INFO info{};
  EFI_GUID class_guid{};
  EFI_STRING_ID title = 0;
  EFI_STRING_ID help = 0;
  std::vector<SetupVariable> var_stores;
  std::vector<Page> pages;  // Without controls or parents when only the outline was read.
  FormSetParts parts = FormSetParts::kAll;
};

// EFI_UNSUPPORTED for anything but a forms package that opens with a form set, EFI_INVALID_PARAMETER for a malformed
// one: an opcode that is too short or does not fit, a scope left open, a varstore name without an end. The outline is
// refused for the same faults as the whole.
Result<ParsedFormSet> ParseFormSet(const std::shared_ptr<const Buffer>& package,
                                   FormSetParts parts = FormSetParts::kAll);

}  // namespace vantrel::engine
