#pragma once

#include <map>

#include "engine/data/form_tables.h"
#include "engine/ifr/form_set_parser.h"
#include "engine/strings/hii_strings.h"

namespace vantrel::engine {

// Gives the varstores and questions of one parsed form set their rows in the variable list. A package list that is
// parsed again finds its earlier rows, and with them what the user has edited.
class VariableBinder {
 public:
  VariableBinder(FormTables& tables, HiiStrings& strings, EFI_HII_HANDLE handle, const ParsedFormSet& form_set);

  void ResolveQuestionVariable(Control& control);

 private:
  // Of a variable that holds one question's value: the varstore's id and the value's name.
  using OwnKey = std::pair<uint32_t, Text>;

  VariableIndex BindVarStore(const SetupVariable& store);
  bool CanTake(VariableIndex index, const SetupVariable& store) const;
  void Take(VariableIndex index, const SetupVariable& store);
  VariableIndex Append(SetupVariable variable);
  VariableIndex BindOwnVariable(SetupVariable variable);
  void AddSetupVariable(const EFI_GUID& form_set);

  FormTables& tables_;
  HiiStrings& strings_;
  EFI_HII_HANDLE handle_;
  // By varstore id. A store without a name is only the pattern of its questions' variables.
  std::map<uint32_t, VariableIndex> named_stores_;
  std::map<uint32_t, SetupVariable> nameless_stores_;
  std::map<OwnKey, VariableIndex> own_variables_;
};

// For a package list that is gone: nothing may be routed to its driver any more.
void ReleaseVariables(FormTables& tables, EFI_HII_HANDLE handle);

}  // namespace vantrel::engine
