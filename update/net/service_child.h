#pragma once

#include <utility>

#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/service_binding.h"

namespace vantrel::update {

// An instance of a network protocol on one controller, closed and destroyed with this object. Declare it after the
// tokens and events that the instance is given, so that it goes first.
template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ServiceChild& operator=(const ServiceChild&) = delete;
  ~ServiceChild() { IgnoreStatus(Close(), "a child that cannot be closed on the way out has no one left to tell"); }

  EFI_STATUS Open(EFI_HANDLE agent, EFI_HANDLE controller) {
    IgnoreStatus(Close(), "a child that cannot be closed leaves the open to fail on its own");
    if (!controller) return EFI_ABORTED;
    agent_ = agent;
    controller_ = controller;
    const EFI_STATUS status = CreateAndOpen();
    if (EFI_ERROR(status)) IgnoreStatus(Close(), "the open's failure is the one reported");
    return status;
  }

  EFI_STATUS Close() {
    FirstFailure result;
    if (std::exchange(protocol_, nullptr)) {
      result.Add(BootServices().CloseProtocol(child_, &Protocol::kGuid, agent_, child_));
    }
    if (EFI_HANDLE child = std::exchange(child_, nullptr)) {
      if (auto* service = Service()) result.Add(service->DestroyChild(service, child));
    }
    return result.status();
  }

  explicit operator bool() const { return protocol_ != nullptr; }
  Protocol* get() const { return protocol_; }
  Protocol* operator->() const { return protocol_; }

 private:
  EFI_SERVICE_BINDING_PROTOCOL* Service() const {
    return HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller_, Protocol::kServiceGuid);
  }

  EFI_STATUS CreateAndOpen() {
    auto* service = Service();
    if (!service) return EFI_UNSUPPORTED;
    EFI_HANDLE child = nullptr;
    RETURN_IF_ERROR(service->CreateChild(service, &child));
    if (!child) return EFI_LOAD_ERROR;
    child_ = child;
    void* interface = nullptr;
    RETURN_IF_ERROR(
        BootServices().OpenProtocol(child_, &Protocol::kGuid, &interface, agent_, child_, EFI_OPEN_PROTOCOL_BY_DRIVER));
    protocol_ = static_cast<Protocol*>(interface);
    return protocol_ ? EFI_SUCCESS : EFI_LOAD_ERROR;
  }

  EFI_HANDLE agent_ = nullptr;
  EFI_HANDLE controller_ = nullptr;
  EFI_HANDLE child_ = nullptr;
  Protocol* protocol_ = nullptr;
};

}  // namespace vantrel::update
