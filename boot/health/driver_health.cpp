#include "boot/health/driver_health.h"

#include <algorithm>

#include "boot/health/health_report.h"
#include "boot/names/device_path_text.h"
#include "engine/engine.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/uefi/component_name.h"
#include "resources/string_ids.h"

namespace vantrel::boot {
namespace {

using Health = EFI_DRIVER_HEALTH_STATUS;

constexpr size_t kMaxMessages = 16;
// In the order of the states.
constexpr EFI_STRING_ID kStateTexts[] = {
    strings::kHealthy,      strings::kHealthRepairRequired,    strings::kHealthConfigurationRequired,
    strings::kHealthFailed, strings::kHealthReconnectRequired, strings::kHealthRebootRequired};

EFI_HANDLE FindDriver(size_t index) {
  const std::vector<EFI_HANDLE> drivers = LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
  return index < drivers.size() ? drivers[index] : nullptr;
}

uintptr_t NumberOf(EFI_HANDLE handle) { return reinterpret_cast<uintptr_t>(handle); }

// What a driver calls a device, or without one itself, in its first language. Empty when it does not say.
Text ComponentName(EFI_HANDLE driver, const DriverHealth::Node* device = nullptr) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME_PROTOCOL>(driver);
  if (!names || !names->SupportedLanguages) return {};
  const std::string_view languages = names->SupportedLanguages;
  const std::string language(languages.substr(0, languages.find(';')));
  const char16_t* name = nullptr;
  const EFI_STATUS status =
      device ? names->GetControllerName(names, device->controller, device->child, language.c_str(), &name)
             : names->GetDriverName(names, language.c_str(), &name);
  return EFI_ERROR(status) ? Text() : Text(ViewOf(name));
}

}  // namespace

std::optional<Text> DriverHealth::GetDriverHealthDriverName(size_t driver) {
  EFI_HANDLE handle = FindDriver(driver);
  auto* health = handle ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(handle) : nullptr;
  if (!health) return std::nullopt;
  const auto state = ReadHealthState(*health, nullptr);

  Text name = ComponentName(handle);
  if (name.empty()) {
    const auto path = DevicePath::OfHandle(handle);
    name = path ? DevicePathToDisplayText(*path)
                : Format(engine_.strings.OwnString(strings::kUnnamedDriver), NumberOf(handle));
  }
  return state ? WithState(name, *state) : name;
}

EFI_STATUS DriverHealth::SelectDriverHealthDriver(size_t driver) {
  nodes_.clear();
  chosen_ = FindDriver(driver);
  if (auto* health = ChosenDriver()) BuildDriverHealthControllerList(*health);
  return kHealthControllerCount.WriteAs<uint64_t>(nodes_.size());
}

// The protocol cannot list a driver's devices, so every handle and every pair of handles is tried.
void DriverHealth::BuildDriverHealthControllerList(EFI_DRIVER_HEALTH_PROTOCOL& driver) {
  const auto add_if_managed = [&](EFI_HANDLE controller, EFI_HANDLE child) {
    if (const auto state = ReadHealthState(driver, controller, child)) nodes_.push_back({controller, child, *state});
  };
  const std::vector<EFI_HANDLE> handles = LocateAllHandles();
  for (EFI_HANDLE controller : handles) {
    add_if_managed(controller, nullptr);
    for (EFI_HANDLE child : handles) add_if_managed(controller, child);
  }
}

std::optional<Text> DriverHealth::GetControllerHealthText(size_t node) {
  auto* driver = ChosenDriver();
  if (!driver || node >= nodes_.size()) return std::nullopt;
  Node& device = nodes_[node];
  const auto state = ReadHealthState(*driver, device.controller, device.child);
  if (!state) return std::nullopt;
  device.state = *state;

  Text name = ComponentName(chosen_, &device);
  if (name.empty()) {
    name = Format(engine_.strings.OwnString(strings::kUnnamedController), NumberOf(device.controller),
                  NumberOf(device.child));
  }
  return WithState(name, *state);
}

