// Each write to the stick fails in turn: the user is told, and no part of a new file is left.
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct StickWrite {
  const char* what;
  const char16_t* file;  // The file that it makes.
  const char* failure;   // What the box then says.
};

constexpr StickWrite kWrites[] = {
    {"screenshot", u"240305090700.BMP", "out of resources"},
    {"profile", u"mine.CMO", "failed to save"},
    {"settings text", u"mine_setting.txt", "failed to save"},
};
constexpr std::string_view kOldContent = "the file as it was";
const ByteVector kOld(kOldContent.begin(), kOldContent.end());

class StickFaults : public SetupTest {
 protected:
  void SetUp() override {
    stick_ = &machine().AddDisk(sim::Bus::kUsb);
    EnterSetup();
  }
  // Up to the key that writes the file.
  void Prepare(const StickWrite& write) {
    ASSERT_EQ(machine().clock().Set({.Year = 2024, .Month = 3, .Day = 5, .Hour = 9, .Minute = 7}), EFI_SUCCESS);
    if (write.what == std::string_view("screenshot")) return Press(SCAN_F12);
    Click("Tool");
    Click("Vantrel User Profile");
    Press({SCAN_F2, write.what == std::string_view("profile") ? 0U : EFI_LEFT_CONTROL_PRESSED});
    Type(u"mine");
  }
  // Fails the n-th operation that the write makes. False when it made fewer.
  bool WriteWith(const StickWrite& write, sim::Fault& fault, size_t n) {
    Prepare(write);
    fault.Arm(n);
    Press(u'\r');
    const bool struck = fault.struck();
    fault.Disarm();
    return struck;
  }
  // Back to the main page, past the box and the profile page's question.
  void Close() {
    Press(u'\r');
    for (int i = 0; i < 4 && session().navigator().current() != session().navigator().main_page(); ++i) {
      Press(SCAN_ESC);
      Press(u'\r');
    }
  }

  sim::Disk* stick_ = nullptr;
};

TEST_F(StickFaults, AFailedWriteSaysSoAndKeepsTheOldFile) {
  sim::FileTree& files = stick_->files();
  for (const StickWrite& write : kWrites) {
    for (sim::Fault* fault : {&files.write_fault, &files.flush_fault}) {
      for (size_t n = 1;; ++n) {
        SCOPED_TRACE(std::string(write.what) + (fault == &files.write_fault ? ", write " : ", flush ") +
                     std::to_string(n));
        files.Put(write.file, kOldContent);
        const std::vector<Text> listed = files.List();
        if (!WriteWith(write, *fault, n)) {
          EXPECT_THAT(Texts(), testing::Not(Contains(HasSubstr(write.failure))));
          EXPECT_NE(files.Get(write.file), kOld) << "it was not written";
          Close();
          break;
        }
        EXPECT_THAT(Texts(), Contains(HasSubstr(write.failure)));
        EXPECT_EQ(files.Get(write.file), kOld);
        EXPECT_EQ(files.List(), listed);
        EXPECT_EQ(stick_->OpenFiles(), 0U);
        Close();
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::app
