#include "tests/simulator/network/network_card.h"

#include "platform/result.h"
#include "platform/uefi/ip4.h"
#include "tests/simulator/network/dhcp_child.h"
#include "tests/simulator/network/mnp_child.h"
#include "tests/simulator/network/tcp_child.h"
#include "tests/simulator/network/udp_child.h"

namespace vantrel::sim {
namespace {

struct Ip4Child : NetworkChild {
  using NetworkChild::NetworkChild;
  const void* interface() const override { return &protocol; }

  EFI_IP4_PROTOCOL protocol{};
};

}  // namespace

Lan& NetworkChild::lan() const { return card_.lan(); }

void NetworkChild::Later(uint64_t ms, std::function<void()> action) {
  card_.machine().After(ms, [self = weak_from_this(), action = std::move(action)] {
    const HostScope host;
    if (const auto alive = self.lock()) action();
  });
}

void NetworkChild::Signal(EFI_EVENT event) const {
  IgnoreStatus(card_.machine().events().SignalEvent(event),
               "a child's event that cannot be signalled is one its owner closed");
}

EFI_EVENT NetworkChild::NewRecycleEvent(std::function<void()> recycle) {
  return card_.machine().events().CreateForDevice(EVT_NOTIFY_SIGNAL, TPL_NOTIFY,
                                                  [self = weak_from_this(), recycle = std::move(recycle)](EFI_EVENT) {
                                                    if (!self.expired()) recycle();
                                                  });
}

template <typename Protocol, typename Child>
void NetworkCard::Offer() {
  const auto make = [](NetworkCard& card) -> std::shared_ptr<NetworkChild> { return std::make_shared<Child>(card); };
  const Service& service = services_.emplace_back(*this, Protocol::kGuid, make);
  handle_ = machine_.handles().Install(handle_, Protocol::kServiceGuid, &service.binding);
}

NetworkCard::NetworkCard(Machine& machine, Lan& lan) : machine_(machine), lan_(lan) {
  Offer<EFI_MANAGED_NETWORK_PROTOCOL, MnpChild>();
  Offer<EFI_IP4_PROTOCOL, Ip4Child>();
  Offer<EFI_DHCP4_PROTOCOL, DhcpChild>();
  Offer<EFI_UDP4_PROTOCOL, UdpChild>();
  Offer<EFI_TCP4_PROTOCOL, TcpChild>();
}

void NetworkCard::Deliver(Bytes frame) {
  const HostScope host;
  for (const auto& [handle, child] : children_) child->Take(frame);
}

NetworkCard::Service::Service(NetworkCard& owner, const EFI_GUID& child_protocol, Factory factory)
    : card(owner), protocol(child_protocol), make(factory) {
  Serve<&Service::CreateChild>(this, binding.CreateChild, "CreateChild", TPL_CALLBACK);
  Serve<&Service::DestroyChild>(this, binding.DestroyChild, "DestroyChild", TPL_CALLBACK);
}

EFI_STATUS NetworkCard::Service::CreateChild(EFI_HANDLE* child) {
  if (card.lan_.driver_fault.Strikes()) return EFI_DEVICE_ERROR;
  auto instance = make(card);
  *child = card.machine_.handles().Install(*child, protocol, instance->interface());
  card.children_[*child] = std::move(instance);
  return EFI_SUCCESS;
}

EFI_STATUS NetworkCard::Service::DestroyChild(EFI_HANDLE child) {
  const auto found = card.children_.find(child);
  if (found == card.children_.end()) return EFI_UNSUPPORTED;
  if (found->second->busy()) Complain("a network child was destroyed with a token or a packet outstanding");
  RETURN_IF_ERROR(
      BootServices().UninstallProtocolInterface(child, &protocol, const_cast<void*>(found->second->interface())));
  card.children_.erase(found);
  return EFI_SUCCESS;
}

}  // namespace vantrel::sim
