/*
 * Backs HII forms with UEFI variables. Publish puts a package list in the HII database on a handle
 * that carries a device path and a config access protocol, through which the browser calls back.
 * ExtractConfig and RouteConfig find the variable from the configuration string alone: either one
 * variable holds a whole block, converted by the config routing protocol, or each name in the
 * string is a variable of its own. Callback instead returns to the object and runs the handler
 * registered for the question.
 */
#include "board/variable_form_set.h"

#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/uefi/hii_config_routing.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/hii_string.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

// The value of "KEY=" in a configuration string, or nothing.
TextView FieldOf(TextView configuration, TextView key) {
  // A missing key and an empty value both give an empty view. Keys other than the leading GUID
  // carry their "&", so that they match only at the start of a field.
  const size_t start = configuration.find(key);
  if (start == TextView::npos) return {};
  const TextView rest = configuration.substr(start + key.size());
  return rest.substr(0, rest.find(u'&'));
}

// Reads `digits` as a run of hexadecimal numbers, each as wide as an element.
template <typename Elements>
std::optional<Elements> DecodeHex(TextView digits) {
  // Two digits for a byte and four for a char16_t: "0041" decodes to two bytes, but to the single
  // character "A" in a Text.
  constexpr size_t kWidth = 2 * sizeof(typename Elements::value_type);
  if (digits.empty() || digits.size() % kWidth != 0) return std::nullopt;
  Elements elements;
  for (; !digits.empty(); digits.remove_prefix(kWidth)) {
    const auto element = ParseUnsigned(digits.substr(0, kWidth), 16);
    if (!element) return std::nullopt;
    elements.push_back(static_cast<typename Elements::value_type>(*element));
  }
  return elements;
}

std::optional<EFI_GUID> GuidOf(TextView configuration) {
  const auto guid = DecodeHex<ByteVector>(FieldOf(configuration, u"GUID="));
  if (!guid || guid->size() != sizeof(EFI_GUID)) return std::nullopt;
  return ByteReader(*guid).Guid();
}

// The variable that the header of a configuration string names.
std::optional<VariableName> StoreOf(TextView configuration) {
  const auto guid = GuidOf(configuration);
  // The name is spelt as the digits of its UTF-16 units. An empty NAME decodes to nothing, so no
  // variable is found for it.
  auto name = DecodeHex<Text>(FieldOf(configuration, u"&NAME="));
  if (!guid || !name) return std::nullopt;
  return VariableName{std::move(*name), *guid};
}

// A configuration string about a name/value store.
struct NamedValues {
  EFI_GUID guid;
  // The views point into the configuration string, which must outlive this struct.
  TextView header;
  std::vector<TextView> elements;  // "name" in a request, "name=digits" in a change
};

std::optional<NamedValues> NamedValuesOf(TextView configuration) {
  const auto guid = GuidOf(configuration);
  const size_t path = configuration.find(u"&PATH=");
  // An OFFSET field marks a block store. A bare header is turned down further on, for having no
  // elements.
  if (!guid || path == TextView::npos || !FieldOf(configuration, u"&OFFSET=").empty()) return std::nullopt;
  NamedValues values{*guid, configuration.substr(0, configuration.find(u'&', path + 1)), {}};
  // The rest begins with "&" at each pass. From "&ArrayName&SpinUpDelay" the first pass takes
  // "ArrayName" and removes ten characters, leaving "&SpinUpDelay".
  for (TextView rest = configuration.substr(values.header.size()); rest.size() > 1;) {
    values.elements.push_back(FieldOf(rest, u"&"));
    rest.remove_prefix(1 + values.elements.back().size());
  }
  if (values.elements.empty()) return std::nullopt;
  return values;
}

