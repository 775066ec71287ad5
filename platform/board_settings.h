// Everything that belongs to one board rather than to the program. A port starts here.
#pragma once

#include <array>

#include "platform/uefi/base.h"
#include "platform/uefi/network.h"
#include "platform/variable.h"

namespace vantrel::settings {

// ---- Forms

inline constexpr EFI_GUID SETUP_FORMSET_GUID = MakeGuid("7B59104A-C00D-4158-87FF-F04D6396A915");
// Its forms that the root page links to.
inline constexpr uint16_t ROOT_SHORTCUT_FORMS[] = {10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018};

inline constexpr Variable kSetup{u"Setup", MakeGuid("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")};
inline constexpr size_t kSetupSize = 456;

// One question that is, or is not, a password of the firmware's own, whatever variable holds it. This board has none.
struct PasswordQuestion {
  EFI_GUID form_set;
  uint32_t question_id;
  bool is_encoded;
};
inline constexpr PasswordQuestion kPasswordQuestion{};

// ---- POST screen

// Firmware files whose raw section is a picture: the logo, the text screen's header, and the 4K screens' extra.
inline constexpr EFI_GUID LOGO_FILE_GUID = MakeGuid("7BB28B99-61BB-11D5-9A5D-0090273FC14D");
inline constexpr EFI_GUID POST_SCREEN_IMAGE_FILE_GUID = MakeGuid("63819805-67BB-46EF-AA8D-1524A19A01E4");
inline constexpr EFI_GUID BOARD_IMAGE_FILE_GUID = MakeGuid("88EAB212-C64F-4DE0-B83C-0DBE614EEACC");

// For the header of the boot graphics table; up to 6, 8 and 4 characters.
inline constexpr std::string_view kAcpiOemId = "NORVIK";
inline constexpr std::string_view kAcpiOemTableId = "O R L ";
inline constexpr std::string_view kAcpiCreatorId = "ORLO";
inline constexpr uint32_t kAcpiOemRevision = 0x01072009;
inline constexpr uint32_t kAcpiCreatorRevision = 0x00010013;

// ---- Booting

inline constexpr EFI_GUID kShellFile = MakeGuid("C57AD6B7-0515-40A8-9D21-551652854E37");
// 1 asks for the firmware-update page.
inline constexpr Variable kEnterQikUpdate{u"EnterQikUpdate", MakeGuid("96569704-FCF8-4D11-9972-95C0E1FF65B7"),
                                          kStoredBootOnly};

// The form on which a boot flow opens setup.
inline constexpr uint16_t kFirstShownForm = 10004;

struct FormName {
  bool operator==(const FormName&) const = default;

