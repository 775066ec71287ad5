#include "platform/adapters/lzma_decoder.h"

#include <lzma.h>

#include "platform/adapters/pieces.h"

namespace vantrel {
namespace {

struct [[gnu::packed]] LzmaHeader {
  uint8_t properties;
  uint32_t dictionary_size;
  uint32_t size;
  uint32_t size_high;
};
static_assert(sizeof(LzmaHeader) == 13);

class Decoder {
 public:
  explicit Decoder(MutableBytes output) : output_size_(output.size()) {
    stream_.next_out = output.data();
    const LibraryGuard guard;
    status_ = lzma_alone_decoder(&stream_, UINT64_MAX);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    const LibraryGuard guard;
    lzma_end(&stream_);
  }

  // Decodes until `input` is used up, the stream ends or it proves damaged.
  void Feed(Bytes input) {
    while (status_ == LZMA_OK && !input.empty()) input = input.subspan(Step(input));
  }

  // Writes out what the decoder still holds; the library reports an error when it gets no further.
  lzma_ret Finish() {
    while (status_ == LZMA_OK) Step({});
    return status_;
  }

 private:
  // Returns how much of `input` it used.
  size_t Step(Bytes input) {
    const size_t offered = std::min(kPieceSize, input.size());
    stream_.next_in = input.data();
    stream_.avail_in = offered;
    stream_.avail_out = std::min(kPieceSize, output_size_ - stream_.total_out);
    const LibraryGuard guard;
    status_ = lzma_code(&stream_, LZMA_RUN);
    return offered - stream_.avail_in;
  }

  lzma_stream stream_ = LZMA_STREAM_INIT;
  size_t output_size_;
  lzma_ret status_ = LZMA_OK;
};

}  // namespace

Result<Buffer> DecompressLzma(Bytes compressed, size_t max_size) {
  LzmaHeader header = {};
  if (compressed.size() <= sizeof(header)) return EFI_INVALID_PARAMETER;
  CopyBytes(MutableBytesOf(header), compressed);
  header.size_high = 0;
  // The library allocates whatever dictionary the header asks for, but no match reaches back past the output's start.
  if (header.dictionary_size > header.size) header.dictionary_size = header.size;

  auto output = Buffer::Allocate(header.size, max_size);
  if (!output) return EFI_OUT_OF_RESOURCES;
  Decoder decoder(*output);
  decoder.Feed(BytesOf(header));
  decoder.Feed(compressed.subspan(sizeof(header)));
  const lzma_ret status = decoder.Finish();
  if (status == LZMA_STREAM_END) return output;
  return status == LZMA_MEM_ERROR ? EFI_OUT_OF_RESOURCES : EFI_VOLUME_CORRUPTED;
}

}  // namespace vantrel
