#include "app/forms/form_item.h"

#include <algorithm>

#include "app/core/session.h"
#include "boot/boot.h"
#include "boot/options/boot_entries.h"
#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/fields.h"
#include "engine/questions/options.h"
#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/result.h"
#include "platform/uefi/legacy_bios.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace engine;
using Kind = SpecialControl::Kind;

// Asks the driver behind a template to bring its variable up to date.
constexpr EFI_QUESTION_ID kRefreshQuestion = 0xFFFE;
// A count comes from a variable that other drivers write.
constexpr size_t kMaxInstances = 256;

// After the count in the variable of the rows that another driver supplies.
struct [[gnu::packed]] DRIVER_ROW {
  uint64_t Handle;
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
};
static_assert(sizeof(DRIVER_ROW) == 12);

EFI_STRING_ID LegacyGroupCaption(const boot::BootOption& option) {
  using enum BbsDeviceType;
  constexpr std::pair<BbsDeviceType, EFI_STRING_ID> kCaptions[] = {
      {kFloppy, strings::kFloppyPriorities}, {kHardDisk, strings::kHardDrivePriorities},
      {kCdRom, strings::kCdPriorities},      {kPcmcia, strings::kPcmciaPriorities},
      {kUsb, strings::kUsbPriorities},       {kNetwork, strings::kNetworkPriorities},
      {kBev, strings::kBevPriorities}};
  const auto is = [&option](BbsDeviceType type) { return option.BbsDeviceType() == static_cast<uint16_t>(type); };
  if (is(kHardDisk) && option.name == u"USB") return strings::kUsbPriorities;
  for (const auto& [type, caption] : kCaptions) {
    if (is(type)) return caption;
  }
  return strings::kUnknownPriorities;
}

// Makes the items of one template.
class Expansion {
 public:
  Expansion(Session& session, ControlPtr model, const ConditionQuestion& condition)
      : session_(session),
        engine_(session.engine()),
        boot_(session.boot()),
        model_(std::move(model)),
        condition_(condition) {}

  void AppendTo(std::vector<FormItem>& items) {
    const bool is_choice = model_->type == ControlType::kOneOf;
    const size_t count = CountInstances();
    size_t shown = 0;
    for (uint16_t instance = 0; instance < count; ++instance) {
      if (IsLeftOut(instance, is_choice)) continue;
      FormItem item{.source = model_, .control = std::make_shared<Control>(*model_)};
      if (!MakeInstance(*item.control, instance, is_choice)) continue;
      const Text prompt = session_.String(model_->handle, model_->prompt);
      item.prompt = is_choice ? Format(prompt, ++shown) : prompt;
      if (is_choice ? FillChoices(*item.control, instance) : NameLink(item, instance)) items.push_back(std::move(item));
    }
  }

 private:
  Kind kind() const { return condition_.special->kind(); }
  Bytes variable() const { return engine_.values.working().Get(condition_.variable); }

  size_t CountInstances() {
    if (condition_.special->Has(SpecialControl::kCallDriverFirst)) {
      IgnoreStatus(engine_.callbacks.InvokeQuestionCallback(model_->handle, kRefreshQuestion,
                                                            reinterpret_cast<uintptr_t>(&condition_.special->record)),
                   "a driver that refuses the refresh leaves the rows as they are");
    }
    if (condition_.variable == kDriverRowsVariable || kind() == Kind::kHealthControllers) {
      engine_.values.RefreshStoredValue(condition_.variable);
    }
    if (kind() == Kind::kLanguage || IsDeletionList(*model_)) return 1;
    return std::min<size_t>(ByteReader(variable()).U16(), kMaxInstances);
  }

  const boot::OptionList& OptionsOfKind() const {
    return kind() == Kind::kDriverOrder ? boot_.options.driver_list() : boot_.options.boot_list();
  }

