/*
 * Plays the DHCP client that a network card offers to firmware code. Configure leads from stopped
 * to ready, Start begins an exchange, and its end leaves the child bound or ready again. The Lan
 * that the test sets up decides how the exchange goes. GetModeData reports the state and, once
 * bound, the lease with a reply packet built from the Lan's name servers.
 */
#pragma once

#include "platform/byte_writer.h"
#include "platform/uefi/dhcp4.h"
#include "tests/simulator/network/network_card.h"

namespace vantrel::sim {

class DhcpChild : public NetworkChild {
 public:
  explicit DhcpChild(NetworkCard& card) : NetworkChild(card) {
    Serve<&DhcpChild::GetModeData>(this, protocol_.GetModeData, "DHCP GetModeData", TPL_CALLBACK);
    Serve<&DhcpChild::Configure>(this, protocol_.Configure, "DHCP Configure", TPL_CALLBACK);
    Serve<&DhcpChild::Start>(this, protocol_.Start, "DHCP Start", TPL_CALLBACK);
    Serve<&DhcpChild::Stop>(this, protocol_.Stop, "DHCP Stop", TPL_CALLBACK);
    // Such a child refuses Configure until Stop is called.
    if (lan().dhcp == Lan::Dhcp::kAlreadyBound) state_ = Dhcp4Bound;
  }

  const void* interface() const override { return &protocol_; }
  bool busy() const override { return state_ == Dhcp4Selecting; }

 private:
  static constexpr uint64_t kExchangeMs = 200;

  EFI_STATUS GetModeData(EFI_DHCP4_MODE_DATA* mode) {
    *mode = {.State = state_};
    // Without a lease only the state is filled in and the rest stays zero.
    if (state_ != Dhcp4Bound) return EFI_SUCCESS;
    *mode = {.State = state_, .ClientAddress = Lan::kLease, .RouterAddress = Lan::kRouter, .SubnetMask = Lan::kMask};
    // The acknowledgement as the driver keeps it: size and length, the fixed header, the magic number, the options.
    constexpr size_t kHeaderSize = 236;
    constexpr uint8_t kNameServers = 6;
    ByteWriter options;
    options.Zeros(kHeaderSize).BigU32(0x63825363).U8(53).U8(1).U8(5).U8(0);
    // An address takes 4 bytes, so two servers give a length of 8. The packet is then 236 + 4 + 4
    // + 2 + 8 + 1 = 255 bytes, the value in both words before it.
    options.U8(kNameServers).U8(static_cast<uint8_t>(4 * lan().lease_name_servers.size()));
    for (const EFI_IPv4_ADDRESS server : lan().lease_name_servers) options.Write(server);
    options.U8(255);
    const auto length = static_cast<uint32_t>(options.bytes().size());
    // The caller gets a pointer into this member, so the packet lasts until the next call in the
    // bound state rebuilds it.
    reply_ = ByteWriter().U32(length).U32(length).Append(options.bytes()).Take();
    mode->ReplyPacket = reply_.data();
    return EFI_SUCCESS;
  }

  EFI_STATUS Configure(const EFI_DHCP4_CONFIG_DATA*) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    if (state_ != Dhcp4Stopped) return EFI_ACCESS_DENIED;
    state_ = Dhcp4Init;
    return EFI_SUCCESS;
  }

  EFI_STATUS Start(EFI_EVENT done) {
    if (DriverFails()) return EFI_DEVICE_ERROR;
    if (state_ != Dhcp4Init) return EFI_NOT_STARTED;
    state_ = Dhcp4Selecting;
    // The child stays in selecting and never signals the event, so the caller needs a time limit
    // of its own.
    if (!lan().plugged || lan().dhcp == Lan::Dhcp::kSilent) return EFI_SUCCESS;
    Later(kExchangeMs, [this, done] {
      // The state is set before the signal, so code that the event wakes already sees the outcome.
      // The Lan is read now and not at Start, so a test can change it in between.
      state_ = lan().dhcp == Lan::Dhcp::kGrants ? Dhcp4Bound : Dhcp4Init;
      Signal(done);
    });
    return EFI_SUCCESS;
  }

  EFI_STATUS Stop() {
    state_ = Dhcp4Stopped;
    return EFI_SUCCESS;
  }

  Interface<EFI_DHCP4_PROTOCOL, DhcpChild> protocol_{this};
  EFI_DHCP4_STATE state_ = Dhcp4Stopped;
  ByteVector reply_;
};

}  // namespace vantrel::sim
