/*
 * Checks the value caches between an edit and the store: how entries grow, what counts as a
 * change, and what saving, discarding and loading defaults do to them. Each test starts with
 * Enter, which leaves a saved state and an empty write log, so later writes come from the test
 * itself. Edit and Read work on the working copy, while Stored looks at the simulated store, and
 * the tests compare the two.
 */
#include "engine/defaults/nvar_store.h"
#include "engine/defaults/page_defaults.h"
#include "engine/defaults/user_defaults.h"
#include "platform/byte_writer.h"
#include "tests/engine/values/values_fixture.h"

namespace vantrel::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(ValuesTest, BytesBeyondAnEntryReadAsZerosAndAWriteGrowsIt) {
  Enter();
  const VariableIndex stored = AddVariable(u"Stored", SetupVariable::kEfiVarStore, 3);
  const VariableIndex missing = AddVariable(u"Missing", SetupVariable::kEfiVarStore, 3);
  // The store is filled after Enter, so the value has to be fetched when the entry is first used.
  nvram().Set({u"Stored", kTestGuid}, ByteVector{1, 2, 3});

  // The low byte goes first, so 0x0605 puts 5 at offset 4 and 6 at offset 5. The entry grows from
  // 3 to 6 bytes, and the gap at offset 3 is zero.
  EXPECT_EQ(Edit(stored, 4, 0x0605), EFI_SUCCESS);
  EXPECT_THAT(Working(stored), ElementsAre(1, 2, 3, 0, 5, 6));
  // Only the byte at offset 5 exists; the one after it reads as zero, which gives 0x0006.
  EXPECT_EQ(Read(stored, 5), 6);
  EXPECT_EQ(Edit(missing, 1, 7), EFI_SUCCESS);
  EXPECT_THAT(Working(missing), ElementsAre(0, 7, 0));
  // The variable added last has the highest index, so the next one is out of range.
  EXPECT_EQ(Edit(missing + 1, 0, 7), EFI_INVALID_PARAMETER);
  EXPECT_THAT(nvram().log(), IsEmpty());
}

TEST_F(ValuesTest, BookkeepingIsNoChangeOfASetting) {
  Enter();
  int changes = 0;
  engine().hooks.List(HOOK_VARIABLE_CHANGED, {[&] { ++changes; }});
  engine().state.settings_changed = false;
  EXPECT_EQ(Edit(kDeleteBootOptionVariable, 0, 1), EFI_SUCCESS);
  EXPECT_FALSE(engine().state.settings_changed);
  EXPECT_EQ(Edit(kSetupVariable, 0, 1), EFI_SUCCESS);
  EXPECT_TRUE(engine().state.settings_changed);
  // The hook ran for the edit of kSetupVariable alone.
  EXPECT_EQ(changes, 1);
}

TEST_F(ValuesTest, TheLanguageIsStoredAtOnceAndDiscardedBackToTheLastSave) {
  Enter();
  // The working copy holds a row number, while the store holds that row's language code as text
  // with a terminator.
  const auto code = [&](size_t row) {
    return ByteWriter().TerminatedAscii(engine().strings.platform_languages().at(row).code).Take();
  };
  EXPECT_EQ(Edit(kLanguageVariable, 0, 2), EFI_SUCCESS);
  EXPECT_EQ(Stored(kLanguageVariable), code(2));
  // A row that does not exist is refused before anything changes, so row 2 stays.
  EXPECT_EQ(Edit(kLanguageVariable, 0, 99), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Read(kLanguageVariable, 0), 2);
  EXPECT_EQ(DiscardChanges(engine(), false), EFI_SUCCESS);
  EXPECT_EQ(Stored(kLanguageVariable), code(0));

  EXPECT_EQ(Edit(kLanguageVariable, 0, 3), EFI_SUCCESS);
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
  EXPECT_EQ(Edit(kLanguageVariable, 0, 1), EFI_SUCCESS);
  EXPECT_EQ(DiscardChanges(engine(), false), EFI_SUCCESS);
  EXPECT_EQ(Stored(kLanguageVariable), code(3));
}

TEST_F(ValuesTest, ASaveGoesOnAfterAFailureAndKeepsTheEditForTheNext) {
  Enter();
  // One more than the present value, so that the edit is sure to differ from what is stored.
  const uint16_t edited = Read(kSetupVariable, 8) + 1;
  EXPECT_EQ(Edit(kSetupVariable, 8, edited), EFI_SUCCESS);
  EXPECT_EQ(Edit(kTimeoutVariable, 0, 77), EFI_SUCCESS);
  // The first write fails, which is that of Setup. The timeout is still written, and the save
  // returns the error at the end.
  nvram().write_fault().Arm(1);
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_DEVICE_ERROR);
  EXPECT_THAT(Stored(kTimeoutVariable), ElementsAre(77, 0));

  nvram().ClearLog();
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
  // Timeout was stored by the first save and is not written again; Setup still counts as changed.
  EXPECT_THAT(nvram().WrittenNames(), ElementsAre(u"Setup", u"SetUpdateCountVar"));
  EXPECT_EQ(Read(kSetupVariable, 8), edited);
}

