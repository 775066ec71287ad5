#include "engine/questions/password.h"

#include "engine/engine.h"
#include "platform/board_settings.h"

namespace vantrel::engine {
namespace {

bool IsOfFormSet(const FormTables& tables, const Control& control, const EFI_GUID& form_set) {
  if (control.page >= tables.pages().size()) return false;
  const size_t row = tables.pages()[control.page].form_set;
  return row < tables.form_sets().size() && tables.form_sets()[row].Guid == form_set;
}

}  // namespace

bool IsSecurityVariableControl(const Engine& engine, const Control& control) {
  const auto& exception = settings::kPasswordQuestion;
  if (control.question_id == exception.question_id && IsOfFormSet(engine.tables, control, exception.form_set)) {
    return exception.is_encoded;
  }
  return control.variable == kPasswordVariable || control.variable == kHddSecurityVariable;
}

SecretBytes EncodePasswordCopy(const Engine& engine, TextView text, size_t size) {
  if (text.empty()) return SecretBytes(size);
  Text field(size / sizeof(char16_t), u'\0');
  text.copy(field.data(), field.size());
  engine.hooks.RunHook(HOOK_ENCODE_PASSWORD, {}, field);
  SecretBytes encoded(size, ElementBytes(field));
  Wipe(field);
  return encoded;
}

}  // namespace vantrel::engine
