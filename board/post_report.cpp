#include "board/post_report.h"

#include <algorithm>

#include "board/console/monitor.h"
#include "board/firmware_version.h"
#include "board/main_form_set.h"
#include "board/main_forms_ids.h"
#include "platform/format.h"
#include "platform/password_record.h"
#include "platform/result.h"
#include "platform/uefi/block_io.h"

namespace vantrel::board {
namespace {

// The driver takes the first itself, when it shows the logo.
constexpr size_t kSteps = 4;

// That of the logo screen to come.
Size LogoResolution() {
  if (ReadStoredQuietBoot() == QuietBootMode::kScaledLogo) return Monitor::kNativeResolution;
  const auto* output = FindDisplay();
  if (!output) return {};
  return {static_cast<int>(output->Mode->Info->HorizontalResolution),
          static_cast<int>(output->Mode->Info->VerticalResolution)};
}

size_t CountDrives() {
  return std::ranges::count_if(LocateProtocols<EFI_BLOCK_IO_PROTOCOL>(), [](const EFI_BLOCK_IO_PROTOCOL* drive) {
    return drive->Media->MediaPresent && !drive->Media->LogicalPartition;
  });
}

}  // namespace

PostReport::PostReport(const MainFormSet& forms) : forms_(forms) {
  IgnoreStatus(watch_.WatchProtocol(POST_SERVICES_PROTOCOL::kGuid, [this] { OnServicesInstalled(); }),
               "without the watch the board goes on as if the protocol never came");
}

void PostReport::OnServicesInstalled() {
  const auto* services = LocateProtocol<POST_SERVICES_PROTOCOL>();
  if (!services) return;
  const Size screen = LogoResolution();
  const Size bar = {screen.width / 4, screen.height / 96};
  IgnoreStatus(services->PostInitProgressBar((screen.width - bar.width) / 2, screen.height * 2 / 3, bar.width,
                                             bar.height, kSteps),
               "a bar that cannot be set up is one the POST screen goes without");
}

void PostReport::DriverStarted() {
  const std::string_view version = FirmwareVersion::kRecord.substr(0, offsetof(FIRMWARE_VERSION_RECORD, Dot3));
  Step({Format(forms_.String(main_forms::message::kPostFirmware), version)});
}

void PostReport::DevicesConnected() { Step({Format(forms_.String(main_forms::message::kPostDrives), CountDrives())}); }

void PostReport::BootPhaseReached() { Step({u"", forms_.String(main_forms::message::kPostKeys)}); }

void PostReport::Step(std::initializer_list<Text> messages) {
  const auto* services = LocateProtocol<POST_SERVICES_PROTOCOL>();
  if (!services) return;
  for (const Text& message : messages)
    IgnoreStatus(services->PostPrintMessage(message.c_str()),
                 "a message that cannot be shown is still in the board's log");
  IgnoreStatus(services->PostAdvanceProgressBar(), "a bar that cannot advance stays where it is");
}

}  // namespace vantrel::board
