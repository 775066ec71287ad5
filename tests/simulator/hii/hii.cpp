/*
 * Builds the human-interface protocols and installs them as one object is constructed. The members
 * exist before the constructor body publishes their addresses, and the services that need the
 * database are declared after it.
 */
#include "tests/simulator/hii/hii.h"

#include "platform/firmware.h"
#include "platform/result.h"
#include "tests/simulator/hii/collation.h"
#include "tests/simulator/hii/device_path_text.h"

namespace vantrel::sim {
namespace {

// The argument types are deduced from the slot being filled, so one template serves functions of
// different signatures.
template <typename... Args>
EFI_STATUS EFIAPI Unsupported(Args...) {
  return EFI_UNSUPPORTED;
}

template <typename Protocol>
void Install(EFI_HANDLE& handle, Protocol& protocol) {
  IgnoreStatus(BootServices().InstallProtocolInterface(&handle, &Protocol::kGuid, EFI_NATIVE_INTERFACE, &protocol),
               "a protocol that cannot be installed is one the machine starts without");
}

}  // namespace

Hii::Hii()
    : collation_(MakeUnicodeCollation()),
      path_to_text_(MakeDevicePathToText()),
      stock_browser_{Unsupported, Unsupported} {
  // The type is named so that the base interface's address is installed, not the derived class.
  // The first call gets a null handle and fills it in; the later ones add to that handle.
  Install<EFI_HII_DATABASE_PROTOCOL>(handle_, database_);
  Install<EFI_HII_STRING_PROTOCOL>(handle_, strings_);
  Install<EFI_HII_FONT_PROTOCOL>(handle_, font_);
  Install<EFI_HII_CONFIG_ROUTING_PROTOCOL>(handle_, routing_);
  Install(handle_, collation_);
  Install(handle_, path_to_text_);
  // A fresh null handle puts the browser on a handle of its own.
  EFI_HANDLE browser_handle = nullptr;
  Install(browser_handle, stock_browser_);
}

}  // namespace vantrel::sim
