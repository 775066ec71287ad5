/*
 * Checks how the boot order and the legacy device order pass between their stored form and the
 * working copy, and what a save writes back. SetUp fills the simulated store, hands FakeLists to
 * the engine and only then builds the cache. Most tests edit the working copy, call
 * SaveAllSetupValues and compare the store with what the save left in FakeLists; the last one
 * calls ReorderDefaultLegacyDevOrder directly.
 */
#include "engine/defaults/default_legacy_order.h"
#include "engine/values/legacy_order.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/format.h"
#include "tests/engine/values/values_fixture.h"

namespace vantrel::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t kOff = 0xFFFF;

// Packs each group as a 32-bit type, a 16-bit length and 16-bit entries. The length counts itself
// but not the type: {2, {5, 6, 7}} gets 2 + 2 * 3 = 8 and takes 12 bytes in all.
ByteVector Groups(std::initializer_list<std::pair<uint32_t, Order>> groups) {
  ByteWriter image;
  for (const auto& [type, entries] : groups) image.U32(type).U16(2 + 2 * entries.size()).Append(ElementBytes(entries));
  return image.Take();
}

// Options 1 and 2 are legacy groups, and 3 is inactive.
struct FakeLists final : BootLists {
  bool ListsComplete() const override { return complete; }
  std::vector<ListedOption> Options(OptionKind kind) const override {
    return kind == OptionKind::kBoot ? options : std::vector<ListedOption>();
  }
  uint16_t DisabledNumber(OptionKind) const override { return kOff; }
  // The index is number - 1, so options has to hold the numbers 1, 2, 3 in that order.
  void SetAttributes(OptionKind, uint16_t number, uint32_t value) override { options[number - 1].attributes = value; }
  EFI_STATUS CommitDeletedOptions(OptionKind kind) override {
    commits += kind == OptionKind::kBoot ? 1 : 0;
    return EFI_SUCCESS;
  }
  void RestoreDeletedOptions() override {}
  std::optional<LegacyOptionDevices> LegacyDevices(uint16_t number) const override {
    return number <= 2 ? std::optional(legacy[number - 1]) : std::nullopt;
  }
  void SetLegacyGroupOffset(uint16_t number, size_t offset) override { legacy[number - 1].group_offset = offset; }
  std::optional<uint16_t> CurrentLegacyGroup() const override { return std::nullopt; }
  Result<std::vector<EFI_HANDLE>> BbsDeviceHandles() override { return devices; }
  Result<Buffer> SetLegacyDevOrderValue(Bytes, size_t, uint16_t) override { return EFI_UNSUPPORTED; }
  Result<Buffer> ReorderLegacyDevOrderByBootOrder(Bytes) override { return EFI_UNSUPPORTED; }

  bool complete = true;
  int commits = 0;
  std::vector<ListedOption> options{{1, 1}, {2, 1}, {3, 0}};
  // The offsets match the image that SetUp stores: the first group takes 12 bytes, so the second
  // starts at 12.
  LegacyOptionDevices legacy[2] = {{0, {5, 6, 7}}, {12, {4}}};
  std::vector<EFI_HANDLE> devices = std::vector<EFI_HANDLE>(8);
};

class OrdersTest : public ValuesTest {
 protected:
  void SetUp() override {
    Enter();
    for (const ListedOption& option : lists_.options) {
      // The 0xEE stands for the rest of the option, which has to survive a change of the
      // attributes.
      nvram().Set({Format(u"Boot%04X", option.number).c_str(), EFI_GLOBAL_VARIABLE},
                  ByteWriter().U32(option.attributes).U8(0xEE).bytes());
    }
    nvram().Set(kBootOrder, ElementBytes(Order{1, 2, 3}));
    nvram().Set(kDriverOrder, {});
    nvram().Set(kLegacyDevOrder, Groups({{2, {5, 6, 7}}, {3, {4}}, {6, {0xFF01}}}));
    // Enter leaves boot_lists null, so the cache is built again once the lists and the stored
    // orders are in place.
    engine().boot_lists = &lists_;
    ASSERT_EQ(values().BuildVariableCache(), EFI_SUCCESS);
    path_.Append(DeviceNodeKind::kUsb, ByteVector{1, 0});
    ASSERT_EQ(device_.Install(nullptr, path_.get()), EFI_SUCCESS);
    lists_.devices[6] = device_.handle();
  }

  FakeLists lists_;
  DevicePath path_;
  InstalledProtocol device_;
};