Text DriverHealth::WithState(const Text& name, Health state) {
  const auto index = static_cast<size_t>(state);
  if (index >= std::size(kStateTexts)) return name;
  return Format(u"%s     %s", name, engine_.strings.OwnString(kStateTexts[index]));
}

void DriverHealth::ProcessDriverHealthItem(engine::Control& control, size_t node) {
  auto* driver = ChosenDriver();
  if (!driver || node >= nodes_.size() || !engine_.dialogs) return;
  Node& device = nodes_[node];
  switch (device.state) {
    case Health::kRepairRequired:
      if (EFI_ERROR(driver->Repair(driver, device.controller, device.child, nullptr))) return;
      [[fallthrough]];
    case Health::kHealthy:
    case Health::kConfigurationRequired:
    case Health::kFailed: return Report(*driver, device, control);
    case Health::kReconnectRequired: return Reconnect(device);
    case Health::kRebootRequired: return Reboot(*driver);
  }
}

void DriverHealth::Report(EFI_DRIVER_HEALTH_PROTOCOL& driver, Node& node, engine::Control& control) {
  const auto report = ReadHealthReport(driver, node.controller, node.child);
  if (!report) return;
  const Health before = std::exchange(node.state, report->state);
  const bool configure = before == Health::kConfigurationRequired ||
                         (before != Health::kFailed && report->state == Health::kConfigurationRequired);
  if (before == Health::kConfigurationRequired && !report->form) return;
  ShowDriverHealthMessages(report->messages.get());
  if (configure && report->form) LinkToForm(control, report->form);
}

void DriverHealth::ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  Text text;
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].HiiHandle; ++i) {
    if (messages[i].StringId == engine::kInvalidStringId) continue;
    const auto line = engine_.strings.GetHiiString(messages[i].HiiHandle, messages[i].StringId);
    if (line) text += *line + u'\n';
  }
  if (!text.empty()) ShowBox(text, kBoxOk);
}

void DriverHealth::LinkToForm(engine::Control& control, EFI_HII_HANDLE form) {
  auto& pages = engine_.tables.pages();
  const auto page = std::ranges::find(pages, form, &engine::Page::handle);
  if (page == pages.end()) return;
  control.destination_page = page->index;
  page->parent = control.page;
  page->flags &= ~engine::Page::kNoTab;
}

void DriverHealth::Reconnect(const Node& node) {
  if (!ShowBox(engine_.strings.OwnString(strings::kConfirmReconnect), kBoxOkCancel)) return;
  IgnoreStatus(BootServices().DisconnectController(node.controller, nullptr, nullptr),
               "a controller that cannot be disconnected is connected again all the same");
  IgnoreStatus(BootServices().ConnectController(node.controller, nullptr, nullptr, true),
               "a controller that cannot be connected is reported again by its driver's health");
}

void DriverHealth::Reboot(EFI_DRIVER_HEALTH_PROTOCOL& driver) {
  if (!ShowBox(engine_.strings.OwnString(strings::kConfirmHealthReboot), kBoxOkCancel)) return;
  for (const Node& node : std::exchange(nodes_, {})) {
    if (node.state == Health::kRepairRequired)
      IgnoreStatus(driver.Repair(&driver, node.controller, node.child, nullptr),
                   "a repair that fails is reported again by the driver's health after the reset");
  }
  ResetSystem(EfiResetCold);
}

bool DriverHealth::ShowBox(const Text& message, uint8_t type) {
  if (!engine_.dialogs) return false;
  const Text title = engine_.strings.OwnString(strings::kDriverHealthTitle);
  return engine_.dialogs->ShowMessageBox(title, message, type).value_or(engine::Dialogs::kNoAnswer) == 0;
}

EFI_DRIVER_HEALTH_PROTOCOL* DriverHealth::ChosenDriver() const {
  return chosen_ ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(chosen_) : nullptr;
}

}  // namespace vantrel::boot
