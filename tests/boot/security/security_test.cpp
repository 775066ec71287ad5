#include "board/card_health.h"
#include "board/drive_security.h"
#include "board/main_forms_ids.h"
#include "boot/passwords/password_checks.h"
#include "boot/passwords/password_encoding.h"
#include "boot/passwords/password_record.h"
#include "boot/secure_boot/secure_boot_state.h"
#include "boot/secure_boot/signature_lists.h"
#include "boot/secure_boot/tpm_controls.h"
#include "engine/defaults/setup_actions.h"
#include "engine/questions/password.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocols/sata_device.h"
#include "platform/protocols/tpm_info.h"
#include "platform/protocols/ui_delegate.h"
#include "platform/result.h"
#include "platform/uefi/signature_list.h"
#include "resources/string_ids.h"
#include "tests/support/forms_test.h"

namespace vantrel::boot {
namespace {

using engine::AccessLevel;
using sim::RunState;
using testing::ElementsAre;
using Health = EFI_DRIVER_HEALTH_STATUS;

class SecurityTest : public FormsTest {
 protected:
  // Types once the screen shows `text`.
  void Answer(std::string_view text, TextView keys) {
    ASSERT_TRUE(machine().RunUntil([&] { return machine().screen().Shows(text); }, 2000)) << machine().screen().Text();
    machine().Type(keys);
    machine().RunFor(50);
  }

  ByteVector Encoded(TextView text) {
    return ToVector(engine::EncodePasswordCopy(engine(), text, PasswordRecord::kSlotSize).bytes());
  }
  void StartWithPasswords(TextView user, TextView admin) {
    machine().variables().Set(kPasswordRecord, {});
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    machine().Call([&] {
      EXPECT_EQ(engine().values.WriteCachedBytes(engine::kPasswordVariable, 0, Encoded(user)), EFI_SUCCESS);
      EXPECT_EQ(engine().values.WriteCachedBytes(engine::kPasswordVariable, PasswordRecord::kSlotSize, Encoded(admin)),
                EFI_SUCCESS);
    });
  }
  void StartHook(engine::Hook<uint8_t()> hook) {
    machine().Start([this, hook] { engine().hooks.RunHookOred(hook); });
  }

