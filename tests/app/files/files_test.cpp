/*
 * Takes setup through its files on a simulated USB stick: profiles saved and loaded, screenshots,
 * and the settings written out as text. The tests act through the pages and then look at the
 * stick's file tree and the working copy directly. Snapshots of the working copy show that a good
 * profile brings its values back and a damaged one changes nothing. Failures are set up on the
 * stick, and the message box tells how setup took them.
 */
#include "board/fan_controller.h"
#include "board/main_forms_ids.h"
#include "platform/adapters/crc32.h"
#include "platform/byte_reader.h"
#include "platform/graphics/bmp_encoder.h"
#include "platform/protocols/setup_services.h"
#include "platform/result.h"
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
    // Both disks must be in place before setup starts. The SATA disk comes first, and the stick is
    // then `fs1:` in the paths below.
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

  // Loads the file of that name from the stick's top directory, and closes the box that says how that went.
  void LoadProfile(TextView name, const std::string& message) {
    Press(SCAN_HOME);
    const auto shown = [&] {
      return std::ranges::any_of(FocusedRow(),
                                 [&](const std::string& text) { return text.find(Narrow(name)) != std::string::npos; });
    };
    for (int i = 0; i < kMostRows && !shown(); ++i) Press(SCAN_DOWN);
    Type(u"\r\r");
    ExpectBox(message);
  }
  // Copies each cached variable, so the snapshot stays as it was while the cache changes.
  std::vector<ByteVector> WorkingCopy() {
    std::vector<ByteVector> entries;
    const engine::VariableCache& working = driver().engine.values.working();
    for (size_t index = 0; index < working.size(); ++index) entries.push_back(ToVector(working.Get(index)));
    return entries;
  }
  // Unlike WorkingCopy this is a view into the live cache: a byte changed through it changes the
  // setting.
  MutableBytes WorkingCopyOf(const char16_t* name, const EFI_GUID& guid) {
    return machine().Call([&] {
      void* value = nullptr;
      size_t size = 0;
      IgnoreStatus(LocateProtocol<SETUP_SERVICES_PROTOCOL>()->FindCachedVariable(name, &guid, &value, &size),
                   "a variable that is not cached comes back empty, which the test sees");
      return MutableBytesAt(value, size);
    });
  }
  int Duty(size_t fan, int celsius) { return board().Find<board::FanController>()->Duty(fan, celsius); }

  sim::Disk* stick_ = nullptr;
};

namespace store = board::main_forms::store;

TEST_F(FilesTest, AProfileBringsBackEverySettingButThePasswords) {
  const int duty = Duty(2, 50);
  OpenProfiles();
  SaveAs(u"p1");
  ExpectBox("BIOS settings saved");
  Press(SCAN_ESC);
  ExpectBox("Do you want to exit");
  const auto saved = WorkingCopy();

  Press(SCAN_F6);
  Click("CHA2 FAN");
  Click("Turbo");
  Press(SCAN_ESC);
  ASSERT_NE(Duty(2, 50), duty);
  const std::pair<const char16_t*, EFI_GUID> stores[] = {
      {store::setup::kName, store::setup::kGuid},
      {store::overclocking::kName, store::overclocking::kGuid},
      {store::lighting::kName, store::lighting::kGuid},
      {store::voltage_curve::kName, store::voltage_curve::kGuid},
      {store::network_stack::kName, store::network_stack::kGuid},
      {store::timeout::kName, store::timeout::kGuid},
      {store::secure_boot_setup::kName, store::secure_boot_setup::kGuid},
  };
  for (const auto& [name, guid] : stores) {
    const MutableBytes bytes = WorkingCopyOf(name, guid);
    ASSERT_FALSE(bytes.empty()) << Narrow(name);
    // Flipping the lowest bit changes the value whatever it was. `front` needs a byte to be there,
    // hence the assertion before it.
    bytes.front() ^= 1;
  }
  machine().Call([] {
    const char code[] = "fr-FR";
    EXPECT_EQ(LocateProtocol<SETUP_SERVICES_PROTOCOL>()->SetSetupVariable(store::language::kIndex, code, sizeof(code)),
              EFI_SUCCESS);
  });
  ASSERT_NE(WorkingCopy(), saved);

  OpenProfiles();
  LoadProfile(u"p1.CMO", "loaded successfully");
  EXPECT_EQ(WorkingCopy(), saved);
  EXPECT_EQ(Duty(2, 50), duty);
}

