#include "engine/hooks/sata_preservation.h"

#include "platform/protocol.h"
#include "platform/protocols/sata_device.h"
#include "platform/result.h"

namespace vantrel::engine {
namespace {

// Words of the IDENTIFY DEVICE data, and their bits.
constexpr size_t kSataCapabilities = 76;
constexpr uint16_t kNotSata = 0xFFFF;
constexpr size_t kSataFeatures = 78;
constexpr uint16_t kSettingsPreservation = 1 << 6;
constexpr size_t kSecurityStatus = 128;
constexpr uint16_t kSecurityEnabled = 1 << 1;
constexpr uint16_t kSecurityLocked = 1 << 2;

constexpr uint8_t kSetFeatures = 0xEF;
constexpr uint8_t kDisableSataFeature = 0x90;
constexpr uint16_t kSettingsPreservationFeature = 6;

bool WouldStayUnlocked(const SATA_DEVICE_RECORD& device) {
  return device.Identify[kSataCapabilities] != kNotSata && (device.Identify[kSataFeatures] & kSettingsPreservation) &&
         (device.Identify[kSecurityStatus] & (kSecurityEnabled | kSecurityLocked)) == kSecurityEnabled;
}

}  // namespace

void DisableSataSettingsPreservation() {
  const ATA_COMMAND_BLOCK command{
      .Features = kDisableSataFeature, .SectorCount = kSettingsPreservationFeature, .Command = kSetFeatures};
  for (const auto* controller : LocateProtocols<SATA_DEVICE_PROTOCOL>()) {
    for (auto* device = controller->FirstDevice; device; device = device->Next) {
      if (WouldStayUnlocked(*device))
        IgnoreStatus(controller->ExecuteNonDataCommand(device, &command),
                     "a drive that refuses the command keeps its setting, and the others are still asked");
    }
  }
}

}  // namespace vantrel::engine
