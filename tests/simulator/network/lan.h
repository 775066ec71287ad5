#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/network.h"
#include "tests/simulator/fault.h"

namespace vantrel::sim {

// What lies behind a network card: a DHCP server, a name server at every address, and a web server. It is plain data
// that a test sets up and inspects; declare it before the machine.
struct Lan {
  static constexpr EFI_IPv4_ADDRESS kLease = {{192, 0, 2, 100}};
  static constexpr EFI_IPv4_ADDRESS kMask = {{255, 255, 255, 0}};
  static constexpr EFI_IPv4_ADDRESS kRouter = {{192, 0, 2, 1}};
  static constexpr EFI_IPv4_ADDRESS kWebServer = {{198, 51, 100, 80}};

  enum class Dhcp { kGrants, kAlreadyBound, kGivesUp, kSilent };

  // Every name is an alias of the web server.
  std::optional<ByteVector> AnswerQuery(EFI_IPv4_ADDRESS server, Bytes query);
  // Appends the response to the stream, without copying a large file twice.
  void AnswerRequest(const std::string& request, std::string& stream);

  // Without the cable nothing answers.
  bool plugged = true;
  Dhcp dhcp = Dhcp::kGrants;

  // Named in the lease, in this order.
  std::vector<EFI_IPv4_ADDRESS> lease_name_servers;
  // A server listed here fails each query so: EFI_TIMEOUT is silence, an unreachable status an ICMP error.
  std::vector<std::pair<EFI_IPv4_ADDRESS, EFI_STATUS>> failing_servers;
  EFI_STATUS FailureOf(EFI_IPv4_ADDRESS server) const;

  Fault lost_query;
  std::function<void(ByteVector& reply)> alter_reply;
  std::vector<EFI_IPv4_ADDRESS> asked_servers;
  std::vector<uint16_t> source_ports;
  std::vector<uint16_t> query_ids;

  std::map<std::string, std::string> files;  // by path
  size_t segment_size = 1460;
  // A connection ends when it has carried so many bytes. With EFI_NOT_READY it falls silent instead.
  size_t cut_after = SIZE_MAX;
  EFI_STATUS cut_status = EFI_CONNECTION_FIN;
  // The web server waits so long before each segment.
  uint64_t segment_gap_ms = 0;
  uint64_t keep_alive_ms = 60'000;
  std::vector<std::string> requests;
  std::vector<EFI_IPv4_ADDRESS> clients;  // one for each connection
  // How each connection ended: "closed", "reset", or "left open" when its child went without either.
  std::vector<std::string> connection_ends;

  // Each Ethernet frame that is sent through the managed network protocol. NetworkCard::Deliver answers.
  std::function<void(Bytes frame)> on_frame;

  // Of the calls that create, configure or start something: the call returns EFI_DEVICE_ERROR.
  Fault driver_fault;
};

}  // namespace vantrel::sim
