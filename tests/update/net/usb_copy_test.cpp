#include "update/net/usb_copy.h"
#include "tests/update/net/network_test.h"

namespace vantrel::update {
namespace {

using testing::ElementsAre;

// The image goes to each stick in one write and one flush. When either fails, no half image is left there to be
// flashed.
TEST_F(NetworkTest, AFailedCopyToTheStickLeavesNoFile) {
  for (sim::Fault* fault : {&stick.write_fault, &stick.flush_fault}) {
    for (size_t n = 1;; ++n) {
      SCOPED_TRACE((fault == &stick.write_fault ? "write " : "flush ") + std::to_string(n));
      fault->Arm(n);
      machine.Call([&] { CopyFileToUsb(u"K770-2100.CAP", image, {}); });
      const bool struck = fault->struck();
      fault->Disarm();
      if (!struck) {
        EXPECT_EQ(stick.Get(u"K770-2100.CAP"), image);
        break;
      }
      EXPECT_TRUE(stick.List().empty());
    }
  }
}

// Another file of that name stays unless the user agrees; the same file is not asked about; a disk is no stick.
TEST_F(NetworkTest, ACopyReplacesAnotherFileOnlyWithConsent) {
  auto& second_stick = machine.AddDisk(sim::Bus::kUsb).files();
  auto& disk = machine.AddDisk(sim::Bus::kSata).files();
  const ByteVector other(3, 0xEE);
  for (const bool agreed : {false, true}) {
    stick.Put(u"A.CAP", other);
    second_stick.Put(u"A.CAP", image);
    std::vector<Text> asked;
    machine.Call([&] {
      CopyFileToUsb(u"A.CAP", image, [&](TextView name) {
        asked.emplace_back(name);
        return agreed;
      });
    });
    EXPECT_THAT(asked, ElementsAre(u"A.CAP"));
    EXPECT_EQ(stick.Get(u"A.CAP"), agreed ? image : other);
    EXPECT_EQ(second_stick.Get(u"A.CAP"), image);
  }
  EXPECT_TRUE(disk.List().empty());
}

TEST(ImageFileName, IsMadeOfModelAndVersionAndStaysInTheRoot) {
  EXPECT_EQ(ImageFileName("CORVAN K770-Q", "2100"), u"CORVAN K770-Q-Vantrel-2100.CAP");
  EXPECT_EQ(ImageFileName("a/..\\b:c", "1"), u"a_.._b_c-Vantrel-1.CAP");
}

}  // namespace
}  // namespace vantrel::update
