#include "engine/config/var_store_config.h"

#include <algorithm>

#include "engine/config/config_string.h"
#include "engine/engine.h"
#include "platform/device_path.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/scoped.h"
#include "platform/uefi/form_browser.h"

namespace vantrel::engine {
namespace {

// This network driver's store is only ever read.
constexpr TextView kUndiDataName = u"UndiNVData";
constexpr EFI_GUID kUndiDataGuid = MakeGuid("A31ABB16-C627-475B-988E-7EE0776740F3");

// BlockToConfig wants a header, and does not look at what it says.
constexpr TextView kAnyHeader = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

// Lets the variable's driver call BrowserCallback until the end of the scope.
class [[nodiscard]] DriverCall {
 public:
  DriverCall(Engine& engine, const SetupVariable& variable)
      : handle_(engine.callback_state, variable.handle, IndexOf(engine, variable)),
        running_(engine.callback_state.driver_call_running, true) {}

 private:
  static VariableIndex IndexOf(Engine& engine, const SetupVariable& variable) {
    const auto& list = engine.tables.variables();
    return std::ranges::find(list, &variable, [](const SetupVariable& row) { return &row; }) - list.begin();
  }

  ScopedCurrentHandle handle_;
  ScopedValue<bool> running_;
};

template <typename Protocol>
Result<Text> ExtractConfig(Protocol& protocol, const Text& request) {
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  RETURN_IF_ERROR(protocol.ExtractConfig(&protocol, request.c_str(), &progress, &results));
  return TakePoolText(results);
}

Result<Buffer> ReadNameValue(Engine& engine, const SetupVariable& variable, const Text& header) {
  const auto driver = FindVarStoreDriver(engine, variable);
  if (!driver) return driver.status();
  auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(*driver);
  if (!access) return EFI_UNSUPPORTED;
  const auto response = ExtractConfig(*access, header + u'&' + variable.name);
  if (!response) return response.status();
  return ParseNameValueResponse(*response, variable.name, variable.size);
}

// Some drivers take and give a form's buffer store under a name of their own, as the platform's driver does for its
// resolution form. Asked for all that it holds, such a driver tells that name.
Result<Text> DriversOwnHeader(Engine& engine, const SetupVariable& variable, const Text& header) {
  const auto driver = FindVarStoreDriver(engine, variable);
  if (!driver) return driver.status();
  auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(*driver);
  if (!access) return EFI_NOT_FOUND;
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  RETURN_IF_ERROR(access->ExtractConfig(access, nullptr, &progress, &results));
  return RenamedStoreHeader(header, TakePoolText(results), variable.size);
}

}  // namespace

Result<EFI_HANDLE> FindVarStoreDriver(Engine& engine, const SetupVariable& variable) {
  if (!variable.handle) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(engine.hii.LocateHiiProtocols());
  auto& database = engine.hii.database();
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(database.GetPackageListHandle(&database, variable.handle, &driver));
  return driver;
}

Result<Text> BuildVarStoreConfigHeader(Engine& engine, const SetupVariable& variable) {
  const auto driver = FindVarStoreDriver(engine, variable);
  if (!driver) return driver.status();
  const auto path = DevicePath::OfHandle(*driver);
  if (!path) return path.status();
  return BuildConfigHeader(variable.guid, variable.name, path->bytes());
}

Result<Buffer> ReadVarStoreConfig(Engine& engine, const SetupVariable& variable, size_t offset, size_t size) {
  const auto header = BuildVarStoreConfigHeader(engine, variable);
  if (!header) return header.status();

  const DriverCall call(engine, variable);
  if (variable.Has(SetupVariable::kNameValue)) return ReadNameValue(engine, variable, *header);
  const Text blocks = BlockRequest(offset, size);
  auto response = ExtractConfig(engine.hii.config_routing(), *header + u'&' + blocks);
  if (!response && response.status() == EFI_NOT_FOUND) {
    if (const auto own = DriversOwnHeader(engine, variable, *header)) {
      response = ExtractConfig(engine.hii.config_routing(), *own + u'&' + blocks);
    }
  }
  if (!response) return response.status();
  return ParseBufferResponse(*response, offset, size);
}

EFI_STATUS WriteVarStoreConfig(Engine& engine, const SetupVariable& variable, Bytes value) {
  if (variable.guid == kUndiDataGuid && variable.name == kUndiDataName) return EFI_SUCCESS;
  const auto header = BuildVarStoreConfigHeader(engine, variable);
  if (!header) return header.status();
  const bool named = variable.Has(SetupVariable::kNameValue);
  const Text elements =
      named ? variable.name + u'=' + EncodeNameValue(value, variable.size) + u'&' : BlockResponse(0, value);

  const DriverCall call(engine, variable);
  auto& routing = engine.hii.config_routing();
  const char16_t* progress = nullptr;
  const EFI_STATUS status = routing.RouteConfig(&routing, (*header + u'&' + elements).c_str(), &progress);
  if (status != EFI_NOT_FOUND || named) return status;
  const auto own = DriversOwnHeader(engine, variable, *header);
  return own ? routing.RouteConfig(&routing, (*own + u'&' + elements).c_str(), &progress) : status;
}

EFI_STATUS BrowserGetSetVarStore(Bytes value, const EFI_GUID& guid, const char16_t* name) {
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!browser || !routing) return EFI_NOT_FOUND;

  size_t size = 0;
  const EFI_STATUS status = browser->BrowserCallback(browser, &size, nullptr, true, &guid, name);
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  auto results = Buffer::Allocate(size + sizeof(char16_t));
  if (!results) return results.status();
  auto* current = reinterpret_cast<char16_t*>(results->data());
  RETURN_IF_ERROR(browser->BrowserCallback(browser, &size, current, true, &guid, name));

  const Text request = Text(kAnyHeader) + StripValueElements(current);
  char16_t* converted = nullptr;
  const char16_t* progress = nullptr;
  RETURN_IF_ERROR(routing->BlockToConfig(routing, request.c_str(), value.data(), value.size(), &converted, &progress));
  const Text response = TakePoolText(converted);
  Text blocks(ResponseElements(response).value_or({}));
  size = (blocks.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, blocks.data(), false, &guid, name);
}

}  // namespace vantrel::engine
