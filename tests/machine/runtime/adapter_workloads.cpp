#include <algorithm>
#include <bit>
#include <vector>

#include "adapter_samples.h"
#include "platform/adapters/crc32.h"
#include "platform/adapters/digest.h"
#include "platform/adapters/hash_table.h"
#include "platform/adapters/inflate.h"
#include "platform/adapters/lzma_decoder.h"
#include "platform/adapters/png_decoder.h"
#include "platform/adapters/signature.h"
#include "tests/machine/runtime/workloads.h"

namespace vantrel {
namespace {

using namespace samples;
using std::ranges::equal;

bool Inflates() {
  std::vector<uint8_t> output(sizeof(kText));
  return Inflate(kTextDeflated, output) && equal(output, kText) && Crc32(output) == std::bit_cast<uint32_t>(kTextCrc32);
}

bool DecompressesLzma() {
  const auto output = DecompressLzma(kTextLzma, sizeof(kText));
  return output && equal(*output, kText);
}

bool DecodesPng() {
  const auto decodes = [](Bytes file, Bytes pixels) {
    const auto image = DecodePng(file);
    return image && equal(image->pixels, pixels);
  };
  // The cut file leaves the library by longjmp.
  return decodes(kPalettePng, kPalettePixels) && decodes(kColourAlphaPng, kColourAlphaPixels) &&
         !DecodePng(Bytes(kColourAlphaPng).first(sizeof(kColourAlphaPng) / 2));
}

bool Digests() {
  uint8_t key[sizeof(kKeyAfter100Iterations)] = {};
  return equal(Md5(kText), kTextMd5) && equal(Sha256(kText), kTextSha256) &&
         Pbkdf2HmacSha256(kPassword, kSalt, 100, key) == EFI_SUCCESS && equal(key, kKeyAfter100Iterations);
}

bool VerifiesSignatures() {
  return VerifySignature(kRsaKey, kText, kRsaSignature) == EFI_SUCCESS &&
         VerifySignature(kEcdsaKey, kText, kEcdsaSignature) == EFI_SUCCESS &&
         VerifySignature(kRsaKey, kSalt, kRsaSignature) == EFI_SECURITY_VIOLATION;
}

bool FindsInHashTable() {
  HashTable<uint32_t, uint32_t> squares;
  for (uint32_t root = 0; root < 500; ++root) squares.Put(root, root * root);
  return *squares.Find(321) == 321 * 321 && squares.Find(500) == nullptr;
}

constexpr Workload kWorkloads[] = {
    {"inflate", Inflates}, {"lzma", DecompressesLzma},         {"png", DecodesPng},
    {"digests", Digests},  {"signatures", VerifiesSignatures}, {"hash table", FindsInHashTable},
};

}  // namespace

std::span<const Workload> AdapterWorkloads() { return kWorkloads; }

}  // namespace vantrel
