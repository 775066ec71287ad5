#include "platform/byte_reader.h"
#include "platform/graphics/bmp_encoder.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class FilesTest : public SetupTest {
 protected:
  void SetUp() override {
    machine().AddDisk(sim::Bus::kSata);
    stick_ = &machine().AddDisk(sim::Bus::kUsb);
    EnterSetup();
    if (session().navigator().current()->mode() == SetupMode::kEasy) Press(SCAN_F7);
  }

  sim::FileTree& files() { return stick_->files(); }
  uint8_t& SetupByte(size_t offset) { return driver().engine.values.working().Entry(0).data()[offset]; }
  void OpenProfiles() {
    Click("Tool");
    Click("Vantrel User Profile");
  }
  void SaveAs(TextView name, uint32_t shift = 0) {
    Press({SCAN_F2, shift});
    Type(Text(name) + u'\r');
  }
  // Closes the box too.
  void ExpectBox(const std::string& message) {
    EXPECT_THAT(Texts(), Contains(HasSubstr(message)));
    Press(u'\r');
  }

  sim::Disk* stick_ = nullptr;
};

TEST_F(FilesTest, AScreenshotIsTheScreenBeforeItsDialog) {
  ASSERT_EQ(machine().clock().Set({.Year = 2024, .Month = 3, .Day = 5, .Hour = 9, .Minute = 7}), EFI_SUCCESS);
  Settle(1100);
  const auto screen = machine().display().pixels();
  const std::vector<uint32_t> before(screen.begin(), screen.end());
  Press(SCAN_F12, 2);
  Press(u'\r');
  ExpectBox("Image saved in fs1:\\240305090701.BMP");
  EXPECT_EQ(session().navigator().current(), session().navigator().main_page());

  const ByteVector file = files().Get(u"240305090701.BMP").value();
  ASSERT_EQ(file.size(), 3145782U);
  ByteReader in(file);
  EXPECT_EQ(uint16_t{in.Read<BMP_IMAGE_HEADER>().BitsPerPixel}, 32);
  size_t differences = 0;
  for (size_t y = 768; y-- > 0;) {
    for (size_t x = 0; x < 1024; ++x) differences += in.U32() != before[y * 1024 + x];
  }
  EXPECT_EQ(differences, 0U);
}

TEST_F(FilesTest, AFailedScreenshotSaysWhyAndLeavesNothing) {
  files().capacity = kMiB;
  Press(SCAN_F12);
  Press(u'\r');
  ExpectBox("out of resources");
  EXPECT_THAT(files().List(), IsEmpty());
  files().read_only = true;
  Press(SCAN_F12);
  Press(u'\r');
  ExpectBox("NTFS");
  machine().Call([&] { stick_->Unplug(); });
  Press(SCAN_F12);
  ExpectBox("Please ensure that USB flash drive with available");
}

TEST_F(FilesTest, AProfileGoesOutAndComesBack) {
  constexpr size_t kAnimationsOff = 454;
  files().Put(u"dir/notes.txt", "x");
  OpenProfiles();
  Press(u'\r');
  EXPECT_THAT(Texts(), Contains("File Path: fs1:\\dir\\"));
  EXPECT_THAT(Texts(), Not(Contains(EndsWith("notes.txt"))));
  SaveAs(u"mine");
  ExpectBox("BIOS settings saved: fs1:\\dir\\mine.CMO");
  ByteVector saved = files().Get(u"dir/mine.CMO").value();

  SetupByte(kAnimationsOff) = 1;
  files().write_fault.Arm(1);
  SaveAs(u"mine");
  ExpectBox("failed to save");
  EXPECT_EQ(files().Get(u"dir/mine.CMO"), saved);

  Press(SCAN_END);
  Type(u"\r\r");
  ExpectBox("loaded successfully");
  EXPECT_EQ(SetupByte(kAnimationsOff), 0);
  saved.back() ^= 1;
  files().Put(u"dir/mine.CMO", saved);
  Type(u"\r\r");
  ExpectBox("File has been damaged");

  Press(SCAN_HOME);
  Press(u'\r');
  EXPECT_THAT(Texts(), Contains("File Path: fs1:\\"));
  Press(SCAN_ESC);
  ExpectBox("Do you want to exit");
  EXPECT_EQ(session().navigator().current(), session().navigator().main_page());
  EXPECT_EQ(stick_->OpenFiles(), 0U);
}

TEST_F(FilesTest, TheSettingsTextLeavesNoTailAndStaysInItsDirectory) {
  files().Put(u"a_setting.txt", std::string(200'000, 'z'));
  OpenProfiles();
  SaveAs(u"..\\x", EFI_LEFT_CONTROL_PRESSED);
  ExpectBox("A file name cannot contain");
  SaveAs(u"a", EFI_LEFT_CONTROL_PRESSED);
  ExpectBox("BIOS settings saved");
  EXPECT_THAT(files().List(), ElementsAre(u"a_setting.txt"));

  const ByteVector file = files().Get(u"a_setting.txt").value();
  const Text text = ByteReader(file).FixedText(file.size() / sizeof(char16_t));
  EXPECT_TRUE(text.starts_with(u"\uFEFF[") && text.ends_with(u"]\r\n"));
  EXPECT_THAT(Narrow(text), HasSubstr("\r\nSetup Animations [Enabled]\r\n"));
}

}  // namespace
}  // namespace vantrel::app
