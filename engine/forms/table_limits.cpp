#include "engine/forms/table_limits.h"

#include <algorithm>

#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/uefi/text_output.h"
#include "resources/string_ids.h"

namespace vantrel::engine {
namespace {

constexpr ptrdiff_t kMostVariables = 299;
constexpr size_t kMostControlsOnPage = 0xFFFD;
constexpr size_t kSecondsShown = 20;

void ShowUnrecoverableError(HiiStrings& hii_strings, Dialogs* dialogs, EFI_STRING_ID message_id) {
  Text title = hii_strings.OwnString(strings::kUnrecoverableError);
  Text message = hii_strings.OwnString(message_id);
  EFI_EVENT closed = nullptr;
  if (dialogs && !EFI_ERROR(dialogs->ShowInfoBox(title.data(), message.data(), kSecondsShown, &closed))) return;
  if (auto* console = SystemTable().ConOut)
    IgnoreStatus(console->OutputString(console, message.c_str()), "the console is the last place to tell");
}

}  // namespace

void ReportTableLimits(const FormTables& tables, HiiStrings& hii_strings, Dialogs* dialogs, size_t old_variable_count) {
  const auto is_stored = [](const SetupVariable& variable) { return !variable.Has(SetupVariable::kCacheOnly); };
  const auto& variables = tables.variables();
  if (variables.size() > old_variable_count && std::ranges::count_if(variables, is_stored) > kMostVariables) {
    ShowUnrecoverableError(hii_strings, dialogs, strings::kTooManyVariables);
  }
  if (std::ranges::any_of(tables.pages(),
                          [](const Page& page) { return page.controls.size() > kMostControlsOnPage; })) {
    ShowUnrecoverableError(hii_strings, dialogs, strings::kTooManyControls);
  }
}

}  // namespace vantrel::engine
