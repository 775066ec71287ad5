#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"
#include "platform/uefi/base.h"

// The text in which a browser and a driver exchange settings: "GUID=..&NAME=..&PATH=..&OFFSET=..&WIDTH=..&VALUE=..".
namespace vantrel::sim {

// In lower case, which is how drivers compare it.
Text MakeConfigHeader(const EFI_GUID& guid, TextView name, Bytes device_path);

struct ConfigHeader {
  static std::optional<ConfigHeader> Parse(TextView config);

  TextView text;
  ByteVector device_path;
};

// Cuts a string that addresses several stores before each "&GUID=".
std::vector<TextView> SplitByStore(TextView configs);

// `progress` is the index at which the work ended.
EFI_STATUS EncodeBlock(TextView request, Bytes block, Text& config, size_t& progress);

// `end` is the size of the smallest block that holds every value; values beyond `block` give EFI_BUFFER_TOO_SMALL.
EFI_STATUS DecodeBlock(TextView config, MutableBytes block, size_t& end, size_t& progress);

// "&OFFSET=0000&WIDTH=" and the size.
Text WholeBlockRequest(uint16_t size);

}  // namespace vantrel::sim
