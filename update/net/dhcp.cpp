#include "update/net/dhcp.h"

#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/result.h"
#include "platform/uefi/dhcp4.h"
#include "update/net/completion.h"
#include "update/net/logged.h"
#include "update/net/service_child.h"

namespace vantrel::update {
namespace {

constexpr uint64_t kLeaseSeconds = 11;
constexpr size_t kPauseMicroseconds = 10'000;
// Option 55, asking for the subnet mask, the router and the name server.
constexpr uint8_t kParameterRequest[] = {55, 3, 1, 3, 6};
constexpr const uint8_t* kOptions[] = {kParameterRequest};

EFI_STATUS Exchange(EFI_DHCP4_PROTOCOL* dhcp, EFI_DHCP4_CONFIG_DATA config, Completion& completion) {
  config.OptionCount = std::size(kOptions);
  config.OptionList = kOptions;
  RETURN_IF_ERROR(Logged(dhcp->Configure(dhcp, &config), "Cable_Init DHCP configurature fail -%r!"));
  RETURN_IF_ERROR(Logged(completion.Create(), "Cable_Init create event fail -%r!"));
  RETURN_IF_ERROR(Logged(dhcp->Start(dhcp, completion.Arm()), "Cable_Init start fail -%r!"));
  // The driver has no Poll; it works from its timers.
  const EFI_STATUS status = completion.Wait(kLeaseSeconds, [] {
    IgnoreStatus(BootServices().Stall(kPauseMicroseconds), "a pause that is cut short only polls sooner");
  });
  if (EFI_ERROR(status)) IgnoreStatus(dhcp->Stop(dhcp), "the wait's failure is the one reported");
  return Logged(status, "Cable_Init timeout fail -%r!");
}

// Option 6 of the server's reply, as the driver keeps it: its size and length, the fixed header, the magic number and
// the options.
std::vector<EFI_IPv4_ADDRESS> NameServersOf(const void* reply) {
  constexpr size_t kOptionsStart = 236 + 4;
  constexpr uint8_t kPad = 0;
  constexpr uint8_t kEnd = 255;
  constexpr uint8_t kNameServers = 6;
  constexpr uint32_t kLongestPacket = 65536;
  std::vector<EFI_IPv4_ADDRESS> servers;
  if (!reply) return servers;
  ByteReader sizes(BytesAt(reply, 2 * sizeof(uint32_t)));
  const uint32_t size = sizes.U32();
  const uint32_t length = sizes.U32();
  if (length > size || length > kLongestPacket || length < kOptionsStart) return servers;
  ByteReader options(BytesAt(static_cast<const uint8_t*>(reply) + 2 * sizeof(uint32_t), length), kOptionsStart);
  while (options.Remaining() > 0) {
    const uint8_t code = options.U8();
    if (code == kPad) continue;
    if (code == kEnd) break;
    ByteReader value(options.Take(options.U8()));
    if (!options.Ok()) break;
    while (code == kNameServers && value.Remaining() >= sizeof(EFI_IPv4_ADDRESS)) {
      servers.push_back(value.Read<EFI_IPv4_ADDRESS>());
    }
  }
  return servers;
}

}  // namespace

Result<Station> AcquireLease(EFI_HANDLE agent, EFI_HANDLE controller) {
  Completion completion;
  ServiceChild<EFI_DHCP4_PROTOCOL> dhcp;
  RETURN_IF_ERROR(Logged(dhcp.Open(agent, controller), "Cable_Init create service child fail -%r!"));
  EFI_DHCP4_MODE_DATA mode{};
  RETURN_IF_ERROR(dhcp->GetModeData(dhcp.get(), &mode));
  if (mode.State != Dhcp4Bound) {
    RETURN_IF_ERROR(Exchange(dhcp.get(), mode.ConfigData, completion));
    RETURN_IF_ERROR(dhcp->GetModeData(dhcp.get(), &mode));
  }
  // The event is signalled when the driver gives up, too.
  if (mode.State != Dhcp4Bound) return EFI_NO_MAPPING;
  Debug("net: lease %a, mask %a, router %a", FormatAddress(mode.ClientAddress), FormatAddress(mode.SubnetMask),
        FormatAddress(mode.RouterAddress));
  Station station{controller, mode.ClientAddress, mode.SubnetMask, {DefaultRoute(mode.RouterAddress)}};
  station.name_servers = NameServersOf(mode.ReplyPacket);
  for (const EFI_IPv4_ADDRESS server : station.name_servers) Debug("net: the lease names %a", FormatAddress(server));
  return station;
}

}  // namespace vantrel::update