EFI_STATUS ExtractNamedValues(const NamedValues& request, char16_t** results) {
  Text answer(request.header);
  for (const TextView element : request.elements) {
    const Text name(element);
    const auto digits = Variable{name.c_str(), request.guid}.Read();
    // One name that cannot be read fails the whole request, before any result is allocated.
    if (!digits) return digits.status();
    answer += u"&" + name + u"=" + Text(digits->bytes().begin(), digits->bytes().end());
  }
  *results = CopyTextToPool(answer);
  return *results ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// Stores the digits as narrow text, undecoded, which is the form that ExtractNamedValues reads
// back. Elements are written in turn, so those before a failing one stay written.
EFI_STATUS RouteNamedValues(const NamedValues& change) {
  for (const TextView element : change.elements) {
    const size_t equals = element.find(u'=');
    if (equals == TextView::npos) return EFI_INVALID_PARAMETER;
    const Text name(element.substr(0, equals));
    const Variable variable{name.c_str(), change.guid};
    RETURN_IF_ERROR(variable.WriteIfChanged(ElementBytes(Narrow(element.substr(equals + 1)))));
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request, const char16_t** progress,
                                char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  // Name/value requests are tried first; a request with an OFFSET, or with nothing after its
  // header, falls through to the block store below.
  if (const auto values = NamedValuesOf(ViewOf(request))) {
    RETURN_IF_ERROR(ExtractNamedValues(*values, results));
    *progress = request + ViewOf(request).size();
    return EFI_SUCCESS;
  }
  const auto store = StoreOf(ViewOf(request));
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!store || !routing) return EFI_NOT_FOUND;
  const auto value = Variable{store->name.c_str(), store->guid}.Read();
  if (!value) return value.status();
  // The request names its own blocks, so BlockToConfig reports the progress within the caller's
  // string.
  if (!FieldOf(request, u"&OFFSET=").empty()) {
    return routing->BlockToConfig(routing, request, value->data(), value->size(), results, progress);
  }

  // A bare header asks for the whole store.
  const Text whole = Format(u"%s&OFFSET=0&WIDTH=%04x", request, value->size());
  // The progress reported here points into the local string `whole`, which is gone after the
  // return, so it is dropped and the caller's is set from its own request. For a variable of 18
  // bytes the request gains "&OFFSET=0&WIDTH=0012".
  const char16_t* ignored = nullptr;
  RETURN_IF_ERROR(routing->BlockToConfig(routing, whole.c_str(), value->data(), value->size(), results, &ignored));
  *progress = request + ViewOf(request).size();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                              const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  if (const auto values = NamedValuesOf(configuration)) {
    RETURN_IF_ERROR(RouteNamedValues(*values));
    *progress = configuration + ViewOf(configuration).size();
    return EFI_SUCCESS;
  }
  const auto store = StoreOf(configuration);
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!store || !routing) return EFI_NOT_FOUND;

  Variable variable{store->name.c_str(), store->guid};
  uint32_t attributes = 0;
  auto stored = variable.Read(&attributes);
  // Only a missing variable may start out empty. After any other failure the write would replace
  // stored bytes that were never read.
  if (!stored && stored.status() != EFI_NOT_FOUND) return stored.status();
  // An existing variable keeps its attributes, since UEFI refuses to rewrite one with different
  // attributes.
  if (stored) variable.attributes = attributes;
  Buffer value = stored ? std::move(*stored) : Buffer();

  // A store that is new, or shorter than the forms think, grows to what the configuration covers.
  if (value.empty()) RETURN_IF_ERROR(value.Resize(1));
  // ConfigToBlock changes the size: after EFI_BUFFER_TOO_SMALL it is taken as the length to grow
  // to, and the whole configuration is then applied again.
  size_t size = value.size();
  EFI_STATUS status = routing->ConfigToBlock(routing, configuration, value.data(), &size, progress);
  if (status == EFI_BUFFER_TOO_SMALL) {
    RETURN_IF_ERROR(value.Resize(size, UINT16_MAX));
    status = routing->ConfigToBlock(routing, configuration, value.data(), &size, progress);
  }
  // The full buffer is written, so bytes that the configuration does not cover keep their stored
  // values.
  return EFI_ERROR(status) ? status : variable.WriteIfChanged(value);
}

}  // namespace

