/*
 * Gives tests an engine on a simulated board in the state that follows entering setup, with short
 * ways to reach its values. A test calls Enter first, then changes the working copy with Edit and
 * compares Working or Read with Stored, which bypasses the engine.
 */
#pragma once

#include "engine/defaults/default_sets.h"
#include "engine/defaults/setup_actions.h"
#include "tests/support/board_test.h"

namespace vantrel::engine {

// The board, with the engine as it stands when setup has been entered. The orders are left to the test.
class ValuesTest : public BoardTest {
 protected:
  // Saves once so that a later save has only the test's changes to write, and clears the log last
  // so that this save does not show in it.
  void Enter() {
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    engine().boot_lists = nullptr;
    engine().strings.InitPlatformLanguages();
    ASSERT_EQ(ReloadSetupData(engine()), EFI_SUCCESS);
    ASSERT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
    nvram().ClearLog();
  }

  Engine& engine() { return driver().engine; }
  ValueCaches& values() { return engine().values; }
  sim::VariableStore& nvram() { return machine().variables(); }

  // The result refers to the name in the table, so use it before the table changes.
  Variable StoreOf(VariableIndex index) {
    const SetupVariable& variable = engine().tables.variables()[index];
    return {variable.name.c_str(), variable.guid, variable.attributes};
  }
  // A variable that is missing reads the same as an empty one.
  ByteVector Stored(VariableIndex index) { return nvram().Get(StoreOf(index)).value_or(ByteVector()); }
  ByteVector Working(VariableIndex index) { return ToVector(values().working().Get(index)); }

  // Writes two bytes every time: a value of 7 also puts a zero at offset + 1.
  EFI_STATUS Edit(VariableIndex index, size_t offset, uint16_t value) {
    return values().WriteCachedBytes(index, offset, BytesOf(value));
  }
  uint16_t Read(VariableIndex index, size_t offset) {
    // A value that stands out if the read fails and leaves it untouched.
    uint16_t value = 0xDEAD;
    EXPECT_EQ(values().ReadCachedBytes(index, offset, MutableBytesOf(value)), EFI_SUCCESS);
    return value;
  }

  // A variable as a driver's forms would bring it.
  VariableIndex AddVariable(const Text& name, uint32_t flags, uint16_t size) {
    engine().tables.variables().push_back({.guid = kTestGuid, .name = name, .flags = flags, .size = size});
    return static_cast<VariableIndex>(engine().tables.variables().size() - 1);
  }

  static constexpr EFI_GUID kTestGuid = MakeGuid("6C0FF3A2-51B7-4E0D-9A64-27D8B1C5E930");
};

}  // namespace vantrel::engine
