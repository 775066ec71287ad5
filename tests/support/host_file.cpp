#include "tests/support/host_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vantrel {

ByteVector ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace vantrel