VariableFormSet::VariableFormSet() : access_{{ExtractConfig, RouteConfig, Callback}, this} {}

EFI_STATUS VariableFormSet::Publish(Bytes package_list) {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_UNSUPPORTED;
  ByteReader in(package_list);
  const auto header = in.Read<EFI_HII_PACKAGE_LIST_HEADER>();
  // The length in the header must lie within the given bytes, because the database goes by it when
  // it reads the list.
  if (!in.Ok() || header.PackageLength > package_list.size()) return EFI_VOLUME_CORRUPTED;
  const auto* list = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(package_list.data());
  // With a handle at hand the list is replaced under the same handle, so holders of that handle
  // need not look it up again.
  if (hii_handle_) return database->UpdatePackageList(database, hii_handle_, list);

  // The path and the access protocol stay installed after Withdraw. Publishing again then reuses
  // their handle, rather than appending a second node to the path.
  if (!installed_access_) {
    // Configuration routing finds a driver by its device path, so each list needs one of its own.
    path_.Append(DeviceNodeKind::kHardwareVendor, BytesOf(header.PackageListGuid));
    // The path goes first, as its installation creates the handle that the access protocol is
    // added to.
    RETURN_IF_ERROR(installed_path_.Install(nullptr, path_.get()));
    RETURN_IF_ERROR(installed_access_.Install(installed_path_.handle(), &access_.table));
  }
  return database->NewPackageList(database, list, installed_path_.handle(), &hii_handle_);
}

EFI_STATUS VariableFormSet::Withdraw() {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!database || !hii_handle_) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(database->RemovePackageList(database, hii_handle_));
  // Cleared only once the removal has succeeded. Until then Publish would update the list; from
  // here on it adds a new one.
  hii_handle_ = nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS VariableFormSet::Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, BrowserAction action,
                                     EFI_QUESTION_ID question, IfrType type, EFI_IFR_TYPE_VALUE* value,
                                     BrowserActionRequest* request) {
  VariableFormSet& owner = Access::OwnerOf(self);
  owner.last_type_ = type;
  const auto& handlers = owner.handlers_;
  const auto handler = handlers.find(question);
  // EFI_UNSUPPORTED is the usual answer for a question that the driver has no part in.
  return handler == handlers.end() ? EFI_UNSUPPORTED : handler->second(action, value, request);
}

Text VariableFormSet::String(EFI_STRING_ID id) const {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (!strings || !hii_handle_) return {};
  const auto stored = Variable{u"PlatformLang", EFI_GLOBAL_VARIABLE}.Read();
  std::string wanted = stored ? std::string(stored->begin(), stored->end()) : std::string();
  // The variable may end in a zero byte, which must not count as part of the code. If there is
  // none, find gives npos and std::min keeps the full size.
  wanted.resize(std::min(wanted.size(), wanted.find('\0')));
  // English is the fallback when the platform language is unset or has no such string.
  for (const std::string& language : {wanted, std::string("en-US")}) {
    size_t size = 0;
    // The first call offers no room, just to learn the size in bytes. Any status but
    // EFI_BUFFER_TOO_SMALL means that there is nothing to fetch in this language.
    if (strings->GetString(strings, language.c_str(), hii_handle_, id, nullptr, &size, nullptr) !=
        EFI_BUFFER_TOO_SMALL) {
      continue;
    }
    Text text(size / sizeof(char16_t), u'\0');
    if (EFI_ERROR(strings->GetString(strings, language.c_str(), hii_handle_, id, text.data(), &size, nullptr)))
      continue;
    // The size counted the terminator: "Fan" needs 8 bytes, which makes 4 units, cut to 3 here.
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
  }
  return {};
}

}  // namespace vantrel::board