  HddSecurity& drives() { return driver().boot.drives; }
  board::DriveSecurity& platform() { return *board().Find<board::DriveSecurity>(); }
  // The drive comes only after the start, so that the test can answer its prompt.
  void StartWithLockedDrive(const std::function<void()>& before_prompt = {}) {
    sim::Disk& disk = machine().AddDisk(sim::Bus::kSata);
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    machine().Call([&] {
      EXPECT_EQ(drives().SetHddPassword(0, u"chief", HddPasswordKind::kMaster), EFI_SUCCESS);
      EXPECT_EQ(drives().SetHddPassword(0, u"owner", HddPasswordKind::kUser), EFI_SUCCESS);
    });
    disk.Unplug();
    LoadForms();
    disk.Plug();
    if (before_prompt) before_prompt();
    machine().Start([&] { platform().AttachDrives(); });
  }
  bool DriveIs(uint16_t state) { return (platform().drives().front().Status() & state) != 0; }
};

TEST_F(SecurityTest, EachPasswordGrantsItsLevel) {
  const struct {
    TextView user, admin, typed;
    AccessLevel level;
  } cases[] = {
      {u"Guest", u"boss", u"\bgUESx\bt\r", AccessLevel::kUser},
      {u"guest", u"boss", u"BOSS\r", AccessLevel::kFull},
      {u"12345678901234567890", u"", u"123456789012345678901\r", AccessLevel::kFull},
  };
  for (const auto& [user, admin, typed, level] : cases) {
    StartWithPasswords(user, admin);
    StartHook(engine::HOOK_POST_SECURITY_CHECK);
    Answer("Enter Password", typed);
    ASSERT_EQ(machine().RunToEnd(100), RunState::kIdle);
    EXPECT_EQ(machine().Call([&] { CheckSetupPassword(driver().text_ui); }), RunState::kIdle);
    EXPECT_EQ(engine().state.access_level, level);
    EXPECT_EQ(machine().variables().Get(kSystemAccess), ByteVector{level == AccessLevel::kUser});
  }
}

TEST_F(SecurityTest, ThreeWrongEntriesHaltAndEscapeIsNone) {
  StartWithPasswords(u"", u"boss");
  machine().Start([&] { engine().hooks.RunHook(engine::HOOK_ENTER_SETUP); });
  Answer("Enter Password", u"boss");
  machine().Press(SCAN_ESC);
  machine().RunFor(50);
  for (const TextView wrong : {u"\r", u"bos\r"}) {
    Answer("Enter Password", wrong);
    Answer("Invalid Password", u"\r");
  }
  EXPECT_FALSE(machine().status_log().Reported(0x03051001));
  Answer("Enter Password", u"bosss\r");
  Answer("Invalid Password", u"\rboss\r");
  EXPECT_EQ(machine().RunFor(500), RunState::kRunning);
  EXPECT_TRUE(machine().status_log().Reported(0x03051001));
  EXPECT_EQ(engine().state.access_level, AccessLevel::kNone);
}

TEST_F(SecurityTest, AWrongEntryAsksForAKeyThatIsNotTypedIntoTheNextTry) {
  StartWithPasswords(u"guest", u"boss");
  StartHook(engine::HOOK_POST_SECURITY_CHECK);
  Answer("Enter Password", u"bo\r");
  Answer("Press any key to continue.", u"x");
  ASSERT_TRUE(machine().RunUntil([&] { return !machine().screen().Shows("Invalid Password"); }, 2000));
  EXPECT_FALSE(machine().screen().Shows("Press any key"));
  machine().Type(u"boss\r");
  ASSERT_EQ(machine().RunToEnd(500), RunState::kIdle);
  EXPECT_EQ(engine().state.access_level, AccessLevel::kFull);
}

TEST_F(SecurityTest, ThePolicyWaivesTheBootCheckUnlessADriverAsks) {
  BOOT_PASSWORD_POLICY_PROTOCOL policy{.SkipCheck = 1};
  BeforeDriver(
      [&](board::Board& board) { EXPECT_EQ(board.Add<InstalledProtocol>().Install(nullptr, &policy), EFI_SUCCESS); });
  StartWithPasswords(u"guest", u"");
  EXPECT_FALSE(machine().Call([&] { return CheckUserPasswordAtBoot(driver().text_ui); }));
  machine().variables().SetAs<uint8_t>(kCheckUserPassword, 1);
  StartHook(engine::HOOK_POST_SECURITY_CHECK);
  Answer("Enter Password", u"guest\r");
  EXPECT_EQ(engine().state.access_level, AccessLevel::kFull);
}

TEST_F(SecurityTest, SlotsAreSaltedAndOutliveAStoreWithoutRoomForTheSalt) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  machine().variables().write_fault().Arm(1);
  machine().Call([&] {
    const ByteVector unsalted = Encoded(u"secret");
    const ByteVector salted = Encoded(u"secret");
    EXPECT_NE(salted, unsalted);
    const ByteVector plain = ToVector(SecretBytes(salted.size(), ElementBytes(TextView(u"SECRET"))).bytes());
    for (const ByteVector& slot : {salted, unsalted, plain}) EXPECT_TRUE(VerifyPassword(engine(), u"Secret", slot));
    EXPECT_FALSE(VerifyPassword(engine(), u"secre", salted));
  });
}

TEST_F(SecurityTest, TheMasterPasswordUnlocksAfterThreeWrongEntriesAndAFrozenDriveRefuses) {
  StartWithLockedDrive();
  for (int i = 0; i < 3; ++i) {
    Answer("Enter User password:", u"chief\r");
    Answer("Invalid Password", u"\r");
  }
  Answer("Enter Master password:", u"Chief\r");
  ASSERT_EQ(machine().RunToEnd(100), RunState::kIdle);
  EXPECT_FALSE(DriveIs(HDD_SECURITY_PROTOCOL::kLocked));
  ReloadForms();

  const engine::Control& user = Question(board::main_forms::question::kDriveUserPassword);
  machine().Call([&] {
    EXPECT_EQ(LocateHandles(HDD_DRIVE_DONE_PROTOCOL).size(), 1);
    drives().SaveHddSecurityState(0);
    const auto state = kHddSecurityState.ReadAs<std::array<uint16_t, 9>>();
    EXPECT_THAT(*state, ElementsAre(1, 1, 1, 0, 0, 1, 1, 1, 1));
    drives().RefreshHddSecurityState();
    EXPECT_EQ(drives().VerifyHddPasswordFromControl(user, u"other", true), EFI_UNSUPPORTED);
    EXPECT_EQ(drives().VerifyHddPasswordFromControl(user, u"owner", true), EFI_SUCCESS);
    EXPECT_EQ(drives().SetHddPasswordFromControl(user, u""), EFI_SUCCESS);
    EXPECT_FALSE(DriveIs(HDD_SECURITY_PROTOCOL::kEnabled));
    EXPECT_EQ(LocateProtocol<POST_CONTROL_PROTOCOL>()->FreezeHddSecurity(), EFI_SUCCESS);
    EXPECT_EQ(drives().SetHddPasswordFromControl(user, u"late"), EFI_ACCESS_DENIED);
  });
}

// A delegate's password box, which types the next of its answers.
struct DelegateBox {
  static inline std::array<TextView, 2> answers;
  static inline size_t reads = 0;
  static inline std::array<EFI_STRING_ID, 8> messages{};
  static inline size_t message_count = 0;
  static inline size_t waits = 0;
  static inline size_t draws = 0;