TEST_F(OrdersTest, AnUntouchedOrderIsNotWritten) {
  // The inactive option 3 shows as kOff, and so does the stored entry 0xFF01. A save has to turn
  // both back into what is stored, or the orders would count as changed.
  EXPECT_THAT(ParseOrder(Working(kBootOrderVariable)), ElementsAre(1, 2, kOff));
  EXPECT_EQ(Working(kLegacyOrderVariable), Groups({{2, {5, 6, 7}}, {3, {4}}, {6, {kOff}}}));
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
  EXPECT_THAT(nvram().WrittenNames(), ElementsAre(u"SetUpdateCountVar"));
}

TEST_F(OrdersTest, ASaveWritesAttributesOrderAndGroups) {
  int warnings = 0;
  Event watch;
  ASSERT_EQ(watch.WatchProtocol(LEGACY_ORDER_CHANGED_GUID, [&] { ++warnings; }), EFI_SUCCESS);
  // Offsets are in bytes, two to an entry: slot 0 is turned off, and offset 4 is slot 2, which
  // takes option 3. The save puts 2 and 3 first and the disabled 1 last.
  EXPECT_EQ(Edit(kBootOrderVariable, 0, kOff), EFI_SUCCESS);
  EXPECT_EQ(Edit(kBootOrderVariable, 4, 3), EFI_SUCCESS);
  // Offset 6 skips the first group's type and length. Device 6 is missing from the new entries, so
  // the save adds it at the end as 0xFF06.
  EXPECT_EQ(values().WriteUntranslated(kLegacyOrderVariable, 6, ElementBytes(Order{5, 7, kOff})), EFI_SUCCESS);

  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
  EXPECT_THAT(ParseOrder(Stored(kBootOrderVariable)), ElementsAre(2, 3, 1));
  EXPECT_EQ(nvram().Get({u"Boot0001", EFI_GLOBAL_VARIABLE}), (ByteVector{0, 0, 0, 0, 0xEE}));
  EXPECT_EQ(nvram().Get({u"Boot0003", EFI_GLOBAL_VARIABLE}), (ByteVector{1, 0, 0, 0, 0xEE}));
  EXPECT_EQ(Stored(kLegacyOrderVariable), Groups({{3, {4}}, {2, {5, 7, 0xFF06}}, {6, {0xFF01}}}));
  EXPECT_EQ(nvram().Get(kDisabledDevs), ToVector(path_.bytes()));
  // Groups follow the boot order: option 2's group of 4 + 2 + 2 = 8 bytes goes first, so option
  // 1's now starts at 8.
  EXPECT_EQ(lists_.legacy[0].group_offset, 8);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(lists_.commits, 1);
}

TEST_F(OrdersTest, DeletedOptionsStayWhileTheStoredOrderNamesThem) {
  EXPECT_EQ(Edit(kBootOrderVariable, 0, 2), EFI_SUCCESS);
  nvram().Protect(kBootOrder);
  // The stored order still names option 1, so its deletion must not be committed.
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_WRITE_PROTECTED);
  EXPECT_EQ(lists_.commits, 0);
}

TEST_F(OrdersTest, ListsThatAreNotCompleteLeaveTheOrdersAlone) {
  lists_.complete = false;
  lists_.options.resize(1);
  EXPECT_EQ(Edit(kBootOrderVariable, 0, 2), EFI_NOT_READY);
  EXPECT_EQ(SaveAllSetupValues(engine()), EFI_SUCCESS);
  EXPECT_THAT(nvram().WrittenNames(), ElementsAre(u"SetUpdateCountVar"));
}

TEST_F(OrdersTest, TheDefaultLegacyOrderTakesTheCurrentOrderOfGroups) {
  const auto reorder = [&](const ByteVector& defaults, const ByteVector& current) {
    return ToVector(ReorderDefaultLegacyDevOrder(defaults, current, lists_.devices).value_or({}));
  };
  // Device 6 is on USB.
  const ByteVector defaults = Groups({{2, {1, 2}}, {2, {6}}});
  // Both default groups have type 2 and differ in being on USB. The current order gives only their
  // places; the entries stay {1, 2}, although the current group lists 2 and 200.
  EXPECT_EQ(reorder(defaults, Groups({{2, {6}}, {2, {2, 200}}})), Groups({{2, {6}}, {2, {1, 2}}}));
  EXPECT_EQ(reorder(defaults, Groups({{3, {6}}, {2, {2, 1}}})), defaults);
  // The current order has 8 bytes against the 18 of the defaults, and no order results.
  EXPECT_THAT(reorder(defaults, Groups({{2, {6}}})), IsEmpty());
  EXPECT_THAT(reorder(ByteVector(defaults.size(), 0xFF), defaults), IsEmpty());
}

}  // namespace
}  // namespace vantrel::engine
