// Sets the engine on the forms of QEMU's stock drivers, which nobody here wrote, and reports what it makes of them.
#include <algorithm>

#include "board/qemu/qemu_board.h"
#include "driver/driver.h"
#include "engine/defaults/default_sets.h"
#include "engine/defaults/setup_actions.h"
#include "engine/forms/package_lists.h"
#include "engine/ifr/accessors.h"
#include "platform/debug.h"
#include "platform/result.h"

namespace vantrel::engine {
namespace {

Driver* driver = nullptr;
decltype(EFI_BOOT_SERVICES::StartImage) start_image = nullptr;

// Runs this application's copy of the driver's code in place of the loaded image, so that its engine is within reach.
EFI_STATUS EFIAPI StartLinkedDriver(EFI_HANDLE image, size_t*, char16_t**) {
  BootServices().StartImage = start_image;
  auto loaded = Driver::Load(image, &SystemTable());
  if (loaded) driver = loaded->release();
  return loaded.status();
}

// Counted from the package's bytes, not by the engine's parser.
void ReportPackage(EFI_HII_HANDLE list, Bytes package, const Engine& engine) {
  constexpr size_t kClassGuidOffset = 23;
  constexpr EFI_GUID kSetupClass = MakeGuid("93039971-8545-4B04-B45E-32EB8326040E");
  const Bytes ifr = package.subspan(sizeof(EFI_HII_PACKAGE_HEADER));
  const auto length = [&](size_t at) -> size_t { return ifr[at + 1] & 0x7F; };
  size_t forms = 0;
  size_t questions = 0;
  for (size_t at = 0; at < ifr.size(); at += length(at)) {
    forms += static_cast<IfrOpcode>(ifr[at]) == IfrOpcode::kForm;
    questions += IsQuestion(ifr.subspan(at));
  }
  size_t pages = 0;
  size_t controls = 0;
  for (const Page& page : engine.tables.pages()) {
    if (page.index == kRootPage || page.handle != list) continue;
    ++pages;
    controls += std::ranges::count_if(page.controls, [](const auto& control) { return IsQuestion(control->opcode()); });
  }
  const bool for_setup = length(0) > kClassGuidOffset && ByteReader(ifr, kClassGuidOffset).Guid() == kSetupClass;
  Debug("check: form set %g for setup %d: %d of %d forms, %d of %d questions", ByteReader(ifr, 2).Guid(), for_setup,
        pages, forms, controls, questions);
}

// The first text of the iSCSI form set, in a buffer store.
const Control* FindInitiatorName(const Engine& engine) {
  constexpr EFI_GUID kFormSet = MakeGuid("4B47D616-A8D6-4552-9D44-CCAD2E0F4CF9");
  for (const Page& page : engine.tables.pages()) {
    if (!page.present() || engine.tables.form_sets()[page.form_set].Guid != kFormSet) continue;
    for (const auto& control : page.controls) {
      if (control->type == ControlType::kString) return control.get();
    }
  }
  return nullptr;
}

// The question's callback is left out, so the name can reach its driver by no other way than the save.
void RenameInitiator(Engine& engine) {
  const Control* name = FindInitiatorName(engine);
  if (!name) return Debug("check: no initiator name");
  const auto stored = [&] {
    const Buffer store = engine.values.GetSetupVariable(name->variable).value_or(Buffer());
    return ByteReader(store, GetVarStoreOffset(*name)).TerminatedText();
  };
  const Text before = stored();
  Debug("check: write: %r",
        engine.values.WriteCachedBytes(name->variable, GetVarStoreOffset(*name), BytesOf(u"iqn.2026-01.test.vantrel")));
  const EFI_STATUS status = SaveAllSetupValues(engine);
  Debug("check: name '%s', saved as '%s': %r", before, stored(), status);
}

struct Exercised {
  // Given in UEFI's manufacturing store, and of those the ones that the engine takes as the manufacturing default.
  size_t manufacturing_defaults = 0;
  size_t manufacturing_defaults_taken = 0;
  size_t checks = 0;
  size_t checks_that_hold = 0;
};

// An EFI variable may well not exist yet, but a driver must answer for its buffer.
void ExercisePage(Engine& engine, const Page& page, Exercised& exercised) {
  for (const auto& control : page.controls) {
    const Condition condition = engine.conditions.EvaluateControlCondition(*control);
    for (const Control::ExtraDefault& extra : control->extra_defaults) {
      if (extra.store_id != EFI_HII_DEFAULT_CLASS_MANUFACTURING) continue;
      ++exercised.manufacturing_defaults;
      exercised.manufacturing_defaults_taken += control->manufacturing_default == extra.value;
    }
    if (control->type == ControlType::kInconsistentIf || control->type == ControlType::kNoSubmitIf) {
      ++exercised.checks;
      exercised.checks_that_hold += condition == Condition::kInconsistent || condition == Condition::kNoSubmit;
    }
    const SetupVariable& variable = engine.tables.variables()[control->variable];
    if (GetStorageWidth(control->opcode()) == 0 || variable.Has(SetupVariable::kEfiVarStore)) continue;
    if (engine.values.working().Get(control->variable).empty()) Debug("check: cannot read %s", variable.name);
  }
}

void Check(board::Board&) {
  Engine& engine = driver->engine;
  Debug("check: load: %r", ReloadSetupData(engine));
  // Some drivers fill their forms in only when they are opened.
  engine.forms.ApplyHiiNotifications();
  for (EFI_HII_HANDLE list : ListAllPackageLists(engine.hii.database())) {
    if (const auto package = ExportFormsPackage(engine.hii.database(), list)) ReportPackage(list, *package, engine);
  }
  Exercised exercised;
  for (const Page& page : engine.tables.pages()) {
    if (page.present() && page.form_set >= engine.tables.setup_data().form_sets.size()) {
      ExercisePage(engine, page, exercised);
    }
  }
  Debug("check: %d manufacturing defaults, %d taken; %d checks, %d hold", exercised.manufacturing_defaults,
        exercised.manufacturing_defaults_taken, exercised.checks, exercised.checks_that_hold);
  RenameInitiator(engine);
  Debug("check: defaults: %r", LoadDefaults(engine, engine.values.standard_defaults()));
  Debug("check: discard: %r", DiscardChanges(engine, false));
  IgnoreStatus(engine.SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");
  Debug("check: done");
}

}  // namespace

extern "C" EFI_STATUS EFIAPI StockFormsCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  const auto divert = [](board::Board&) { start_image = std::exchange(BootServices().StartImage, StartLinkedDriver); };
  board::RunQemuBoard({.before_driver = divert, .boot_phase = Check});
}

}  // namespace vantrel::engine
