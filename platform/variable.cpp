#include "platform/variable.h"

#include "platform/firmware.h"

namespace vantrel {
namespace {

constexpr size_t kLargestVariable = 1 * kMiB;
constexpr size_t kUsualNameLength = 64;
constexpr size_t kLargestNameSize = 8 * kKiB;
// A damaged store can list its variables in a circle.
constexpr size_t kMostVariables = 16384;

}  // namespace

Result<Buffer> Variable::Read(uint32_t* stored_attributes) const {
  size_t size = 0;
  const EFI_STATUS status = RuntimeServices().GetVariable(name, &guid, nullptr, &size, nullptr);
  if (status != EFI_BUFFER_TOO_SMALL) return EFI_ERROR(status) ? status : EFI_NOT_FOUND;

  auto bytes = Buffer::Allocate(size, kLargestVariable);
  if (!bytes) return bytes;
  RETURN_IF_ERROR(RuntimeServices().GetVariable(name, &guid, stored_attributes, &size, bytes->data()));
  RETURN_IF_ERROR(bytes->Resize(size, kLargestVariable));
  return bytes;
}

bool Variable::Exists() const {
  size_t size = 0;
  return RuntimeServices().GetVariable(name, &guid, nullptr, &size, nullptr) == EFI_BUFFER_TOO_SMALL;
}

EFI_STATUS Variable::Write(Bytes bytes) const {
  return RuntimeServices().SetVariable(name, &guid, attributes, bytes.size(), bytes.data());
}

EFI_STATUS Variable::WriteIfChanged(Bytes bytes) const {
  const auto stored = Read();
  const bool unchanged = stored ? SameBytes(*stored, bytes) : stored.status() == EFI_NOT_FOUND && bytes.empty();
  return unchanged ? EFI_SUCCESS : Write(bytes);
}

EFI_STATUS Variable::Delete() const {
  // Attributes of 0 match whatever the variable was written with.
  const EFI_STATUS status = RuntimeServices().SetVariable(name, &guid, 0, 0, nullptr);
  return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

std::vector<VariableName> ListVariables() {
  std::vector<VariableName> names;
  Text name(kUsualNameLength, 0);
  EFI_GUID guid{};
  while (names.size() < kMostVariables) {
    size_t size = name.size() * sizeof(char16_t);
    const EFI_STATUS status = RuntimeServices().GetNextVariableName(&size, name.data(), &guid);
    if (status == EFI_BUFFER_TOO_SMALL && size > name.size() * sizeof(char16_t) && size <= kLargestNameSize) {
      name.resize(size / sizeof(char16_t) + 1);
      continue;
    }
    if (EFI_ERROR(status)) break;
    names.push_back({Text(ViewOf(name.data())), guid});
  }
  return names;
}

}  // namespace vantrel
