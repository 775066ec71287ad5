#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "platform/buffer.h"
#include "platform/graphics/geometry.h"
#include "platform/result.h"

namespace vantrel {

// Sizes come from picture files, so there is a limit: this side at most, and no more area than two 4K screens.
inline constexpr int kMaxRasterSide = 16383;
inline constexpr size_t kMaxRasterArea = size_t{4096} * 4096;

// Rows of samples, top row first and without padding: the storage of Bitmap and Mask.
template <typename Sample>
class Raster {
 public:
  Raster() = default;
  Raster(Raster&& other) noexcept : samples_(std::move(other.samples_)), size_(std::exchange(other.size_, {})) {}
  Raster& operator=(Raster&& other) noexcept {
    samples_ = std::move(other.samples_);
    size_ = std::exchange(other.size_, {});
    return *this;
  }

  int Width() const { return size_.width; }
  int Height() const { return size_.height; }
  Size GetSize() const { return size_; }
  Rect Bounds() const { return Rect::At({}, size_); }
  bool IsEmpty() const { return size_.IsEmpty(); }

  std::span<Sample> Samples() { return {reinterpret_cast<Sample*>(samples_.data()), Area(size_)}; }
  std::span<const Sample> Samples() const { return {reinterpret_cast<const Sample*>(samples_.data()), Area(size_)}; }
  std::span<Sample> Row(int y) { return Samples().subspan(Area({Width(), y}), Width()); }
  std::span<const Sample> Row(int y) const { return Samples().subspan(Area({Width(), y}), Width()); }
  Sample At(Point point) const { return Row(point.y)[point.x]; }

  // `length` samples of one row.
  std::span<Sample> Run(Point start, int length) { return Row(start.y).subspan(start.x, length); }
  std::span<const Sample> Run(Point start, int length) const { return Row(start.y).subspan(start.x, length); }

 protected:
  // Zero-filled unless `cleared` is false. An empty size needs no memory and succeeds.
  EFI_STATUS Allocate(Size size, bool cleared = true) {
    if (size.IsEmpty()) return EFI_SUCCESS;
    if (size.width > kMaxRasterSide || size.height > kMaxRasterSide || Area(size) > kMaxRasterArea) {
      return EFI_OUT_OF_RESOURCES;
    }
    const size_t bytes = Area(size) * sizeof(Sample);
    auto samples = cleared ? Buffer::Allocate(bytes) : Buffer::AllocateUncleared(bytes);
    if (!samples) return EFI_OUT_OF_RESOURCES;
    samples_ = std::move(*samples);
    size_ = size;
    return EFI_SUCCESS;
  }

 private:
  static constexpr size_t Area(Size size) { return static_cast<size_t>(size.width) * size.height; }

  Buffer samples_;
  Size size_;
};

}  // namespace vantrel
