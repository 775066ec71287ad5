#include "app/core/question_walk.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "platform/board_settings.h"

namespace vantrel::app {
namespace {

using engine::Condition;
using engine::ControlType;

constexpr ControlType kSettingTypes[] = {ControlType::kOneOf, ControlType::kCheckbox, ControlType::kNumeric,
                                         ControlType::kString};

bool IsListedForm(const engine::FormTables& tables, const engine::Page& page, FormSets form_sets) {
  if (!page.present() || page.form_id == 0 || page.form_set >= tables.form_sets().size()) return false;
  if (form_sets == FormSets::kAll) return true;
  if (page.Has(engine::Page::kAddedFormSet) && page.form_id != settings::kListedAddedForm) return false;
  return std::ranges::count(settings::kListedFormSets, tables.form_sets()[page.form_set].Guid) != 0;
}

bool IsSetting(engine::Engine& engine, const engine::Control& control) {
  return std::ranges::count(kSettingTypes, control.type) != 0 &&
         GetConditionCompareValue(engine, control) == engine::kNoCompareValue;
}

template <typename Taken>
std::vector<std::shared_ptr<engine::Control>> ListControls(engine::Engine& engine, std::span<const uint16_t> skipped,
                                                           FormSets form_sets, Taken taken) {
  std::vector<std::shared_ptr<engine::Control>> listed;
  for (const engine::Page& page : engine.tables.pages()) {
    if (!IsListedForm(engine.tables, page, form_sets) || std::ranges::count(skipped, page.form_id) != 0) continue;
    for (const auto& control : page.controls) {
      if (taken(*control)) listed.push_back(control);
    }
  }
  return listed;
}

}  // namespace

std::vector<std::shared_ptr<engine::Control>> ListQuestions(engine::Engine& engine, std::span<const uint16_t> skipped,
                                                            FormSets form_sets) {
  return ListControls(engine, skipped, form_sets,
                      [&](const engine::Control& control) { return IsSetting(engine, control); });
}

std::vector<std::shared_ptr<engine::Control>> ListPasswords(engine::Engine& engine, std::span<const uint16_t> skipped) {
  return ListControls(engine, skipped, FormSets::kBoard,
                      [](const engine::Control& control) { return control.type == ControlType::kPassword; });
}

std::vector<std::shared_ptr<engine::Control>> ListSettings(engine::Engine& engine, std::span<const uint16_t> skipped,
                                                           FormSets form_sets) {
  auto listed = ListQuestions(engine, skipped, form_sets);
  std::erase_if(listed, [&](const auto& control) {
    const Condition condition = engine.conditions.EvaluateControlCondition(*control);
    return condition != Condition::kNone && condition != Condition::kGrayedOut;
  });
  return listed;
}

}  // namespace vantrel::app
