#pragma once

#include <list>
#include <memory>

#include "platform/uefi/service_binding.h"
#include "tests/simulator/machine.h"
#include "tests/simulator/network/lan.h"

namespace vantrel::sim {

class NetworkCard;

// One instance of a network protocol.
class NetworkChild : public std::enable_shared_from_this<NetworkChild> {
 public:
  explicit NetworkChild(NetworkCard& card) : card_(card) {}
  virtual ~NetworkChild() = default;

  virtual const void* interface() const = 0;
  // Whether it still has a token of its user's, or has lent a packet that was not recycled.
  virtual bool busy() const { return false; }
  virtual void Take(Bytes frame) {}

 protected:
  Lan& lan() const;
  bool DriverFails() const { return lan().driver_fault.Strikes(); }
  // Does nothing when the child is destroyed first.
  void Later(uint64_t ms, std::function<void()> action);
  void Signal(EFI_EVENT event) const;
  EFI_EVENT NewRecycleEvent(std::function<void()> recycle);

  template <typename Token>
  EFI_STATUS Complete(Token* token, EFI_STATUS status) const {
    token->Status = status;
    Signal(token->Event);
    return EFI_SUCCESS;
  }

  NetworkCard& card_;
};

// A controller with the MNP, IP4, DHCP4, UDP4 and TCP4 services:
//   machine.Attach<NetworkCard>(std::ref(machine), std::ref(lan));
// It fails the test when a child is destroyed while it is busy.
class NetworkCard {
 public:
  static constexpr uint8_t kMac[] = {0x02, 0, 0, 0, 0, 0x01};

  NetworkCard(Machine& machine, Lan& lan);

  // An Ethernet frame from the wire. It reaches the managed network instances a millisecond later.
  void Deliver(Bytes frame);

  EFI_HANDLE handle() const { return handle_; }
  size_t children() const { return children_.size(); }
  Machine& machine() const { return machine_; }
  Lan& lan() const { return lan_; }

 private:
  struct Service {
    using Factory = std::shared_ptr<NetworkChild> (*)(NetworkCard&);

    Service(NetworkCard& owner, const EFI_GUID& child_protocol, Factory factory);
    EFI_STATUS CreateChild(EFI_HANDLE* child);
    EFI_STATUS DestroyChild(EFI_HANDLE child);

    NetworkCard& card;
    EFI_GUID protocol;
    Factory make;
    Interface<EFI_SERVICE_BINDING_PROTOCOL, Service> binding{this};
  };

  template <typename Protocol, typename Child>
  void Offer();

  Machine& machine_;
  Lan& lan_;
  EFI_HANDLE handle_ = nullptr;
  std::list<Service> services_;
  std::map<EFI_HANDLE, std::shared_ptr<NetworkChild>> children_;
};

}  // namespace vantrel::sim