  static EFI_STATUS EFIAPI Read(char16_t* text, size_t max_length, size_t column, size_t row, size_t) {
    if (column != 7 || row != 9 || reads == answers.size()) return EFI_DEVICE_ERROR;
    CopyText({text, max_length + 1}, answers[reads++]);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Draw(EFI_STRING_ID, size_t, size_t* column, size_t* row) {
    ++draws;
    *column = 7;
    *row = 9;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Show(size_t, EFI_STRING_ID message, size_t, size_t, bool wait) {
    if (message_count < messages.size()) messages[message_count++] = message;
    waits += wait ? 1 : 0;
    return EFI_SUCCESS;
  }
  static uint32_t EFIAPI Prompt(uint32_t kind, uint64_t* tries, void*) {
    return kind == 1 && tries && *tries == 3 ? 2 : 0;
  }
};

TEST_F(SecurityTest, ADelegateTakesThePasswordPromptsWithItsOwnBox) {
  UI_DELEGATE_PROTOCOL delegate = {
      .InitProgressBar = [](size_t, size_t, size_t, size_t, size_t) EFIAPI { return EFI_SUCCESS; },
      .AdvanceProgressBar = []() EFIAPI { return EFI_SUCCESS; },
      .ReadPasswordText = DelegateBox::Read,
      .DrawPasswordBox = DelegateBox::Draw,
      .ShowPasswordBoxMessage = DelegateBox::Show,
      .SetContext = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; },
      .SetData = [](DelegateData, bool, void*, void*) EFIAPI { return EFI_SUCCESS; },
      .PasswordPrompt = DelegateBox::Prompt,
  };
  DelegateBox::answers = {u"chief", u"owner"};
  DelegateBox::reads = DelegateBox::message_count = DelegateBox::waits = DelegateBox::draws = 0;
  BeforeDriver(
      [&](board::Board& board) { EXPECT_EQ(board.Add<InstalledProtocol>().Install(nullptr, &delegate), EFI_SUCCESS); });
  StartWithLockedDrive();
  ASSERT_EQ(machine().RunToEnd(100), RunState::kIdle);
  EXPECT_FALSE(DriveIs(HDD_SECURITY_PROTOCOL::kLocked));
  EXPECT_EQ(DelegateBox::reads, 2U);
  EXPECT_EQ(DelegateBox::draws, 1U);
  EXPECT_EQ(DelegateBox::waits, 1U) << "after the wrong password only";
  EXPECT_THAT(std::span(DelegateBox::messages).first(DelegateBox::message_count),
              testing::Contains(strings::kInvalidPassword));

  machine().Call([&] {
    EXPECT_EQ(engine().values.WriteCachedBytes(engine::kPasswordVariable, PasswordRecord::kSlotSize, Encoded(u"boss")),
              EFI_SUCCESS);
    CheckSetupPassword(driver().text_ui);
  });
  EXPECT_EQ(engine().state.access_level, AccessLevel::kFull);
}

TEST_F(SecurityTest, TheDrivePromptOverTheLogoPutsTheLogoBack) {
  std::vector<uint32_t> logo;
  StartWithLockedDrive([&] {
    const auto pixels = machine().display().pixels();
    logo.assign(pixels.begin(), pixels.end());
  });
  ASSERT_TRUE(std::ranges::any_of(logo, [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; })) << "a logo";
  ASSERT_TRUE(machine().RunUntil([&] { return machine().screen().Shows("Enter User password:"); }, 2000));
  EXPECT_FALSE(std::ranges::equal(machine().display().pixels(), logo)) << "the prompt is on a text screen";
  Answer("Enter User password:", u"owner\r");
  ASSERT_EQ(machine().RunToEnd(100), RunState::kIdle);
  EXPECT_FALSE(DriveIs(HDD_SECURITY_PROTOCOL::kLocked));
  EXPECT_TRUE(std::ranges::equal(machine().display().pixels(), logo));
}

TEST_F(SecurityTest, DrivesAreFrozenBeforeABootProgramRuns) {
  StartWithLockedDrive();
  Answer("Enter User password:", u"owner\r");
  ASSERT_EQ(machine().RunToEnd(100), RunState::kIdle);
  ASSERT_FALSE(DriveIs(HDD_SECURITY_PROTOCOL::kFrozen));
  bool frozen = false;
  machine().images().RegisterContent(ByteVector{1}, [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    frozen = DriveIs(HDD_SECURITY_PROTOCOL::kFrozen);
    return EFI_SUCCESS;
  });
  machine().AddDisk(sim::Bus::kUsb).files().Put(u"\\a.efi", ByteVector{1});
  machine().Call([&] {
    IgnoreStatus(driver().boot.launcher.LaunchFileOnFileSystems(u"\\a.efi"),
                 "the test looks at the check before the launch, not at how the launch ended");
  });
  EXPECT_TRUE(frozen);
}

TEST_F(SecurityTest, NoVariableRevealsASavedPassword) {
  StartWithPasswords(u"guest", u"director");
  machine().Call([&] {
    ASSERT_EQ(engine::SaveAllSetupValues(engine()), EFI_SUCCESS);
    EXPECT_TRUE(VerifyPassword(engine(), u"guest", kPasswordRecord.Read()->bytes().first(PasswordRecord::kSlotSize)));
    for (const auto& [name, guid] : ListVariables()) {
      const auto value = Variable{name.c_str(), guid}.Read();
      for (const TextView secret : {u"guest", u"GUEST", u"director", u"DIRECTOR"}) {
        const Bytes text = ElementBytes(secret);
        EXPECT_EQ(std::search(value->begin(), value->end(), text.begin(), text.end()), value->end()) << Narrow(name);
      }
    }
  });
}

TEST_F(SecurityTest, EscapeLeavesFiveMasterTriesAndThenTheDriveLocked) {
  StartWithLockedDrive();
  Answer("Press ESC To Enter Master Password", u"");
  machine().Press(SCAN_ESC);
  for (int i = 0; i < 5; ++i) {
    Answer("Enter Master password:", u"owner\r");
    EXPECT_EQ(machine().screen().Shows("HDD is Locked"), i == 4);
    Answer("Invalid Password", u"\r");
  }
  ASSERT_EQ(machine().RunToEnd(100), RunState::kIdle);
  EXPECT_TRUE(DriveIs(HDD_SECURITY_PROTOCOL::kLocked));
  EXPECT_TRUE(machine().status_log().Reported(0x03051004));
  EXPECT_EQ(machine().Call([&] { platform().AttachDrives(); }), RunState::kIdle) << "asked a second time";
}

// Notes each command in the drive's first word.
EFI_STATUS EFIAPI NoteCommand(SATA_DEVICE_RECORD* device, const ATA_COMMAND_BLOCK* command) {
  device->Identify[0] = command->Command << 8 | command->Features | command->SectorCount;
  return EFI_SUCCESS;
}

TEST_F(SecurityTest, OnlyUnlockedDrivesWithAPasswordStopPreservingTheirState) {
  std::vector<SATA_DEVICE_RECORD> devices(3);
  for (size_t i = 0; const uint16_t security : {0x1, 0x7, 0x3}) {
    devices[i].Identify[78] = 0x40;
    devices[i].Identify[128] = security;
    if (i > 0) devices[i - 1].Next = &devices[i];
    ++i;
  }
  SATA_DEVICE_PROTOCOL service{devices.data(), NoteCommand};
  BeforeDriver(
      [&](board::Board& board) { EXPECT_EQ(board.Add<InstalledProtocol>().Install(nullptr, &service), EFI_SUCCESS); });
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  machine().Call([&] { engine().hooks.RunHook(engine::HOOK_BEFORE_SETUP_RESET); });
  EXPECT_EQ(devices[0].Identify[0] | devices[1].Identify[0], 0);
  EXPECT_EQ(devices[2].Identify[0], 0xEF96);
}

TEST_F(SecurityTest, ADeviceIsRepairedConfiguredOrRebootedAsItsStateAsks) {
  LoadForms();
  driver().text_ui.keys.StopPostTimer();
  DriverHealth& health = driver().boot.health;
  engine::Control row;
  const auto choose_array = [&](Health state) {
    board().Find<board::CardHealth>()->set_array_state(state);
    machine().Start([&] {
      health.GetControllerHealthText(1);
      health.ProcessDriverHealthItem(row, 1);
    });
  };
  machine().Call([&] {
    EXPECT_TRUE(health.GetDriverHealthDriverName(0) == u"Corvan Storage Driver     Repair Required");
    EXPECT_FALSE(health.GetDriverHealthDriverName(1));
    EXPECT_EQ(health.SelectDriverHealthDriver(0), EFI_SUCCESS);
    EXPECT_EQ(kHealthControllerCount.ReadAs<uint64_t>(), 2);
  });
  choose_array(Health::kRepairRequired);
  Answer("No errors were found.", u"\r");
  EXPECT_EQ(health.nodes()[1].state, Health::kHealthy);
  choose_array(Health::kConfigurationRequired);
  machine().RunToEnd(100);
  EXPECT_EQ(engine().tables.pages().at(row.destination_page).handle, card());
  choose_array(Health::kRebootRequired);
  Answer("Proceed with Sytem Reboot", u"\r");
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
}

// A driver that is healthy and has a lot to say about its one controller, its own handle.
struct Talkative {
  static inline EFI_HANDLE handle = nullptr;
  static inline std::array<EFI_DRIVER_HEALTH_HII_MESSAGE, 21> messages{};