  // Such a place keeps its option and gets no row.
  bool HoldsHiddenOption(size_t place) const {
    if (model_->variable != kBootOrderVariable && model_->variable != kDriverOrderVariable) return false;
    ByteReader order(engine_.values.working().Get(model_->variable), place * sizeof(uint16_t));
    const boot::BootOption* option = OptionsOfKind().Find(order.U16());
    return order.Ok() && option && option->hidden();
  }

  bool IsLeftOut(size_t instance, bool is_choice) const {
    if (is_choice) return HoldsHiddenOption(instance);
    if (kind() != Kind::kBootEntries) return false;
    const auto entry = boot::FindBootEntry(boot_, instance, boot::EntryOrder::kSetup);
    return !entry || entry->option->hidden() ||
           boot::IsBootEntryDisabled(boot_, instance, boot::EntryOrder::kSetup, boot::JudgedBy::kSetupValues);
  }

  // The copy's condition compares with the instance's number, which is how it is known later.
  bool MakeInstance(Control& copy, uint16_t instance, bool is_choice) const {
    const auto opcode = GrowControlIfr(0, copy);
    if (!opcode) return false;
    uint8_t* compared = opcode->data() - (model_->opcode_offset - condition_.value_offset);
    StoreLittleEndian({compared, sizeof(uint16_t)}, instance);
    if (is_choice) {
      StoreLittleEndian(opcode->subspan(field::kVarStoreInfo, sizeof(uint16_t)), instance * sizeof(uint16_t));
    }
    return true;
  }

  bool FillChoices(Control& control, size_t instance) const {
    boot::PageOptions& options = boot_.page_options;
    EFI_STATUS status = EFI_SUCCESS;
    if (IsDeletionList(control)) {
      status = options.BuildDeletionOptions(control, OptionsOfKind());
    } else if (kind() == Kind::kBootEntries && control.variable == kBootOrderVariable) {
      status = options.BuildBootOrderOptions(control, instance);
    } else if (kind() == Kind::kDriverOrder && control.variable == kDriverOrderVariable) {
      status = options.BuildDriverOrderOptions(control, instance);
    } else if (kind() == Kind::kLegacyGroups) {
      status = options.BuildLegacyDevOrderOptions(control, instance);
    } else if (kind() == Kind::kLanguage) {
      status = options.BuildLanguageOptions(control);
    }
    return !EFI_ERROR(status);
  }

  // False when there is nothing behind the instance.
  bool NameLink(FormItem& item, size_t instance) const {
    std::optional<Text> name = item.prompt;
    switch (kind()) {
      case Kind::kBootEntries:
        name = boot::GetBootEntryName(boot_, instance, boot::EntryOrder::kSetup);
        item.one_line = true;
        break;
      case Kind::kQuestionCallback: name = NameDriverRow(item, instance); break;
      case Kind::kLegacyGroups: name = NameLegacyGroup(instance); break;
      case Kind::kDrives: name = session_.String(boot_.drives.HddLabel(instance)); break;
      case Kind::kDynamicPages: name = LinkToAddedFormSet(item, instance); break;
      case Kind::kHealthDrivers: name = boot_.health.GetDriverHealthDriverName(instance); break;
      case Kind::kHealthControllers: name = boot_.health.GetControllerHealthText(instance); break;
      default: break;
    }
    item.prompt = name.value_or(Text());
    return name.has_value();
  }

  std::optional<Text> NameDriverRow(FormItem& item, size_t instance) const {
    const size_t offset = sizeof(uint16_t) + instance * sizeof(DRIVER_ROW);
    if (!Fits(offset, sizeof(DRIVER_ROW), variable().size())) return std::nullopt;
    DRIVER_ROW row;
    CopyBytes(MutableBytesOf(row), variable().subspan(offset));
    auto* handle = reinterpret_cast<EFI_HII_HANDLE>(row.Handle);
    item.help = session_.String(handle, row.Help);
    return session_.String(handle, row.Prompt);
  }

