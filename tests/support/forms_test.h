#pragma once

#include <stdexcept>

#include "board/main_form_set.h"
#include "board/storage_card.h"
#include "engine/defaults/default_sets.h"
#include "engine/ifr/accessors.h"
#include "tests/support/board_test.h"

namespace vantrel {

// The board and the driver with the forms loaded. It edits questions the way that a user interface does.
class FormsTest : public BoardTest {
 protected:
  void LoadForms() {
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    machine().Call([&] { engine().strings.InitPlatformLanguages(); });
    ReloadForms();
  }
  void ReloadForms() {
    ASSERT_EQ(machine().Call([&] { return engine::ReloadSetupData(engine()); }), EFI_SUCCESS);
  }

  engine::Engine& engine() { return driver().engine; }
  EFI_HII_HANDLE main_forms() { return board().Find<board::MainFormSet>()->hii_handle(); }
  EFI_HII_HANDLE card() { return board().Find<board::StorageCard>()->hii_handle(); }
  EFI_HII_HANDLE enclosure() { return board().Find<board::StorageCard>()->enclosure().hii_handle(); }

  // Of the main form set, unless a package list is named. Throws when there is none.
  const engine::Control& Question(EFI_QUESTION_ID id, EFI_HII_HANDLE list = nullptr) {
    for (const engine::Page& page : engine().tables.pages()) {
      if (page.handle != (list ? list : main_forms())) continue;
      const auto position = engine().tables.FindControlOnPage(page.index, id);
      if (position) return *page.controls[*position];
    }
    throw std::logic_error("there is no question " + std::to_string(id));
  }

  ByteVector BytesIn(const engine::Control& question) {
    ByteVector value(engine::GetStorageWidth(question.opcode()));
    const EFI_STATUS status = machine().Call(
        [&] { return engine().values.ReadCachedBytes(question.variable, engine::GetVarStoreOffset(question), value); });
    EXPECT_EQ(status, EFI_SUCCESS);
    return value;
  }
  uint64_t ValueOf(const engine::Control& question) { return LoadLittleEndian(BytesIn(question)); }

  // Returns the driver's answer, when the question has a callback. `value` is padded with zeros.
  EFI_STATUS Edit(const engine::Control& question, Bytes value) {
    ByteVector padded(engine::GetStorageWidth(question.opcode()));
    CopyBytes(padded, value);
    return machine().Call([&] {
      return engine().callbacks.ChangeQuestion(question, BrowserAction::kChanging, [&] {
        return engine().values.WriteCachedBytes(question.variable, engine::GetVarStoreOffset(question), padded);
      });
    });
  }
  EFI_STATUS Edit(const engine::Control& question, uint64_t value) { return Edit(question, BytesOf(value)); }

  // Chooses an action, and then follows the package lists as the main loop does.
  EFI_STATUS Activate(const engine::Control& action) {
    return machine().Call([&] {
      const EFI_STATUS status = engine().callbacks.ChangeQuestion(action);
      engine().forms.ApplyHiiNotifications();
      return status;
    });
  }
};

}  // namespace vantrel
