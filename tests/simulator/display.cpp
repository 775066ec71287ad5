/*
 * Simulates a graphics output whose screen is an array of 32-bit pixels in host memory. SetMode
 * prepares that memory and the mode data that callers see, and Blt checks a request, moves or
 * fills the pixels, and then counts and reports the changed area. Tests look at the result through
 * At or save it with SavePng. The list of modes must not be empty, as mode 0 is set straight away.
 */
#include "tests/simulator/display.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/byte_writer.h"
#include "platform/result.h"
#include "tests/simulator/handle_database.h"

namespace vantrel::sim {
namespace {

constexpr size_t kPixelSize = sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL);
constexpr uint32_t kColourBits = 0xFFFFFF;

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(Display::Mode mode) {
  // A scan line is exactly as long as the screen is wide. At, Fill and Blt all compute positions
  // on that basis.
  return {.HorizontalResolution = mode.width,
          .VerticalResolution = mode.height,
          .PixelFormat = PixelBlueGreenRedReserved8BitPerColor,
          .PixelsPerScanLine = mode.width};
}

// The rows of an area of the frame buffer or of a caller's buffer.
struct Rows {
  // The row size is in bytes and the area in pixels: x = 2, y = 1 on a screen 4 pixels wide starts
  // at byte 1 * 16 + 2 * 4 = 24.
  Rows(void* pixels, size_t row_size, const Display::Area& area)
      : first(static_cast<uint8_t*>(pixels) + area.y * row_size + area.x * kPixelSize), stride(row_size) {}

  uint8_t* first;
  size_t stride;
};

// The two may overlap.
void CopyRows(Rows to, Rows from, size_t width, size_t height) {
  // If the target lies later in the same memory, the last row goes first. When rows 0 and 1 move
  // to 1 and 2, row 1 has to be read before row 0 lands on it. std::less is used because a plain <
  // is not defined to order pointers into separate buffers.
  const bool upward = to.stride == from.stride && std::less()(from.first, to.first);
  for (size_t i = 0; i < height; ++i) {
    const size_t row = upward ? height - 1 - i : i;
    // A sideways shift overlaps within a row, which memcpy would not allow.
    std::memmove(to.first + row * to.stride, from.first + row * from.stride, width * kPixelSize);
  }
}

}  // namespace

void Display::PowerOn(EFI_HANDLE handle, HandleDatabase& handles) {
  Serve<&Display::QueryMode>(this, output_.QueryMode, "QueryMode", TPL_NOTIFY);
  Serve<&Display::SetMode>(this, output_.SetMode, "SetMode", TPL_NOTIFY);
  Serve<&Display::Blt>(this, output_.Blt, "Blt", TPL_NOTIFY);
  output_.Mode = &state_;
  // Applies the modes kept from before the power cycle again, which also clears the picture and
  // the counts.
  SetModes(modes_);
  handles.Install(handle, &output_);
  // Only an output with a device path counts as a display.
  constexpr uint8_t kPciDevice = 1;
  handles.InstallPath(handle, DevicePath().Append(DeviceNodeKind::kPci, ByteWriter().U8(0).U8(kPciDevice).bytes()));
}

void Display::SetModes(std::vector<Mode> modes) {
  modes_ = std::move(modes);
  IgnoreStatus(SetMode(0), "every display has a first mode");
  // Comes after SetMode, which has just counted itself, so that counting starts from zero.
  ResetCounts();
}

uint32_t Display::At(size_t x, size_t y) const {
  // The mask drops the reserved byte, so a caller can compare with a plain 0xRRGGBB whatever was
  // drawn there.
  if (OnScreen({x, y, 1, 1})) return frame_[y * size().width + x] & kColourBits;
  Complain("the test looked at a pixel outside the screen");
  return 0;
}

bool Display::SavePng(const std::string& path) const {
  std::vector<uint8_t> colours;
  colours.reserve(pixels().size() * 3);
  for (const uint32_t pixel : pixels()) {
    // Red sits highest in a pixel and PNG wants it first: 0x060504 is written as 6, 5, 4.
    for (const int shift : {16, 8, 0}) colours.push_back(static_cast<uint8_t>(pixel >> shift));
  }
  png_image image{.version = PNG_IMAGE_VERSION, .width = size().width, .height = size().height};
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, colours.data(), 0, nullptr) != 0;
}