// Each file's sum holds, but one of its values is none that setup would offer.
TEST_F(FilesTest, AProfileWithAValueThatNoQuestionOffersIsDamaged) {
  OpenProfiles();
  SaveAs(u"p1");
  ExpectBox("BIOS settings saved");
  const ByteVector good = files().Get(u"p1.CMO").value();
  constexpr size_t kHeader = 16;
  // The file leaves out the setup bytes from kTpmFamilyOffset up to and including
  // kTpmEnabledOffset. With offsets 10 and 12 and a size of 100, 10 bytes come before the gap and
  // 87 after it, 97 in all. The overclocking and lighting stores follow, then the fans.
  constexpr size_t kFans = kHeader + store::setup::kTpmFamilyOffset + store::setup::kSize -
                           (store::setup::kTpmEnabledOffset + 1) + store::overclocking::kSize + store::lighting::kSize;
  const size_t language = good.size() - store::language::kSize;
  // A fan's record takes 18 bytes: 36 + 1 is the profile of the third, 18 + 15 the stop of the
  // second. 0x5A is 90 degrees. The values are copied without a closing zero, so `xx-XX` leaves
  // the file's own in place and the longer code overwrites it.
  const struct {
    const char* what;
    size_t offset;
    std::string_view value;
  } cases[] = {
      {"a profile of the third fan", kFans + 36 + 1, "\x09"},
      {"a temperature above a number's range", kFans + 7, "\x5A"},
      {"a checkbox neither on nor off", kFans + 18 + 15, "\x02"},
      {"a language that the platform lacks", language, "xx-XX"},
      {"a language without its end", language, "en-US-en"},
  };
  const auto before = WorkingCopy();
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    ByteVector bad = good;
    std::ranges::copy(entry.value, bad.begin() + static_cast<ptrdiff_t>(entry.offset));
    // The sum in bytes 12 to 15 covers what follows the header. It is made anew so that the file
    // is refused for the value and not for the sum.
    StoreLittleEndian(MutableBytes(bad).subspan(12, 4), Crc32(Bytes(bad).subspan(kHeader)));
    files().Put(u"p1.CMO", bad);
    LoadProfile(u"p1.CMO", "File has been damaged");
    EXPECT_EQ(WorkingCopy(), before);
  }
  files().Put(u"p1.CMO", good);
  LoadProfile(u"p1.CMO", "loaded successfully");
}

TEST_F(FilesTest, AScreenshotIsTheScreenBeforeItsDialog) {
  ASSERT_EQ(machine().clock().Set({.Year = 2024, .Month = 3, .Day = 5, .Hour = 9, .Minute = 7}), EFI_SUCCESS);
  // Moves the clock on from 09:07:00 by a second, which gives the file name its ending 01.
  Settle(1100);
  const auto screen = machine().display().pixels();
  const std::vector<uint32_t> before(screen.begin(), screen.end());
  Press(SCAN_F12, 2);
  Press(u'\r');
  ExpectBox("Image saved in fs1:\\240305090701.BMP");
  EXPECT_EQ(session().navigator().current(), session().navigator().main_page());

  const ByteVector file = files().Get(u"240305090701.BMP").value();
  // 1024 by 768 pixels of four bytes are 3145728, and the headers take 54 more.
  ASSERT_EQ(file.size(), 3145782U);
  ByteReader in(file);
  EXPECT_EQ(uint16_t{in.Read<BMP_IMAGE_HEADER>().BitsPerPixel}, 32);
  size_t differences = 0;
  // The bitmap holds its rows from the bottom up, so the first one read is row 767.
  for (size_t y = 768; y-- > 0;) {
    for (size_t x = 0; x < 1024; ++x) differences += in.U32() != before[y * 1024 + x];
  }
  EXPECT_EQ(differences, 0U);
}

TEST_F(FilesTest, AFailedScreenshotSaysWhyAndLeavesNothing) {
  // One MiB is less than the picture of about three needs. The limit stays for the rest of the
  // test, so the later refusals have to come before the lack of room is met.
  files().capacity = kMiB;
  Press(SCAN_F12);
  Press(u'\r');
  ExpectBox("out of resources");
  EXPECT_THAT(files().List(), IsEmpty());
  files().read_only = true;
  Press(SCAN_F12);
  Press(u'\r');
  ExpectBox("USB flash drive is write-protected.");
  files().read_only = false;
  files().makes_no_files = true;
  Press(SCAN_F12);
  Press(u'\r');
  ExpectBox("USB flash drive with NTFS format is not supported.");
  files().makes_no_files = false;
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

  // The setting now differs from the saved file, so an overwrite would show in the file, and the
  // load further down has something to bring back.
  SetupByte(kAnimationsOff) = 1;
  files().write_fault.Arm(1);
  SaveAs(u"mine");
  ExpectBox("failed to save");
  EXPECT_EQ(files().Get(u"dir/mine.CMO"), saved);

  Press(SCAN_END);
  Type(u"\r\r");
  ExpectBox("loaded successfully");
  EXPECT_EQ(SetupByte(kAnimationsOff), 0);
  // Changes one bit but not the sum, so the file no longer agrees with itself.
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
  // Where the new text is shorter, a file that was written over but not cut would still end in
  // these letters, and the check of the last characters would fail.
  files().Put(u"a_setting.txt", std::string(200'000, 'z'));
  OpenProfiles();
  SaveAs(u"..\\x", EFI_LEFT_CONTROL_PRESSED);
  ExpectBox("A file name cannot contain");
  SaveAs(u"a", EFI_LEFT_CONTROL_PRESSED);
  ExpectBox("BIOS settings saved");
  EXPECT_THAT(files().List(), ElementsAre(u"a_setting.txt"));

  const ByteVector file = files().Get(u"a_setting.txt").value();
  // The text is UTF-16 and opens with a byte order mark, so it has half as many characters as
  // bytes.
  const Text text = ByteReader(file).FixedText(file.size() / sizeof(char16_t));
  EXPECT_TRUE(text.starts_with(u"\uFEFF[") && text.ends_with(u"]\r\n"));
  EXPECT_THAT(Narrow(text), HasSubstr("\r\nSetup Animations [Enabled]\r\n"));
  // The storage card's form set too.
  EXPECT_THAT(Narrow(text), HasSubstr("\r\nDrive Link Speed ["));
  EXPECT_THAT(Narrow(text), HasSubstr("\r\nQueue Depth ["));
}

}  // namespace
}  // namespace vantrel::app
