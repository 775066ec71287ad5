/*
 * Decodes raw DEFLATE data with zlib in bounded steps, each under its own guard, until the stream
 * ends or no step can go on.
 */
#include "platform/adapters/inflate.h"

#define ZLIB_CONST
#include <zlib.h>

#include "platform/adapters/pieces.h"

namespace vantrel {
namespace {

// A negative window size asks for a stream without the zlib header and checksum.
constexpr int kRawStream = -MAX_WBITS;

int Start(z_stream& stream) {
  const LibraryGuard guard;
  return inflateInit2(&stream, kRawStream);
}

int DecodePiece(z_stream& stream, size_t input_size, size_t output_size) {
  // zlib moves the pointers itself; only the allowances are renewed, from what is left. With 40
  // KiB unread, a step is offered 16 KiB.
  stream.avail_in = std::min(kPieceSize, input_size - stream.total_in);
  stream.avail_out = std::min(kPieceSize, output_size - stream.total_out);
  const LibraryGuard guard;
  return inflate(&stream, Z_NO_FLUSH);
}

void End(z_stream& stream) {
  const LibraryGuard guard;
  inflateEnd(&stream);
}

}  // namespace

Result<size_t> Inflate(Bytes deflated, MutableBytes output) {
  uint8_t nowhere = 0;  // zlib refuses a null output, even an empty one.
  z_stream stream = {.next_in = deflated.data(), .next_out = output.empty() ? &nowhere : output.data()};
  if (Start(stream) != Z_OK) return EFI_OUT_OF_RESOURCES;
  // The loop cannot hang: zlib returns Z_BUF_ERROR once it can make no progress.
  int status = Z_OK;
  while (status == Z_OK) status = DecodePiece(stream, deflated.size(), output.size());
  End(stream);

  if (status == Z_STREAM_END) return size_t{stream.total_out};
  if (status == Z_MEM_ERROR) return EFI_OUT_OF_RESOURCES;
  // With 100 of 100 bytes written, room ran out; with 60 of 100, the input did.
  const bool ran_out_of_room = status == Z_BUF_ERROR && stream.total_out == output.size();
  return ran_out_of_room ? EFI_BUFFER_TOO_SMALL : EFI_VOLUME_CORRUPTED;
}

}  // namespace vantrel