  // After the group that choosing the row opens.
  std::optional<Text> NameLegacyGroup(size_t instance) const {
    const boot::BootOption* option = boot_.legacy.FindLegacyGroup(instance);
    return option ? std::optional(session_.String(LegacyGroupCaption(*option))) : std::nullopt;
  }

  std::optional<Text> LinkToAddedFormSet(FormItem& item, size_t instance) const {
    for (engine::Page& page : engine_.tables.pages()) {
      if (!page.present() || !page.Has(engine::Page::kAddedFormSet) || instance-- != 0) continue;
      item.control->destination_page = page.index;
      page.parent = model_->page;
      if (const FormPackage* package = engine_.forms.GetFormSetTitleByHandle(page.handle)) {
        item.help = session_.String(page.handle, package->help);
      }
      return session_.String(page.handle, page.title);
    }
    return std::nullopt;
  }

  Session& session_;
  Engine& engine_;
  boot::BootManager& boot_;
  const ControlPtr model_;
  const ConditionQuestion condition_;
};

std::optional<ConditionQuestion> AsTemplate(Engine& engine, const Control& control) {
  if (GetConditionCompareValue(engine, control) != kTemplateCompareValue) return std::nullopt;
  return FindConditionQuestion(engine, control);
}

}  // namespace

bool IsDeletionList(const Control& control) {
  return control.variable == kDeleteBootOptionVariable || control.variable == kDeleteDriverOptionVariable;
}

bool GivesItems(const Control& control) { return control.shown(); }

void AppendFormItems(Session& session, TemplateFinder& templates, const ControlPtr& control,
                     std::vector<FormItem>& items, size_t named, bool* generates) {
  if (!control->shown()) return;
  if (const auto condition = templates.Find(*control)) {
    if (generates) *generates = true;
    Expansion(session, control, *condition).AppendTo(items);
    // The driver behind it may have been asked to bring its forms up to date.
    templates.Forget();
    return;
  }
  const bool is_ordered_list = control->type == ControlType::kOrderedList;
  // Its elements are as many as its options, which may be the boot options of the moment.
  if (generates && is_ordered_list) *generates = true;
  const size_t count = is_ordered_list ? std::min(GetControlValueWidth(*control),
                                                  GetControlOptions(session.engine(), *control).options.size())
                                       : 1;
  for (size_t element = 0; element < count; ++element) {
    // Made in place: a long form lists many.
    FormItem& item = items.emplace_back();
    item.source = control;
    item.control = control;
    item.element = element;
    item.named = false;
    if (items.size() <= named) NameFormItem(session, item);
  }
}

std::vector<FormItem> ListFormItems(Session& session, std::span<const ControlPtr> controls, size_t named,
                                    bool* generates) {
  std::vector<FormItem> items;
  items.reserve(controls.size());
  if (generates) *generates = false;
  TemplateFinder templates(session.engine());
  for (const ControlPtr& control : controls) AppendFormItems(session, templates, control, items, named, generates);
  return items;
}

void NameFormItem(Session& session, FormItem& item) {
  if (item.named) return;
  item.named = true;
  const engine::Control& control = *item.control;
  item.prompt = session.String(control.handle, control.prompt);
  if (control.type == ControlType::kOrderedList) item.prompt = Format(u"%s #%d", item.prompt, item.element + 1);
}

Text HelpOf(const Session& session, const FormItem& item) {
  return item.help ? *item.help : session.String(item.control->handle, item.control->help);
}

PageIndex FindAddedFormSetParent(Session& session) {
  for (const engine::Page& page : session.engine().tables.pages()) {
    for (const ControlPtr& control : page.controls) {
      if (control->type != ControlType::kGoto) continue;
      const auto condition = AsTemplate(session.engine(), *control);
      if (condition && condition->special->kind() == Kind::kDynamicPages) return page.index;
    }
  }
  return kRootPage;
}

}  // namespace vantrel::app
