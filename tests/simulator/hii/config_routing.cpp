#include "tests/simulator/hii/config_routing.h"

#include <optional>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hii_config_access.h"
#include "platform/variable.h"
#include "tests/simulator/hii/config_string.h"

namespace vantrel::sim {
namespace {

// A buffer store or an EFI-variable store that a form set declares.
struct Store {
  Variable variable() const { return {name.c_str(), guid, variable_attributes.value_or(0)}; }

  EFI_GUID guid{};
  Text name;
  uint16_t size = 0;
  std::optional<uint32_t> variable_attributes;
};

// Where the configuration string of one store is to go.
struct Destination {
  bool IsVariable() const { return store && store->variable_attributes; }

  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  std::optional<Store> store;
  bool header_only = false;
};

EFI_HII_CONFIG_ACCESS_PROTOCOL* AccessOf(const PackageList& list) {
  return list.driver != nullptr ? HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(list.driver) : nullptr;
}

ByteVector DevicePathOf(const PackageList& list) {
  if (list.driver == nullptr) return {};
  const auto path = DevicePath::OfHandle(list.driver);
  return path ? ToVector(path->bytes()) : ByteVector();
}

std::optional<Store> ParseStore(IfrOpcode opcode, ByteReader in) {
  Store store;
  if (opcode == IfrOpcode::kVarStore) {
    store.guid = in.Read<EFI_GUID>();
    in.Read<EFI_VARSTORE_ID>();
  } else if (opcode == IfrOpcode::kVarStoreEfi) {
    in.Read<EFI_VARSTORE_ID>();
    store.guid = in.Read<EFI_GUID>();
    store.variable_attributes = in.U32();
  } else {
    return std::nullopt;
  }
  store.size = in.U16();
  store.name = Widen(in.TerminatedAscii());
  if (!in.Ok()) return std::nullopt;
  return store;
}

std::vector<Store> StoresOf(const PackageList& list) {
  std::vector<Store> stores;
  // Read in place: a request is routed for each variable that the driver reads. The string packages, which setup
  // writes to all the time, hold no stores, and are not put back together to be looked at.
  for (const Package& forms : list.other_packages) {
    if (TypeOf(forms) != HiiPackageType::kForms) continue;
    ByteReader in(Bytes(forms).subspan(sizeof(EFI_HII_PACKAGE_HEADER)));
    for (auto op = in.Read<EFI_IFR_OP_HEADER>(); op.Length() >= sizeof(op); op = in.Read<EFI_IFR_OP_HEADER>()) {
      if (auto store = ParseStore(op.OpCode, ByteReader(in.Take(op.Length() - sizeof(op))))) stores.push_back(*store);
    }
  }
  return stores;
}

EFI_STATUS FindDestination(const HiiDatabase& database, TextView config, Destination& destination) {
  const auto header = ConfigHeader::Parse(config);
  if (!header) return EFI_INVALID_PARAMETER;
  if (header->device_path.empty()) return EFI_NOT_FOUND;
  destination.header_only = header->text.size() == config.size();
  for (const auto& [handle, list] : database.lists()) {
    if (DevicePathOf(list) != header->device_path) continue;
    destination.access = AccessOf(list);
    for (const Store& store : StoresOf(list)) {
      if (MakeConfigHeader(store.guid, store.name, header->device_path) == header->text) destination.store = store;
    }
  }
  return destination.access != nullptr || destination.IsVariable() ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// A null request asks the driver for everything it has.
EFI_STATUS AskDriver(EFI_HII_CONFIG_ACCESS_PROTOCOL& access, const char16_t* request, Text& answer) {
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  const EFI_STATUS status = [&] {
    const FirmwareScope firmware;
    return access.ExtractConfig(&access, request, &progress, &results);
  }();
  if (status != EFI_SUCCESS) return status;
  if (results == nullptr) return EFI_NOT_FOUND;
  answer = TakePoolText(results);
  return EFI_SUCCESS;
}

EFI_STATUS Extract(const Destination& from, Text request, Text& answer) {
  if (from.header_only && from.store) request += WholeBlockRequest(from.store->size);
  if (!from.IsVariable()) return AskDriver(*from.access, request.c_str(), answer);
  const auto value = from.store->variable().Read();
  if (!value) return value.status();
  size_t progress = 0;
  return EncodeBlock(request, *value, answer, progress);
}

EFI_STATUS Route(const Destination& to, const Text& config) {
  if (!to.IsVariable()) {
    const FirmwareScope firmware;
    const char16_t* progress = nullptr;
    return to.access->RouteConfig(to.access, config.c_str(), &progress);
  }
  // The values are laid over the variable, so it must exist already.
  auto value = to.store->variable().Read();
  if (!value) return value.status();
  size_t end = 0;
  size_t progress = 0;
  RETURN_IF_ERROR(DecodeBlock(config, *value, end, progress));
  return to.store->variable().Write(*value);
}

// Runs `serve` for each store that `configs` addresses, up to the first failure.
template <typename Serve>
EFI_STATUS ForEachStore(const HiiDatabase& database, const char16_t* configs, const char16_t** progress, Serve serve) {
  if (progress == nullptr) return EFI_INVALID_PARAMETER;
  *progress = configs;
  if (configs == nullptr) return EFI_INVALID_PARAMETER;
  for (const TextView config : SplitByStore(configs)) {
    *progress = config.data();
    Destination destination;
    EFI_STATUS status = FindDestination(database, config, destination);
    if (status == EFI_SUCCESS) status = serve(destination, Text(config));
    if (status != EFI_SUCCESS) return status;
    *progress += config.size();
  }
  return EFI_SUCCESS;
}

void Join(Text& all, const Text& answer) { all += all.empty() ? answer : u'&' + answer; }

EFI_STATUS HandOver(const Text& text, char16_t** results) {
  *results = CopyTextToPool(text);
  return *results != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

}  // namespace

HiiConfigRouting::HiiConfigRouting(const HiiDatabase& database) : Interface(this), database_(database) {
  Serve<&HiiConfigRouting::OnExtract>(this, ExtractConfig, "ExtractConfig", TPL_NOTIFY);
  Serve<&HiiConfigRouting::OnExport>(this, ExportConfig, "ExportConfig", TPL_NOTIFY);
  Serve<&HiiConfigRouting::OnRoute>(this, RouteConfig, "RouteConfig", TPL_NOTIFY);
  Serve<&HiiConfigRouting::OnBlockToConfig>(this, BlockToConfig, "BlockToConfig", TPL_NOTIFY);
  Serve<&HiiConfigRouting::OnConfigToBlock>(this, ConfigToBlock, "ConfigToBlock", TPL_NOTIFY);
}

EFI_STATUS HiiConfigRouting::OnExtract(const char16_t* request, const char16_t** progress, char16_t** results) {
  if (results == nullptr) return EFI_INVALID_PARAMETER;
  Text all;
  const EFI_STATUS status =
      ForEachStore(database_, request, progress, [&all](const Destination& from, const Text& one) {
        Text answer;
        const EFI_STATUS result = Extract(from, one, answer);
        Join(all, answer);
        return result;
      });
  return status == EFI_SUCCESS ? HandOver(all, results) : status;
}

EFI_STATUS HiiConfigRouting::OnExport(char16_t** results) {
  if (results == nullptr) return EFI_INVALID_PARAMETER;
  Text all;
  Text answer;
  for (const auto& [handle, list] : database_.lists()) {
    auto* access = AccessOf(list);
    if (access != nullptr && AskDriver(*access, nullptr, answer) == EFI_SUCCESS) Join(all, answer);
    for (const Store& store : StoresOf(list)) {
      const Destination from{.store = store, .header_only = true};
      const auto header = MakeConfigHeader(store.guid, store.name, DevicePathOf(list));
      if (from.IsVariable() && Extract(from, header, answer) == EFI_SUCCESS) Join(all, answer);
    }
  }
  return HandOver(all, results);
}

EFI_STATUS HiiConfigRouting::OnRoute(const char16_t* configuration, const char16_t** progress) {
  return ForEachStore(database_, configuration, progress, Route);
}

EFI_STATUS HiiConfigRouting::OnBlockToConfig(const char16_t* request, const uint8_t* block, size_t block_size,
                                             char16_t** configuration, const char16_t** progress) {
  if (progress == nullptr || configuration == nullptr) return EFI_INVALID_PARAMETER;
  *progress = request;
  if (request == nullptr || block == nullptr) return EFI_INVALID_PARAMETER;
  Text config;
  size_t done = 0;
  const EFI_STATUS status = EncodeBlock(request, Bytes(block, block_size), config, done);
  *progress += done;
  return status == EFI_SUCCESS ? HandOver(config, configuration) : status;
}

// NOLINTNEXTLINE(readability-non-const-parameter): the block is written through a span.
EFI_STATUS HiiConfigRouting::OnConfigToBlock(const char16_t* configuration, uint8_t* block, size_t* block_size,
                                             const char16_t** progress) {
  if (progress == nullptr) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  if (configuration == nullptr || block_size == nullptr) return EFI_INVALID_PARAMETER;
  size_t end = 0;
  size_t done = 0;
  const EFI_STATUS status = DecodeBlock(configuration, {block, block != nullptr ? *block_size : 0}, end, done);
  *progress += done;
  if (status == EFI_BUFFER_TOO_SMALL) *block_size = end;
  // On success UEFI reports the index of the last byte written, not a size.
  if (status == EFI_SUCCESS && end != 0) *block_size = end - 1;
  return status;
}

}  // namespace vantrel::sim