  EFI_GUID form_set;
  uint16_t id;
};
inline constexpr FormName kFormsWithoutTab[] = {
    {SETUP_FORMSET_GUID, 10001}, {SETUP_FORMSET_GUID, 10019}, {MakeGuid("941BC855-BF7E-4FCB-882F-7AEAD15C9D47"), 0}};

// Forms of the setup form set: the one that links to the tabs, the favourites' tab, and one that is never shown.
inline constexpr uint16_t kRootForm = 10001;
inline constexpr uint16_t kFavouritesForm = 10003;
inline constexpr uint16_t kHiddenForm = 10005;
// Its choices with a callback are sensor readings.
inline constexpr uint16_t kMonitorForm = 10013;
// Left out unless a boot flow has named a page to open setup on.
inline constexpr FormName kStartPageOnlyForm{MakeGuid("80E1202E-2697-4264-9CC9-80762C3E5863"), 1};
// The byte of `Setup` that, when it is not 0, has tabs switch without sliding.
inline constexpr size_t kAnimationsOffOffset = 454;

// In a delegated boot, any of the first bytes of `Setup` spares the preparation of the forced-setup check, and all of
// the second together call for its prompt.
struct SetupByte {
  size_t offset;
  uint8_t value;
};
inline constexpr SetupByte kSkipForcedSetupPreparation[] = {{4, 0}, {5, 2}};
inline constexpr SetupByte kForceSetupPrompt[] = {{365, 11}, {366, 1}};

// The compatibility support module in `Setup`: the user's choice, the state that follows from it, and the settings that
// go with the automatic choice.
inline constexpr size_t kCsmChoiceOffset = 438;
inline constexpr size_t kCsmStateOffset = 439;
inline constexpr size_t kCsmPolicyOffset = 444;
inline constexpr uint8_t kAutomaticCsmPolicy[] = {0, 5, 5, 2, 5};

// ---- Storage ports

// The connector, counted from 1, behind each channel of the chipset's and of the processor's SATA controller.
inline constexpr uint8_t kChipsetConnectors[] = {1, 2, 5, 6, 3, 4, 7, 8};
inline constexpr uint8_t kProcessorConnectors[] = {5, 6, 5, 6, 5, 6, 1, 1};
// The port, counted from 0, of each drive of a controller in IDE mode.
inline constexpr uint8_t kIdePorts[] = {0, 1, 2, 3, 4, 5, 7, 0};
// Device and vendor.
inline constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
inline constexpr uint16_t kProcessorSataDeviceIds[] = {0x7901, 0x7904};

// The processors that fit the socket, by their family and extended model; the first is family class 1.
inline constexpr uint32_t kProcessorSignatures[] = {0x660F00, 0x800F00, 0x810F00, 0x820F00, 0x870F00};
inline constexpr uint32_t kProcessorPackage = 2;

// One channel of the processor's controller goes to the M.2 socket while both its sense pin and the socket's are low.
struct M2Wiring {
  uint64_t sense_pin;
  uint32_t channel;
};
inline constexpr M2Wiring kM2OfClass1{0xFED81676, 1};
inline constexpr M2Wiring kM2OfClass2{0xFED8161A, 3};
inline constexpr M2Wiring kM2OfClass3{0xFED8161A, 1};
inline constexpr M2Wiring kM2OfClass5{0xFED8173E, 5};
inline constexpr M2Wiring kM2WithoutSensePin{0, 1};
inline constexpr uint64_t kM2SocketPin = 0xFED816D2;
inline constexpr uint8_t kPinHighMask = 0x81;

// ---- Secure boot and TPM

// SHA-256 of the certificates that setup points out, such as test keys that must not be shipped. This board has no
// such certificates: these are the digests of "Vantrel test platform key" and "Vantrel test key exchange key".
inline constexpr std::array<uint8_t, 32> kKnownCertificateDigests[] = {
    {0x87, 0x5A, 0xC0, 0x98, 0x00, 0xD7, 0x9A, 0xF0, 0xF8, 0x30, 0x28, 0x0E, 0x10, 0xB4, 0x39, 0x22,
     0x02, 0x99, 0x81, 0x01, 0x63, 0xDE, 0x31, 0x9C, 0x5E, 0x61, 0xB1, 0xAC, 0x63, 0x32, 0x0F, 0x8C},
    {0xC4, 0x95, 0x96, 0xDF, 0x08, 0xDF, 0x14, 0xCF, 0x9E, 0x1C, 0xC7, 0x41, 0x6B, 0x71, 0x4C, 0x39,
     0xBB, 0xA9, 0x6E, 0x40, 0xDC, 0x80, 0x70, 0x83, 0x30, 0x22, 0x6F, 0x1D, 0x4F, 0xBB, 0xE0, 0x92},
};

// The TPM's bytes of `Setup`.
namespace tpm {
inline constexpr uint64_t kFirstRegister = 0xFED40000;
inline constexpr size_t kAbsentByte = 18;
inline constexpr size_t kSupportedBanksByte = 28;
inline constexpr size_t kActiveBanksByte = 33;
inline constexpr size_t kEnabledByte = 40;

struct CopiedByte {
  size_t setup_byte;
  // Of TPM_INFO_PROTOCOL.
  size_t record_byte;
};
inline constexpr CopiedByte kCopiedBytes[] = {{20, 19}, {17, 3},  {9, 4},   {16, 8},  {10, 9}, {11, 10},
                                              {12, 11}, {14, 12}, {15, 13}, {19, 14}, {25, 23}};
}  // namespace tpm

// ---- Graphical setup

inline constexpr EFI_GUID SETUP_APP_VARIABLE_GUID = MakeGuid("4034591C-48EA-4CDC-864F-E7CB61CFD0F2");
inline constexpr Variable kBiosEventLog{u"BiosEventLog", SETUP_APP_VARIABLE_GUID};
inline constexpr Variable kSetupLedData{u"SetupLedData", kSetup.guid};

// The form sets whose settings are listed as changes, and the one form that counts although it was added at run time.
inline constexpr EFI_GUID kListedFormSets[] = {SETUP_FORMSET_GUID, MakeGuid("B04535E3-3004-4946-9EB7-149428983053")};
inline constexpr uint16_t kListedAddedForm = 0x7000;
inline constexpr uint16_t kFormsWithoutChangeLog[] = {10082, 10005, 10081, 10038, 10025,
                                                      10022, 10023, 10024, 10259, 10275};
inline constexpr uint16_t kFormsWithoutSettingsText[] = {10082, 10005, 10081, 10038, 10025, 10022, 10023,
                                                         10024, 10259, 10275, 10026, 10027, 10501};
inline constexpr uint16_t kFormsWithoutSearch[] = {10082, 10005, 10081, 10261, 10038, 10025, 10022, 10023,
                                                   10024, 10259, 10027, 10028, 10275, 10041, 10069, 10070,
                                                   10075, 10072, 10073, 10053, 10054, 10055, 10056};
inline constexpr uint16_t kFormsWithoutFavourites[] = {10025, 10022, 10023, 10024, 10038, 10081, 10259, 10027, 10028};

inline constexpr Variable kFavourites{u"MyFav", SETUP_APP_VARIABLE_GUID};
// 1 once the user has deleted all favourites, which keeps the defaults from coming back.
inline constexpr Variable kFavouritesDeleted{u"CheckFavDelAll", SETUP_APP_VARIABLE_GUID, kStoredBootOnly};

struct DefaultFavourite {
  uint16_t prompt;
  uint16_t form_id;
};
inline constexpr DefaultFavourite kDefaultFavourites[] = {{2016, 10009}, {2062, 10009}, {1872, 10009}, {1876, 10009},
                                                          {1875, 10009}, {1879, 10009}, {1882, 10009}, {1979, 10009},
                                                          {195, 10037},  {537, 10010},  {3075, 10010}, {38, 10015},
                                                          {2475, 10015}, {36, 10089},   {1805, 10089}, {1250, 10015}};

// ---- Monitor and fans

namespace sensor {
inline constexpr uint16_t kCpuTemperature = 2538;
inline constexpr uint16_t kBoardTemperature = 2540;
inline constexpr uint16_t kFans[] = {2542, 2544, 2546};
inline constexpr uint16_t kCoreVoltage = 2548;
inline constexpr uint16_t kRail3V = 2550;
inline constexpr uint16_t kRail5V = 2552;
inline constexpr uint16_t kRail12V = 2554;
inline constexpr EFI_GUID kMemoryVoltage = MakeGuid("6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF");
}  // namespace sensor

inline constexpr TextView kMemorySlots[] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1", u"DIMM_B2"};
inline constexpr uint64_t kPciConfigurationWindow = 0xF8000000;
// Of BOARD_REGISTER_PROTOCOL. Its low four bits are the board variant, which tells processor generations and their
// memory registers apart.
inline constexpr uint16_t kBoardVariantRegister = 0x83B0;

// Bytes of `Setup`.
inline constexpr size_t kHideStoragePortsByte = 250;
inline constexpr size_t kStartInEasyModeByte = 452;
inline constexpr size_t kPerformanceModeByte = 453;

inline constexpr Variable kFanSettingsStore{u"Ventora", kSetup.guid};
inline constexpr size_t kFanLowLimitBytes[] = {4, 22, 40};
inline constexpr Variable kOverclocking{u"VARSTORE_OCMR_SETTINGS_NAME",
                                        MakeGuid("C05FBA7D-7A92-49E0-BCEE-233B14DCA803")};
inline constexpr size_t kBoostByte = 15;
inline constexpr size_t kPowerSavingByte = 20;

// ---- Firmware update

// As firmware images name it. The download index has hyphens for its spaces.
inline constexpr std::string_view kBoardModel = "CORVAN K770-Q";
// What the versions of the download index are compared with.
inline constexpr uint64_t kFirmwareVersion = 2006;
inline constexpr std::string_view kFirmwareDate = "11/13/2019";

// The size of an image without its wrapper.
inline constexpr size_t kFlashPartSize = kMiB;
// The GUID-defined sections that an image may use: CRC-32, LZMA, and LZMA with the x86 filter.
inline constexpr EFI_GUID kSectionFormats[] = {MakeGuid("FC1BCDB0-7D31-49AA-936A-A4600D9DD083"),
                                               MakeGuid("EE4E5898-3914-4259-9D6E-DC7BD79403CF"),
                                               MakeGuid("D42AE6BD-1352-4BFB-909A-CA72A6EAE889")};
// The capsule in which an operating system wraps an update, and the variable that names another.
inline constexpr EFI_GUID FW_UPDATE_WRAPPER_GUID = MakeGuid("77A9B574-C533-4F6C-B62C-F4C07E53F9BC");
inline constexpr Variable kFwUpdCapGuid{u"FwUpdCapGuid", FW_UPDATE_WRAPPER_GUID};

// Its first byte is 1 while the network stack is on.
inline constexpr Variable kNetworkStack{u"NetworkStackVar", MakeGuid("D1405D16-7AFC-4695-BB12-41459D3695A2")};
// With the compatibility support module on, the stack needs the network cards' UEFI drivers.
inline constexpr SetupByte kUefiNetworkDrivers{445, 6};
// The byte of `Setup` that is 1 while the firmware's own TPM, whose keys an update may erase, is in use.
inline constexpr size_t kFirmwareTpmOffset = 13;

struct DownloadSite {
  std::string_view host;
  std::string_view index_directory;
};
// The first site serves when this variable is 1 or missing.
inline constexpr Variable kFtmActiveFlag{u"FTMActiveFlag", SETUP_APP_VARIABLE_GUID};
inline constexpr DownloadSite kFirstDownloadSite{"download.vantrel.example", "/AM4/private/"};
inline constexpr DownloadSite kSecondDownloadSite{"mirror.vantrel.example", "/Z2/"};
inline constexpr std::string_view kDownloadIndexRoot = "/pub/Vantrel/mb/idx";
// The name server after DHCP, and the fallback for the other links. An example address, like the hosts above.
inline constexpr EFI_IPv4_ADDRESS kPublicResolver = {{198, 51, 100, 53}};

}  // namespace vantrel::settings
