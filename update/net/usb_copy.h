#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/bytes.h"
#include "platform/text.h"

namespace vantrel::update {

// The last part of a path, fit to be a file in the root of a drive; nothing for a name that cannot be one.
std::optional<Text> PlainFileName(std::string_view path);

// What a checked image is called on a drive: by what it says it is, as the flash tool's path line shows it, not by what
// the archive called it.
Text ImageFileName(std::string_view model, std::string_view version);

// Asked before a file of that name, with other content, is replaced on a drive.
using ReplaceQuestion = std::function<bool(TextView name)>;

// Puts a file into the root of every USB drive. The copies are a courtesy: a drive that fails is passed over, and so is
// one that holds another file of that name, unless `replace` agrees.
void CopyFileToUsb(TextView name, Bytes content, const ReplaceQuestion& replace);

}  // namespace vantrel::update
