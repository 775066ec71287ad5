#include "boot/secure_boot/signature_lists.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/uefi/signature_list.h"

namespace vantrel::boot {
namespace {

constexpr size_t kMaxSize = 128 * kKiB;
// One signature of a single byte, and one as long as a SHA-256 digest.
constexpr size_t kSmallestList = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + 1;
constexpr size_t kSmallestUsualList = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + sizeof(Sha256Digest);

constexpr EFI_GUID kAcceptedTypes[] = {
    EFI_CERT_X509_SHA256_GUID,    EFI_CERT_X509_SHA384_GUID,  EFI_CERT_X509_SHA512_GUID,
    EFI_CERT_SHA256_GUID,         EFI_CERT_X509_GUID,         EFI_CERT_RSA2048_GUID,
    EFI_CERT_RSA2048_SHA256_GUID, EFI_CERT_RSA2048_SHA1_GUID, EFI_CERT_EXTERNAL_MANAGEMENT_GUID,
};

struct SignatureList {
  EFI_SIGNATURE_LIST header;
  Bytes bytes;
};

// Nothing when the list at this offset is cut short.
std::optional<SignatureList> ListAt(Bytes lists, size_t offset) {
  ByteReader in(lists, offset);
  const auto header = in.Read<EFI_SIGNATURE_LIST>();
  if (!in.Ok() || !Fits(offset, header.SignatureListSize, lists.size())) return std::nullopt;
  return SignatureList{header, lists.subspan(offset, header.SignatureListSize)};
}

bool IsSound(const EFI_SIGNATURE_LIST& header) {
  return std::ranges::find(kAcceptedTypes, header.SignatureType) != std::end(kAcceptedTypes) &&
         header.SignatureListSize >= kSmallestList && header.SignatureHeaderSize == 0 && header.SignatureSize != 0;
}

bool ContainsAtListBoundary(Bytes lists, Bytes wanted) {
  for (size_t offset = 0; !wanted.empty() && Fits(offset, wanted.size(), lists.size());) {
    if (SameBytes(lists.subspan(offset, wanted.size()), wanted)) return true;
    const auto list = ListAt(lists, offset);
    if (!list || list->bytes.size() < kSmallestList) break;
    offset += list->bytes.size();
  }
  return false;
}

// Empty for a list of another type, or one that is shorter than its signatures.
Bytes FirstCertificate(const SignatureList& list) {
  const EFI_GUID type = list.header.SignatureType;
  if (type != EFI_CERT_RSA2048_GUID && type != EFI_CERT_X509_GUID) return {};
  ByteReader in(list.bytes, sizeof(EFI_SIGNATURE_LIST));
  in.Skip(list.header.SignatureHeaderSize);
  return ByteReader(in.Take(list.header.SignatureSize), sizeof(EFI_GUID)).Rest();
}

bool HoldsCertificate(Bytes lists, std::span<const Sha256Digest> digests) {
  size_t offset = 0;
  while (const auto list = ListAt(lists, offset)) {
    const Bytes certificate = FirstCertificate(*list);
    if (!certificate.empty() && std::ranges::find(digests, Sha256(certificate)) != digests.end()) return true;
    if (list->bytes.size() < kSmallestUsualList) break;
    offset += list->bytes.size();
  }
  return false;
}

}  // namespace

Result<size_t> CountSignatureListEntries(Bytes lists) {
  if (lists.size() > kMaxSize || !ListAt(lists, 0)) return EFI_SECURITY_VIOLATION;
  size_t count = 0;
  size_t offset = 0;
  while (const auto list = ListAt(lists, offset)) {
    if (!IsSound(list->header)) return EFI_SECURITY_VIOLATION;
    const size_t each = list->header.SignatureSize;
    count += AlignUp(list->bytes.size() - sizeof(EFI_SIGNATURE_LIST), each) / each;
    offset += list->bytes.size();
  }
  return count;
}

KeyState ClassifyKey(Bytes lists, Bytes default_lists, std::span<const Sha256Digest> known_certificates) {
  if (HoldsCertificate(lists, known_certificates)) return KeyState::kKnownCertificate;
  if (!ContainsAtListBoundary(lists, default_lists)) return KeyState::kPresent;
  return default_lists.size() == lists.size() ? KeyState::kDefault : KeyState::kDefaultAndMore;
}

}  // namespace vantrel::boot
