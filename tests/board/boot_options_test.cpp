/*
 * Starts the simulated board several times with the same three disks, and checks which boot
 * options it leaves in the variables and in what order. What one start stores is the next one's
 * input, so the steps build on each other. Between starts the test rewrites the order as a user or
 * an operating system would.
 */
#include "platform/byte_reader.h"
#include "tests/support/board_test.h"

namespace vantrel::board {
namespace {

using testing::ElementsAre;

constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};

class BootOptionsTest : public BoardTest {
 protected:
  // A missing variable reads as an empty order, so a test sees a mismatch rather than a failed
  // read.
  std::vector<uint16_t> Order() {
    std::vector<uint16_t> order;
    const ByteVector stored = machine().variables().Get(kBootOrder).value_or(ByteVector());
    for (ByteReader in(stored); !in.AtEnd();) order.push_back(in.U16());
    return order;
  }
  void SetOrder(std::initializer_list<uint16_t> order) {
    ByteVector bytes;
    // Low byte first: {1, 0} is stored as 01 00 00 00.
    for (const uint16_t number : order) bytes.insert(bytes.end(), {uint8_t(number), uint8_t(number >> 8)});
    machine().variables().Set(kBootOrder, bytes);
  }
  static Variable Option(const Text& name) { return {name.c_str(), EFI_GLOBAL_VARIABLE}; }
};

TEST_F(BootOptionsTest, EveryPresentDiskWithABootFileHasAnOptionAndTheUsersOrderOfTheRestStays) {
  for (int disk = 0; disk < 3; ++disk) {
    sim::Disk& added = machine().AddDisk(sim::Bus::kSata);
    if (disk != 2) added.files().Put(u"EFI/BOOT/BOOTX64.EFI", "loader");
  }
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  EXPECT_THAT(Order(), ElementsAre(0, 1)) << "the disk without a boot file has no option";
  // Kept to show at the end that the deleted option comes back byte for byte.
  const ByteVector first = machine().variables().Get(Option(u"Boot0000")).value();

  SetOrder({1, 0});
  ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
  EXPECT_THAT(Order(), ElementsAre(1, 0));
  EXPECT_FALSE(machine().variables().Get(Option(u"Boot0002")));

  // An operating system's tool wrote an order without the first disk, and the platform deleted its option.
  SetOrder({1});
  machine().variables().Set(Option(u"Boot0000"), {});
  ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
  // Disk 0 returns under its old number, behind the entry that was kept.
  EXPECT_THAT(Order(), ElementsAre(1, 0));
  EXPECT_EQ(machine().variables().Get(Option(u"Boot0000")), first);
}

}  // namespace
}  // namespace vantrel::board