TEST_F(ValuesTest, TheNeedForAResetIsSavedAndOnlyAnUnsavedOneDiscarded) {
  Enter();
  EXPECT_EQ(LoadDefaults(engine(), values().standard_defaults()), EFI_SUCCESS);
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
  EXPECT_THAT(Stored(values().FindVariableByVarStoreId().value()), ElementsAre(1, 0));
  // The loop does not set reset_needed again, so the case that keeps it has to come first.
  for (const bool saved : {true, false}) {
    engine().state.saved_since_entry = saved;
    EXPECT_EQ(DiscardChanges(engine(), false), EFI_SUCCESS);
    EXPECT_EQ(engine().state.reset_needed, saved);
  }
}

TEST_F(ValuesTest, ALateVariableGetsDefaultsOnlyWhenItsStoreHasNothing) {
  Enter();
  const VariableIndex missing = AddVariable(u"Missing", SetupVariable::kEfiVarStore, 2);
  const VariableIndex stored = AddVariable(u"Stored", SetupVariable::kEfiVarStore, 2);
  nvram().Set({u"Stored", kTestGuid}, ByteVector{1, 2});
  // A package header, and a checkbox at offset 0.
  const auto ifr = std::make_shared<Buffer>(*Buffer::CopyOf(ByteWriter().Zeros(4).U8(6).U8(14).Zeros(12).bytes()));
  // The page's own address serves as a handle that no other page has.
  Page page{.handle = &page};
  for (const VariableIndex index : {missing, stored}) {
    page.controls.push_back(std::make_shared<Control>(Control{
        .variable = index, .manufacturing_default = {8}, .standard_default = {9}, .ifr = ifr, .opcode_offset = 4}));
  }
  engine().tables.pages().push_back(page);

  // The second argument is the first new variable; stored, added right after it, is covered as
  // well.
  values().GrowValueCaches(page.handle, missing);
  EXPECT_THAT(Working(missing), ElementsAre(9, 0));
  EXPECT_THAT(Working(stored), ElementsAre(1, 2));
  // The checkbox sets byte 0 to its default of 8. No control covers byte 1, so that keeps the
  // stored 2.
  EXPECT_THAT(ToVector(values().manufacturing_defaults().Get(stored)), ElementsAre(8, 2));
}

TEST_F(ValuesTest, UserDefaultsNeitherHoldNorRestorePasswords) {
  Enter();
  EXPECT_EQ(Edit(kTimeoutVariable, 0, 77), EFI_SUCCESS);
  EXPECT_EQ(Edit(kPasswordVariable, 0, 0xA5C3), EFI_SUCCESS);
  EXPECT_EQ(Edit(kHddSecurityVariable, 18, 0xA5C3), EFI_SUCCESS);
  ASSERT_EQ(SaveUserDefaults(engine()), EFI_SUCCESS);
  const ByteVector record = Stored(kUserDefaultsVariable);
  // Looks for 0xA5C3 as it lies in memory, low byte first, with two zeros after it, which makes a
  // chance match less likely.
  EXPECT_EQ(memmem(record.data(), record.size(), "\xC3\xA5\0\0", 4), nullptr);

  EXPECT_EQ(Edit(kTimeoutVariable, 0, 5), EFI_SUCCESS);
  // A value other than the one at the time of SaveUserDefaults, so that a restored password would
  // show.
  EXPECT_EQ(Edit(kPasswordVariable, 0, 'N'), EFI_SUCCESS);
  EXPECT_EQ(LoadUserDefaults(engine()), EFI_SUCCESS);
  EXPECT_EQ(Read(kTimeoutVariable, 0), 77);
  EXPECT_EQ(Read(kPasswordVariable, 0), 'N');
  EXPECT_EQ(Read(kHddSecurityVariable, 18), 0xA5C3);

  EXPECT_EQ(Edit(kTimeoutVariable, 0, 5), EFI_SUCCESS);
  // Damages the record in the working copy, which is where loading reads it. The load must fail
  // before it changes any value, so the timeout stays 5.
  EXPECT_EQ(Edit(kUserDefaultsVariable, 2, 0x7FFF), EFI_SUCCESS);
  EXPECT_EQ(LoadUserDefaults(engine()), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(Read(kTimeoutVariable, 0), 5);
}

TEST_F(ValuesTest, ADefaultsImageCannotSupplyAPassword) {
  Enter();
  const Variable record = StoreOf(kPasswordVariable);
  const ByteVector body = ByteWriter().Guid(record.guid).TerminatedText(record.name).Append(ByteVector(81, 7)).Take();
  // The shift binds before the or: the flags fill the top 8 bits, and the link to the next record
  // the lower 24.
  const uint32_t last_and_flags = NVAR_RECORD::kNoNext | uint32_t{NVAR_RECORD::kValid | NVAR_RECORD::kInlineGuid} << 24;
  ByteWriter image;
  image.U32(NVAR_RECORD::kSignature).U16(sizeof(NVAR_RECORD) + body.size()).U32(last_and_flags).Append(body);
  nvram().Set(kStdDefaults, image.bytes());
  // With the stored record emptied, the reload has to take the value from the defaults image.
  nvram().Set(record, {});

  ASSERT_EQ(ReloadSetupData(engine()), EFI_SUCCESS);
  // The slots come out as zeros, while the last of the 81 bytes, which lies behind them, keeps its
  // 7.
  ByteVector expected(kPasswordSlotsSize, 0);
  expected.push_back(7);
  EXPECT_EQ(Stored(kPasswordVariable), expected);
}

}  // namespace
}  // namespace vantrel::engine
