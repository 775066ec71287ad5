#include "board/main_forms_ids.h"
#include "boot/legacy/legacy_priorities.h"
#include "engine/defaults/setup_actions.h"
#include "engine/forms/special_controls.h"
#include "engine/questions/options.h"
#include "tests/boot/options/options_test.h"

namespace vantrel::boot {
namespace {

using engine::kBootOrder;
using engine::kLegacyDevOrder;
using engine::kLegacyOrderVariable;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t kNo = BBS_TABLE::kDoNotBootFrom;
constexpr uint16_t kAny = BBS_TABLE::kUnprioritized;

// A group is written as words: two for its type, its length, and its entries.
class LegacyGroupsTest : public OptionsTest {
 protected:
  LegacyGroupsTest() {
    machine().Attach<LegacyBios>();
    StartBare();
    for (uint8_t index = 0; index < LegacyBios::kDevices; ++index) {
      const auto path = DevicePath().Append(DeviceNodeKind::kUsb, ByteWriter().U8(index).U8(0).bytes());
      bios().devices[index].Handle = machine().handles().InstallPath(nullptr, path);
    }
    Store(u"Boot0001", u"Disks", 1, BbsPath(2));
    Store(u"Boot0002", u"Loader");
    Store(u"Boot0003", u"Network", 1, BbsPath(6));
  }

  static DevicePath BbsPath(uint16_t type) {
    return DevicePath().Append(DeviceNodeKind::kBbs, ByteWriter().U32(type).bytes());
  }
  LegacyBios& bios() { return machine().Get<LegacyBios>(); }
  const BootOption& disks() { return *boot().options.FindBootOption(1); }
  EFI_STATUS Choose(size_t offset, uint16_t value) {
    return machine().Call(
        [&] { return engine().values.WriteCachedBytes(kLegacyOrderVariable, offset, BytesOf(value)); });
  }
};

TEST_F(LegacyGroupsTest, ADisabledDeviceIsStoredLastAndBarredFromBooting) {
  StoreWords(kLegacyDevOrder, {6, 0, 4, 0xFF02, 3, 0, 4, 4, 2, 0, 8, 5, 6, 7});
  Load();
  EXPECT_THAT(Words(kLegacyDevOrder), ElementsAre(2, 0, 8, 5, 6, 7, 6, 0, 4, 2));
  EXPECT_EQ(GetBootEntryCount(boot()), 5);
  EXPECT_EQ(boot().options.GetBootOptionName(disks()), u"USB 5 HDD");

  machine().Call([&] { boot().legacy.SelectLegacyGroup(0); });
  engine::Control row = Question(board::main_forms::question::kLegacyPriority);
  EXPECT_THAT(Working(engine::kBootNowVariable), ElementsAre(1));
  EXPECT_THAT(Working(engine::GetConditionVariableIndex(engine(), row)), ElementsAre(3));
  ASSERT_EQ(boot().page_options.BuildLegacyDevOrderOptions(row, 0), EFI_SUCCESS);
  EXPECT_EQ(engine::GetControlOptions(engine(), row).options.at(2).value, 7);
  ASSERT_EQ(engine::GetVarStoreOffset(row), 6);

  EXPECT_EQ(Choose(12, 5), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Choose(8, 2), EFI_INVALID_PARAMETER);
  ASSERT_EQ(Choose(8, kDisabled), EFI_SUCCESS);
  EXPECT_TRUE(IsBootEntryDisabled(boot(), 1, EntryOrder::kList, JudgedBy::kAttributes));
  EXPECT_FALSE(IsBootEntryDisabled(boot(), 2, EntryOrder::kList, JudgedBy::kAttributes));
  ASSERT_EQ(machine().Call([&] { return engine::SaveAllSetupValues(engine()); }), EFI_SUCCESS);
  Load();
  EXPECT_THAT(Words(kLegacyDevOrder), ElementsAre(2, 0, 8, 5, 7, 0xFF06, 6, 0, 4, 2));

  PrepareLegacyBootOrder(boot().options.boot_list(), disks(), Order{1, 2, 3});
  EXPECT_THAT(bios().priorities(), ElementsAre(kAny, kAny, 2, kAny, kAny, 0, kNo, 1, kAny, kAny));
  ASSERT_EQ(PromoteLegacyDevice(boot().options.boot_list(), disks(), 1), EFI_SUCCESS);
  EXPECT_THAT(bios().priorities(), ElementsAre(kAny, kAny, 2, kAny, kAny, 1, kNo, 0, kAny, kAny));
}

TEST_F(LegacyGroupsTest, OptionsOfOneTypeTakeOneGroupEachAndTheRestIsDroppedOnce) {
  Store(u"Boot0004", u"More disks", 1, BbsPath(2));
  StoreWords(kBootOrder, {4, 3, 2, 1});
  StoreWords(kLegacyDevOrder, {2, 0, 6, 0xFF03, 1, 2, 0, 4, 8});
  Load();
  EXPECT_THAT(Words(kBootOrder), ElementsAre(4, 2, 1));
  EXPECT_THAT(Words(kLegacyDevOrder), ElementsAre(2, 0, 6, 3, 1, 2, 0, 4, 8));
  EXPECT_EQ(disks().legacy_group_offset, 10);
  nvram().ClearLog();
  Load();
  EXPECT_THAT(StoredWrites(), IsEmpty());

  // Defaults that know only one of the groups.
  const auto image = boot().legacy.ReorderLegacyDevOrderByBootOrder(ElementBytes(Order{2, 0, 4, 9, 2, 0, 6, 1, 3}));
  ASSERT_TRUE(image);
  EXPECT_THAT(engine::ParseOrder(*image), ElementsAre(2, 0, 6, 1, 3, 2, 0, 4, 8));
}

TEST_F(LegacyGroupsTest, AnAbsentOrDamagedLegacyOrderCostsNoOption) {
  StoreWords(kBootOrder, {3, 2, 1});
  for (const Order& image : {Order{}, Order{2, 0, 0, 5}, Order{2, 0, 40, 5}, Order{2, 0, 6, 5, 200}}) {
    StoreWords(kLegacyDevOrder, image);
    nvram().ClearLog();
    Load();
    EXPECT_THAT(StoredWrites(), IsEmpty());
    EXPECT_EQ(GetBootEntryCount(boot()), 1);
  }
}

}  // namespace
}  // namespace vantrel::boot
