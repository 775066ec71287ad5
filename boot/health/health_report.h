#pragma once

#include <optional>

#include "platform/pool.h"
#include "platform/uefi/driver_health.h"

namespace vantrel::boot {

// A driver's answer about one of its devices.
struct HealthReport {
  EFI_DRIVER_HEALTH_STATUS state{};
  // Both may be null.
  PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages;
  EFI_HII_HANDLE form = nullptr;
};

// Nothing when the driver does not manage the device. Without a controller, the state of all that it manages.
inline std::optional<EFI_DRIVER_HEALTH_STATUS> ReadHealthState(EFI_DRIVER_HEALTH_PROTOCOL& driver,
                                                               EFI_HANDLE controller, EFI_HANDLE child = nullptr) {
  EFI_DRIVER_HEALTH_STATUS state{};
  if (EFI_ERROR(driver.GetHealthStatus(&driver, controller, child, &state, nullptr, nullptr))) return std::nullopt;
  return state;
}

inline std::optional<HealthReport> ReadHealthReport(EFI_DRIVER_HEALTH_PROTOCOL& driver, EFI_HANDLE controller,
                                                    EFI_HANDLE child = nullptr) {
  HealthReport report;
  EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
  const EFI_STATUS status = driver.GetHealthStatus(&driver, controller, child, &report.state, &messages, &report.form);
  if (EFI_ERROR(status)) return std::nullopt;
  report.messages.reset(messages);
  return report;
}

}  // namespace vantrel::boot
