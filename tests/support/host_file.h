#pragma once

#include <string>

#include "platform/bytes.h"

namespace vantrel {

// Tests run in the build folder, so "generated/..." names what the build made. A missing file fails the test.
ByteVector ReadHostFile(const std::string& path);

}  // namespace vantrel
