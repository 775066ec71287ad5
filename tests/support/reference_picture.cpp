#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr size_t kChannels = 3;
// Forgives rounding, and nothing that the eye could see.
constexpr int kTolerance = 2;

struct Picture {
  Size size;
  ByteVector bgr;
};

// Empty when the file cannot be read.
Picture Load(const fs::path& path) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_BGR;
  Picture picture{{static_cast<int>(image.width), static_cast<int>(image.height)}, ByteVector(PNG_IMAGE_SIZE(image))};
  return png_image_finish_read(&image, nullptr, picture.bgr.data(), 0, nullptr) != 0 ? picture : Picture{};
}

void Save(const Picture& picture, const fs::path& path) {
  fs::create_directories(path.parent_path());
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(picture.size.width),
                  .height = static_cast<png_uint_32>(picture.size.height),
                  .format = PNG_FORMAT_BGR};
  EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, picture.bgr.data(), 0, nullptr), 0)
      << path << ": " << image.message;
}

// Empty when the two match.
std::string DescribeDifference(const Picture& actual, const Picture& reference) {
  if (reference.size.IsEmpty()) return "it is missing or unreadable";
  if (actual.size != reference.size) return "its size differs";
  Rect area;
  for (size_t i = 0; i < actual.bgr.size(); ++i) {
    if (std::abs(actual.bgr[i] - reference.bgr[i]) <= kTolerance) continue;
    const int pixel = static_cast<int>(i / kChannels);
    area = area.Union({pixel % actual.size.width, pixel / actual.size.width, 1, 1});
  }
  if (area.IsEmpty()) return {};
  return (testing::Message() << "it differs in " << area.width << " x " << area.height << " pixels at (" << area.x
                             << ", " << area.y << ")")
      .GetString();
}

}  // namespace

void ExpectMatchesReference(const Bitmap& bitmap, std::string_view name) {
  ExpectMatchesReference(ElementBytes(bitmap.Samples()), bitmap.GetSize(), name);
}

void ExpectMatchesReference(Bytes frame, Size size, std::string_view name) {
  ASSERT_EQ(frame.size(), sizeof(Pixel) * size.width * size.height);
  Picture actual{size};
  actual.bgr.reserve(frame.size());
  for (size_t i = 0; i < frame.size(); ++i) {
    if (i % sizeof(Pixel) < kChannels) actual.bgr.push_back(frame[i]);
  }

  const std::string file = std::string(name) + ".png";
  const fs::path reference = fs::path(REFERENCE_DIR) / file;
  const std::string difference = DescribeDifference(actual, Load(reference));
  if (difference.empty()) return;
  if (std::getenv("VANTREL_RENEW_REFERENCES") != nullptr) return Save(actual, reference);

  const fs::path mismatch = fs::path(MISMATCH_DIR) / file;
  Save(actual, mismatch);
  ADD_FAILURE() << reference << ": " << difference << ".\nLook at " << mismatch
                << "; if it is right, run scripts/renew-references.";
}

}  // namespace vantrel
