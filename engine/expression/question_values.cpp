#include "engine/expression/question_values.h"

#include "engine/engine.h"
#include "engine/forms/package_lists.h"
#include "engine/questions/control_value.h"
#include "platform/byte_reader.h"

namespace vantrel::engine {
namespace {

const Control* FindQuestion(Engine& engine, EFI_QUESTION_ID question, PageIndex index) {
  const auto page = engine.tables.GetPageRecord(index);
  return page && (*page)->present() ? engine.question_index.FindQuestion(**page, question) : nullptr;
}

bool IsTopPage(const std::deque<Page>& pages, const Page& page) {
  if (!page.present() || page.index == kRootPage) return false;
  // An added form set is listed under a page of the main one.
  return page.parent == kRootPage || page.parent >= pages.size() || pages[page.parent].handle != page.handle;
}

}  // namespace

Result<IfrValue> LoadQuestionValue(Engine& engine, EFI_QUESTION_ID question, PageIndex page) {
  const Control* control = FindQuestion(engine, question, page);
  if (!control) return EFI_NOT_FOUND;

  const SecretBytes stored = ReadWorkingValue(engine, *control);
  IfrValue value = IfrValue::Number(LoadLittleEndian(stored.bytes()));
  if (control->type == ControlType::kCheckbox || control->type == ControlType::kMarkedCheckbox) {
    value.type = IfrType::kBoolean;
  } else if (control->type == ControlType::kString) {
    value.type = IfrType::kString;
    value.text = ByteReader(stored.bytes()).FixedText(stored.size() / sizeof(char16_t));
  }
  return value;
}

EFI_STATUS StoreQuestionValue(Engine& engine, EFI_QUESTION_ID question, PageIndex page, const IfrValue& value) {
  const Control* control = FindQuestion(engine, question, page);
  if (!control) return EFI_NOT_FOUND;

  const ValueRange range = StoredValueRange(*control);
  const SecretBytes field = value.IsString()
                                ? SecretBytes(range.width, ElementBytes(value.text))
                                : SecretBytes(std::min(range.width, sizeof(value.number)), BytesOf(value.number));
  return WriteWorkingValueIfChanged(engine, *control, field.bytes());
}

Result<PageIndex> FindFirstPageOfFormSet(const Engine& engine, const EFI_GUID& form_set) {
  const auto& form_sets = engine.tables.form_sets();
  for (const Page& page : engine.tables.pages()) {
    if (!page.present() || page.index == kRootPage || page.form_set >= form_sets.size()) continue;
    if (form_sets[page.form_set].Guid == form_set) return PageIndex{page.index};
  }
  return EFI_INVALID_PARAMETER;
}

Result<PageIndex> FindTopPageOfDevice(Engine& engine, TextView device_path) {
  if (device_path.empty()) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(engine.hii.LocateHiiProtocols());

  const Page* found = nullptr;
  for (const Page& page : engine.tables.pages()) {
    if (!IsTopPage(engine.tables.pages(), page) || (found && found->handle == page.handle)) continue;
    if (GetPackageListDevicePathText(engine.hii.database(), page.handle) != device_path) continue;
    if (found) return EFI_NOT_FOUND;
    found = &page;
  }
  if (!found) return EFI_NOT_FOUND;
  return PageIndex{found->index};
}

}  // namespace vantrel::engine
