// UEFI's configuration strings, as pure functions. What is parsed here comes from other drivers.
#pragma once

#include <vector>

#include "platform/buffer.h"
#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel::engine {

// One "OFFSET=...&WIDTH=...&VALUE=..." of a buffer store.
struct ConfigBlock {
  size_t offset;
  size_t width;
  // Hexadecimal digits, within the parsed string.
  TextView value;
};

Text BuildConfigHeader(const EFI_GUID& guid, TextView name, Bytes device_path);
// "OFFSET=...&WIDTH=...", and the same with "&VALUE=...".
Text BlockRequest(size_t offset, size_t width);
Text BlockResponse(size_t offset, Bytes value);

// A name/value store of up to eight bytes holds a number, and a larger one a terminated text.
Text EncodeNameValue(Bytes value, size_t variable_size);
Result<Buffer> HexToNameValue(TextView digits, size_t variable_size);

// The digits are one number: the last two are byte 0. It is cut, or extended with zeros, to fill the destination.
void HexToBuffer(TextView digits, MutableBytes destination);

// The elements that follow the response's header, up to the next header, which would bring default values.
// EFI_NOT_FOUND when there is no header.
Result<TextView> ResponseElements(TextView response);
// EFI_INVALID_PARAMETER when one is malformed or lies beyond what a store can hold.
Result<std::vector<ConfigBlock>> ParseConfigBlocks(TextView elements);

// The bytes from `offset` on that the response covers without a gap, `size` at most; EFI_NOT_FOUND for none.
Result<Buffer> ParseBufferResponse(TextView response, size_t offset, size_t size);
Result<Buffer> ParseNameValueResponse(TextView response, TextView name, size_t variable_size);

// The header of a response that covers one buffer store alone, of the GUID and PATH of `header` but under another
// NAME, from offset 0 for at least `size` bytes. EFI_NOT_FOUND when it is no such response.
Result<Text> RenamedStoreHeader(TextView header, TextView response, size_t size);

// Makes the request for the same blocks out of a response.
Text StripValueElements(TextView response);

}  // namespace vantrel::engine
