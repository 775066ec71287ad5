// The driver's own copy of the board's ids and offsets, against what the forms compiler gave the board's forms. A form
// or a field that moves in the forms without its setting breaks the build here, not some later start of the machine.
#include "platform/board_settings.h"
#include "board/main_forms_ids.h"
#include "platform/board_items.h"

namespace vantrel::board {
namespace {

namespace form = main_forms::form;
namespace prompt = main_forms::prompt;
namespace setup = main_forms::store::setup;
namespace items = main_forms::store::board_items;
namespace overclocking = main_forms::store::overclocking;
namespace tpm = settings::tpm;
namespace sensor = settings::sensor;

// Each check below runs in the compiler, so both sides have to be constants, and a mismatch stops
// the build at the group that holds it.
static_assert(settings::SETUP_FORMSET_GUID == main_forms::kFormSetGuid);
static_assert(settings::kRootForm == form::kRoot && settings::kFavouritesForm == form::kFavorites);
static_assert(settings::kFirstShownForm == form::kMain && settings::kMonitorForm == form::kMonitor);
static_assert(settings::kHiddenForm == form::kMarkers);

// Offsets mean something only within one store, so its GUID, name and size are pinned before the
// offsets that follow.
static_assert(settings::kSetup.guid == setup::kGuid && TextView(settings::kSetup.name) == setup::kName);
static_assert(settings::kSetupSize == setup::kSize);
// The position in the array counts as well as the offset: entry 0 is the enabled byte and entry 1
// the mode. Swapping the two entries fails here, although the same two bytes would be listed.
static_assert(settings::kSkipForcedSetupPreparation[0].offset == setup::kHandoverEnabledOffset &&
              settings::kSkipForcedSetupPreparation[1].offset == setup::kHandoverModeOffset);
static_assert(settings::kForceSetupPrompt[0].offset == setup::kDisplayHandoverOffset &&
              settings::kForceSetupPrompt[1].offset == setup::kDisplayHandoverDetailOffset);
// The policy offset is compared with the start of the whole block of policies, whose extent the
// next check uses.
static_assert(settings::kCsmChoiceOffset == setup::kCsmChoiceOffset &&
              settings::kCsmStateOffset == setup::kCsmStateOffset &&
              settings::kCsmPolicyOffset == setup::kCsmPoliciesOffset);
// This is a range, open at both ends, not one fixed offset. For a block of 4 bytes at 100, offsets
// 101 to 103 pass, while 100, the first policy, and 104, the first byte past the block, fail.
static_assert(settings::kUefiNetworkDrivers.offset > setup::kCsmPoliciesOffset &&
              settings::kUefiNetworkDrivers.offset < setup::kCsmPoliciesOffset + setup::kCsmPoliciesSize);
// The constants that end in Byte are offsets into the same store, like those that end in Offset;
// none of them is a value to be stored.
static_assert(settings::kFirmwareTpmOffset == setup::kFirmwareTpmOffset &&
              tpm::kAbsentByte == setup::kTpmAbsentOffset &&
              tpm::kSupportedBanksByte == setup::kPcrBanksSupportedOffset &&
              tpm::kActiveBanksByte == setup::kPcrBanksActiveOffset && tpm::kEnabledByte == setup::kTpmEnabledOffset);
static_assert(settings::kHideStoragePortsByte == setup::kHideStoragePortsOffset);
static_assert(settings::kStartInEasyModeByte == setup::kStartInEasyModeOffset &&
              settings::kPerformanceModeByte == setup::kPerformanceModeOffset &&
              settings::kAnimationsOffOffset == setup::kAnimationsOffOffset);

// A second store begins here. Its offsets count from its own start, so a number that also occurs
// among the setup offsets names a different byte.
static_assert(settings::kOverclocking.guid == overclocking::kGuid &&
              TextView(settings::kOverclocking.name) == overclocking::kName);
static_assert(settings::kBoostByte == overclocking::kPerformanceBoostOffset &&
              settings::kPowerSavingByte == overclocking::kPowerSavingOffset);

static_assert(kBoardItemControl.guid == items::kGuid && TextView(kBoardItemControl.name) == items::kName);
// The size catches a field added at the end or a change in padding there, which the offsets of the
// named fields would not show.
static_assert(sizeof(BOARD_ITEM_CONTROL) == items::kSize);
// Two fields of equal size that change places leave the size as it was, so the named fields are
// compared one by one.
static_assert(offsetof(BOARD_ITEM_CONTROL, EasyModeBootMenu) == items::kBootMenuKeyOffset &&
              offsetof(BOARD_ITEM_CONTROL, ShowKeyPrompt) == items::kKeyPromptOffset &&
              offsetof(BOARD_ITEM_CONTROL, HideMakerLogo) == items::kHideMakerLogoOffset &&
              offsetof(BOARD_ITEM_CONTROL, DriveMasterPassword) == items::kDriveMasterPasswordOffset &&
              offsetof(BOARD_ITEM_CONTROL, OnlineUpdate) == items::kOnlineUpdateOffset);

// Sensors are tied to the forms by the ids of their prompts, not by offsets in a store.
static_assert(sensor::kCpuTemperature == prompt::kCpuTemperature &&
              sensor::kBoardTemperature == prompt::kBoardTemperature);
// The index decides which fan is meant: 0 is the processor's, 1 and 2 the chassis fans.
static_assert(sensor::kFans[0] == prompt::kCpuFanSpeed && sensor::kFans[1] == prompt::kChassis1FanSpeed &&
              sensor::kFans[2] == prompt::kChassis2FanSpeed);
static_assert(sensor::kCoreVoltage == prompt::kCpuRail && sensor::kRail3V == prompt::kRail3V &&
              sensor::kRail5V == prompt::kRail5V && sensor::kRail12V == prompt::kRail12V);

}  // namespace
}  // namespace vantrel::board
