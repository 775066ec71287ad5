#pragma once

#include "platform/bytes.h"
#include "platform/text.h"

namespace vantrel::update {

// Puts a file into the root of every USB drive. The copies are a courtesy: a drive that fails is passed over.
void CopyFileToUsb(TextView name, Bytes content);

}  // namespace vantrel::update