  static EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                           Health* status, EFI_DRIVER_HEALTH_HII_MESSAGE** list, EFI_HII_HANDLE* form) {
    if ((controller && controller != handle) || child) return EFI_UNSUPPORTED;
    *status = Health::kHealthy;
    if (list) *list = static_cast<EFI_DRIVER_HEALTH_HII_MESSAGE*>(CopyToPool(BytesOf(messages)));
    if (form) *form = nullptr;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, void*) {
    return EFI_UNSUPPORTED;
  }
};

TEST_F(SecurityTest, ADriverShowsAtMostSixteenOfItsMessages) {
  LoadForms();
  driver().text_ui.keys.StopPostTimer();
  EFI_DRIVER_HEALTH_PROTOCOL health{Talkative::GetHealthStatus, Talkative::Repair};
  engine::Control row;
  machine().Call([&] {
    Talkative::handle = nullptr;
    ASSERT_EQ(BootServices().InstallProtocolInterface(&Talkative::handle, &EFI_DRIVER_HEALTH_PROTOCOL::kGuid,
                                                      EFI_NATIVE_INTERFACE, &health),
              EFI_SUCCESS);
    EFI_HII_HANDLE own = engine().strings.own_handle();
    for (size_t i = 0; i < 20; ++i) {
      Talkative::messages[i] = {own, engine().strings.AddStringAllLanguages(own, Format(u"Note %02d", i + 1))};
    }
    Talkative::messages[3].StringId = engine::kInvalidStringId;
    Talkative::messages[20] = {};
    const auto drivers = LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
    const size_t index = std::ranges::find(drivers, Talkative::handle) - drivers.begin();
    ASSERT_EQ(driver().boot.health.SelectDriverHealthDriver(index), EFI_SUCCESS);
    EXPECT_EQ(kHealthControllerCount.ReadAs<uint64_t>(), 1);
  });
  machine().Start([&] { driver().boot.health.ProcessDriverHealthItem(row, 0); });
  ASSERT_TRUE(machine().RunUntil([&] { return machine().screen().Shows("Note 16"); }, 2000))
      << machine().screen().Text();
  EXPECT_TRUE(machine().screen().Shows("Note 01"));
  EXPECT_FALSE(machine().screen().Shows("Note 04")) << "a message without a string";
  EXPECT_FALSE(machine().screen().Shows("Note 17"));
  machine().Type(u"\r");
  EXPECT_EQ(machine().RunToEnd(200), RunState::kIdle);
  machine().Call([&] {
    EXPECT_EQ(BootServices().UninstallProtocolInterface(Talkative::handle, &EFI_DRIVER_HEALTH_PROTOCOL::kGuid, &health),
              EFI_SUCCESS);
  });
}

ByteVector List(std::string_view certificate, uint32_t header_size = 0) {
  const auto size = static_cast<uint32_t>(sizeof(EFI_GUID) + certificate.size());
  ByteVector list = ToVector(BytesOf(EFI_SIGNATURE_LIST{EFI_CERT_X509_GUID, 28 + size, header_size, size}));
  list.resize(list.size() + sizeof(EFI_GUID));
  list.insert(list.end(), certificate.begin(), certificate.end());
  return list;
}

TEST_F(SecurityTest, KeyStatesReachTheFormsUnlessAKeyIsDamaged) {
  LoadForms();
  const auto set = [&](const char16_t* name, const ByteVector& lists) {
    const bool is_database = name[0] == u'd' && !TextView(name).ends_with(u"Default");
    machine().variables().Set({name, is_database ? EFI_IMAGE_SECURITY_DATABASE_GUID : EFI_GLOBAL_VARIABLE}, lists);
  };
  const auto published = [&] {
    machine().Call([&] { engine().hooks.RunHook(engine::HOOK_AFTER_DISCARD); });
    const auto& stores = engine().tables.variables();
    const auto store = std::ranges::find(stores, Text(kSecureVarPresent.name), &engine::SetupVariable::name);
    return ToVector(engine().values.working().Get(store - stores.begin()));
  };
  ByteVector two = List("first");
  for (const uint8_t byte : List("second")) two.push_back(byte);
  for (const char16_t* name : {u"dbx", u"dbr", u"dbrDefault", u"dbDefault"}) set(name, List("second"));
  set(u"db", two);
  for (const char16_t* name : {u"KEK", u"KEKDefault"}) set(name, List("Vantrel test key exchange key"));
  EXPECT_THAT(published(), ElementsAre(1, 0, 2, 3, 4, 0));
  EXPECT_FALSE(engine().state.settings_changed);
  set(u"PK", List("damaged", 1));
  EXPECT_THAT(published(), ElementsAre(1, 0, 2, 3, 4, 0));

  EXPECT_EQ(*CountSignatureListEntries(two), 2);
  two.pop_back();
  EXPECT_EQ(*CountSignatureListEntries(two), 1);
  EXPECT_FALSE(CountSignatureListEntries(Bytes(two).first(30)));
}

TEST_F(SecurityTest, TheTpmReadingsComeBackAfterDefaults) {
  TPM_INFO_PROTOCOL tpm{.ActivePcrBanks = 0x12};
  for (uint8_t i = 0; i < sizeof(tpm.Record); ++i) tpm.Record[i] = 100 + i;
  BeforeDriver(
      [&](board::Board& board) { EXPECT_EQ(board.Add<InstalledProtocol>().Install(nullptr, &tpm), EFI_SUCCESS); });
  machine().variables().SetAs<uint8_t>(kPcrBitmap, 0x13);
  LoadForms();
  machine().Call([&] {
    driver().setup_services.InstallSetupServices();
    engine().hooks.RunHook(engine::HOOK_AFTER_LOAD_DEFAULTS);
  });
  const Bytes setup = engine().values.working().Get(engine::kSetupVariable);
  EXPECT_THAT(ToVector(setup.subspan(14, 7)), ElementsAre(112, 113, 108, 103, 0, 114, 119));
  EXPECT_THAT(ToVector(setup.subspan(28, 10)), ElementsAre(1, 2, 0, 0, 16, 0, 2, 0, 0, 1));
}

}  // namespace
}  // namespace vantrel::boot
