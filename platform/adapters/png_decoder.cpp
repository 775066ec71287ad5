#include "platform/adapters/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <utility>

#include "platform/adapters/library_guard.h"

namespace vantrel {
namespace {

constexpr size_t kBytesPerPixel = 4;
constexpr png_uint_32 kOpaque = 0xFF;

// libpng's state for one file.
class PngReader {
 public:
  explicit PngReader(Bytes file) : unread_(file) {
    const LibraryGuard guard;
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    info_ = png_create_info_struct(png_);
    png_set_read_fn(png_, this, OnRead);
    // The CRC of each chunk, which libpng checks, covers the compressed pixels already; the stream's own checksum
    // would go over every byte of them once more.
    png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() {
    const LibraryGuard guard;
    png_destroy_read_struct(&png_, &info_, nullptr);
  }

  bool Ok() const { return info_ != nullptr; }

  bool ReadSize(uint32_t& width, uint32_t& height) {
    return Try([&] {
      // Text and colour profiles are of no use here, and inflating them would let a small file take a long time.
      png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
      png_read_info(png_, info_);
      width = png_get_image_width(png_, info_);
      height = png_get_image_height(png_, info_);
    });
  }

  bool ReadPixels(PngImage& image, PngOrder order) {
    int passes = 0;
    if (!Try([&] { passes = AskForFourBytes(order); })) return false;
    const size_t row_size = image.width * kBytesPerPixel;
    for (int pass = 0; pass < passes; ++pass) {
      for (uint32_t y = 0; y < image.height; ++y) {
        if (!Try([&] { png_read_row(png_, image.pixels.data() + y * row_size, nullptr); })) return false;
      }
    }
    return true;
  }

 private:
  // Returns the number of passes over the rows.
  int AskForFourBytes(PngOrder order) {
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, kOpaque, PNG_FILLER_AFTER);
    if (order == PngOrder::kBgra) png_set_bgr(png_);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    return passes;
  }

  // Runs one piece of work. libpng reports an error by jumping back here, so `work` must own nothing with a destructor.
  template <typename Work>
  bool Try(const Work& work) {
    const LibraryGuard guard;
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    work();
    return true;
  }

  static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void OnWarning(png_structp, png_const_charp) {}

  static void OnRead(png_structp png, png_bytep destination, size_t size) {
    Bytes& unread = static_cast<PngReader*>(png_get_io_ptr(png))->unread_;
    if (size > unread.size()) png_error(png, "cut short");
    std::copy_n(unread.begin(), size, destination);
    unread = unread.subspan(size);
  }

  Bytes unread_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

bool LooksLikePng(Bytes file) {
  constexpr size_t kCheckedSize = 4;
  const LibraryGuard guard;
  return file.size() >= kCheckedSize && png_sig_cmp(file.data(), 0, kCheckedSize) == 0;
}

Result<PngImage> DecodePng(Bytes file, size_t max_pixels, PngOrder order) {
  PngReader reader(file);
  if (!reader.Ok()) return EFI_OUT_OF_RESOURCES;
  uint32_t width = 0;
  uint32_t height = 0;
  if (!reader.ReadSize(width, height)) return EFI_VOLUME_CORRUPTED;

  const size_t pixel_count = size_t{width} * height;
  if (std::max(width, height) > kMaxPngSide || pixel_count > max_pixels) return EFI_OUT_OF_RESOURCES;
  // Every row is written before the picture is handed out, and an interlaced one has its passes cover every pixel.
  auto pixels = Buffer::AllocateUncleared(pixel_count * kBytesPerPixel);
  if (!pixels) return EFI_OUT_OF_RESOURCES;

  PngImage image = {width, height, std::move(*pixels)};
  if (!reader.ReadPixels(image, order)) return EFI_VOLUME_CORRUPTED;
  return image;
}

}  // namespace vantrel
