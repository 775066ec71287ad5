// The values in the working copy, as expressions see them.
#pragma once

#include "engine/data/page.h"
#include "engine/expression/ifr_value.h"

namespace vantrel::engine {

struct Engine;

// The question is looked for on the page, then in its package list; EFI_NOT_FOUND when neither has it. A checkbox
// gives a boolean, a string question its text, and any other a number. `number` is always the first eight bytes.
Result<IfrValue> LoadQuestionValue(Engine& engine, EFI_QUESTION_ID question, PageIndex page);
EFI_STATUS StoreQuestionValue(Engine& engine, EFI_QUESTION_ID question, PageIndex page, const IfrValue& value);

// The first present page of a form set.
Result<PageIndex> FindFirstPageOfFormSet(const Engine& engine, const EFI_GUID& form_set);
// The top page of the one form set whose driver has this device path.
Result<PageIndex> FindTopPageOfDevice(Engine& engine, TextView device_path);

}  // namespace vantrel::engine
