#include "board/main_form_set.h"

#include <algorithm>
#include <array>

#include "board/board.h"
#include "board/main_forms_ids.h"
#include "board/volume_files.h"
#include "platform/debug.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

namespace question = main_forms::question;

EFI_STATUS OpenUserProfiles(BrowserAction action, EFI_IFR_TYPE_VALUE*, BrowserActionRequest*) {
  if (action != BrowserAction::kChanging) return EFI_UNSUPPORTED;
  IgnoreStatus(UserProfiles::Launch(), "it tells the user why, when it cannot");
  return EFI_SUCCESS;
}

// The driver works these out, in more detail, only after defaults are loaded or changes are discarded.
void WriteKeyStates() {
  namespace states = main_forms::store::key_states;
  constexpr EFI_GUID kSignatureDatabases = MakeGuid("D719B2CB-3D3A-4596-A3BC-DAD00E67656F");
  constexpr Variable kKeys[states::kSize] = {
      {u"dbx", kSignatureDatabases}, {u"dbt", kSignatureDatabases}, {u"dbr", kSignatureDatabases},
      {u"db", kSignatureDatabases},  {u"KEK", EFI_GLOBAL_VARIABLE}, {u"PK", EFI_GLOBAL_VARIABLE},
  };
  std::array<bool, states::kSize> installed{};
  std::ranges::transform(kKeys, installed.begin(), &Variable::Exists);
  IgnoreStatus(Variable{states::kName, states::kGuid, states::kAttributes}.WriteAs(installed),
               "the states are read again at the next start");
}

}  // namespace

MainFormSet::MainFormSet(Board& board) {
  WriteKeyStates();
  OnQuestion(question::kUserProfile, OpenUserProfiles);
  auto packages = board.volume().Read(kMainFormsFile);
  Debug("board: publish main forms: %r", packages ? Publish(*packages) : packages.status());
  if (packages) profiles_.set_forms(std::move(*packages));
}

}  // namespace vantrel::board
