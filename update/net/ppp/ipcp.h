#pragma once

#include <array>

#include "update/net/ppp/negotiation.h"
#include "update/net/pppoe_link.h"

namespace vantrel::update {

// Asks the peer for our address (RFC 1332) and for name servers (RFC 1877).
class Ipcp final : public Negotiation {
 public:
  explicit Ipcp(PppOutput& output) : Negotiation(PppProtocol::kIpcp, output) {}

  PppAddresses addresses() const { return {wishes_[0].address, wishes_[1].address}; }

 private:
  enum Option : uint8_t { kAddress = 3, kPrimaryDns = 129, kSecondaryDns = 131 };

  struct Wish {
    Option option;
    EFI_IPv4_ADDRESS address{};
    bool wanted = true;
  };

  ByteVector OwnOptions() const override;
  void Judge(const ControlOption& option, Objections& objections) const override;
  void Adopt(const ControlOptions& options) override;
  void TakeNak(const ControlOption& option) override;
  bool TakeReject(const ControlOption& option) override;

  std::array<Wish, 3> wishes_ = {{{kAddress}, {kPrimaryDns}, {kSecondaryDns}}};
};

}  // namespace vantrel::update
