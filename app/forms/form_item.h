// What the rows of a form stand for. Most controls give one item; a template gives one for each of its instances.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/data/control.h"
#include "platform/text.h"

namespace vantrel::engine {
class TemplateFinder;
}  // namespace vantrel::engine

namespace vantrel::app {

class Session;

using ControlPtr = std::shared_ptr<engine::Control>;

struct FormItem {
  // The control of the page, and the one that is edited: the same, or a copy made for this instance.
  ControlPtr source;
  ControlPtr control;
  Text prompt;
  // In place of the control's own.
  std::optional<Text> help;
  // The place in an ordered list.
  size_t element = 0;
  // The prompt is a boot option's description, which may run to hundreds of characters: it keeps to one line.
  bool one_line = false;
  // False while the prompt is still to be read.
  bool named = true;
};

// A one-of that keeps no value: choosing a boot or driver option in it deletes that option.
bool IsDeletionList(const engine::Control& control);

// With the prompts in the current language. Controls that have nothing to show give no item. Reading a prompt is
// dear on a long form: past the first `named` items only the generated ones have theirs, and NameFormItem reads the
// prompt of another when it is shown. `generates` tells whether a template or an ordered list is among the controls,
// whose items come and go with the engine's values; without one the same controls give the same items.
std::vector<FormItem> ListFormItems(Session& session, std::span<const ControlPtr> controls, size_t named = SIZE_MAX,
                                    bool* generates = nullptr);
// Those of one control, after `items`, with the same meaning of `named`; `generates` is set, never cleared. The
// finder is shared by the controls listed one after another.
void AppendFormItems(Session& session, engine::TemplateFinder& templates, const ControlPtr& control,
                     std::vector<FormItem>& items, size_t named, bool* generates);
// Whether the control may give an item. Telling how many it gives is as dear as listing them.
bool GivesItems(const engine::Control& control);
void NameFormItem(Session& session, FormItem& item);
Text HelpOf(const Session& session, const FormItem& item);

// The page with the template for form sets that the setup data does not know; the root page when there is none.
engine::PageIndex FindAddedFormSetParent(Session& session);

}  // namespace vantrel::app
