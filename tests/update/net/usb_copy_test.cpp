#include "tests/update/net/network_test.h"

namespace vantrel::update {
namespace {

// The downloaded image goes to the stick in one write and one flush. When either fails, no half image is left there to
// be flashed, and the download itself still succeeds.
TEST_F(NetworkTest, AFailedCopyToTheStickLeavesNoFile) {
  for (sim::Fault* fault : {&stick.write_fault, &stick.flush_fault}) {
    for (size_t n = 1;; ++n) {
      SCOPED_TRACE((fault == &stick.write_fault ? "write " : "flush ") + std::to_string(n));
      stick.Put(u"K770-2100.CAP", ByteVector(3, 0xEE));
      fault->Arm(n);
      ASSERT_EQ(Update(), EFI_SUCCESS);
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

}  // namespace
}  // namespace vantrel::update