EFI_STATUS Display::QueryMode(uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  if (!size || !info || mode >= modes_.size()) return EFI_INVALID_PARAMETER;
  // The description is a local value, so the caller gets a copy from the pool, which by UEFI's
  // rules it frees itself.
  const auto description = Describe(modes_[mode]);
  *size = sizeof(description);
  *info = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(PoolCopy(BytesOf(description)));
  return EFI_SUCCESS;
}

EFI_STATUS Display::SetMode(uint32_t mode) {
  if (mode >= modes_.size()) return EFI_UNSUPPORTED;
  // Widened before multiplying, or the product would be computed in 32 bits.
  const size_t count = size_t{modes_[mode].width} * modes_[mode].height;
  // A mode of the same size keeps its memory, as a card's frame buffer would: only the picture is cleared.
  if (frame_ && state_.FrameBufferSize == count * kPixelSize) {
    std::fill_n(frame_.get(), count, 0);
  } else {
    // calloc clears the new memory, so the screen starts black on this path too. Pointers to the
    // old frame buffer are no longer valid.
    frame_.reset(static_cast<uint32_t*>(std::calloc(count, kPixelSize)));
  }
  // state_ points to this member, so the description has to live as long as the display does.
  info_ = Describe(modes_[mode]);
  state_ = {.MaxMode = static_cast<uint32_t>(modes_.size()),
            .Mode = mode,
            .Info = &info_,
            .SizeOfInfo = sizeof(info_),
            .FrameBufferBase = reinterpret_cast<uintptr_t>(frame_.get()),
            .FrameBufferSize = count * kPixelSize};
  ++counts_.mode_sets;
  return EFI_SUCCESS;
}

EFI_STATUS Display::Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                        size_t source_x, size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                        size_t height, size_t delta) {
  const Area source{source_x, source_y, width, height};
  const Area destination{destination_x, destination_y, width, height};
  // These two flags choose the side for each end of a copy. A fill writes the screen and reads
  // none of it, and a copy within the screen does both.
  const bool reads_screen = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool writes_screen = operation != EfiBltVideoToBltBuffer;
  if (operation > EfiBltVideoToVideo || width == 0 || height == 0) return EFI_INVALID_PARAMETER;
  if (!buffer && operation != EfiBltVideoToVideo) return EFI_INVALID_PARAMETER;
  // The last check before any pixel changes, so a refused call leaves the picture, the counts and
  // the hook untouched.
  if ((reads_screen && !OnScreen(source)) || (writes_screen && !OnScreen(destination))) return EFI_INVALID_PARAMETER;

  const auto rows = [&](bool of_screen, const Area& area) {
    if (of_screen) return Rows(frame_.get(), size().width * kPixelSize, area);
    // A delta of 0 stands for rows that follow each other without a gap. The area's x and y count
    // within the caller's buffer as well.
    return Rows(buffer, delta != 0 ? delta : width * kPixelSize, area);
  };
  if (operation == EfiBltVideoFill) {
    Fill(destination, *buffer);
  } else {
    CopyRows(rows(writes_screen, destination), rows(reads_screen, source), width, height);
  }
  // Reading the screen changes nothing on it, so it is neither counted nor reported. For the
  // others the hook runs last and finds the finished picture.
  if (!writes_screen) return EFI_SUCCESS;
  ++counts_.blts;
  counts_.pixels += width * height;
  if (on_blt_) on_blt_(destination);
  return EFI_SUCCESS;
}

bool Display::OnScreen(const Area& area) const {
  const auto [width, height] = size();
  // Subtracts instead of adding, so a huge width cannot overflow into a valid sum; testing x first
  // keeps the difference from wrapping. On 4 columns, x = 3 with width 2 fails because 2 > 4 - 3.
  return area.x <= width && area.width <= width - area.x && area.y <= height && area.height <= height - area.y;
}

void Display::Fill(const Area& area, const EFI_GRAPHICS_OUTPUT_BLT_PIXEL& colour) {
  uint32_t* first = &frame_[area.y * size().width + area.x];
  // Fills the first row and copies it to the others, so the area needs at least one row, which Blt
  // has checked.
  std::fill_n(first, area.width, std::bit_cast<uint32_t>(colour));
  for (size_t row = 1; row < area.height; ++row) std::copy_n(first, area.width, first + row * size().width);
}

}  // namespace vantrel::sim
