#pragma once

#include "platform/pool.h"
#include "platform/uefi/hii_image.h"

namespace vantrel::engine {

// Owns an image that the HII font makes for its caller.
class FontImage {
 public:
  FontImage() = default;
  FontImage(const FontImage&) = delete;
  FontImage& operator=(const FontImage&) = delete;
  ~FontImage() {
    if (!image_) return;
    if (image_->Bitmap) PoolDeleter()(image_->Bitmap);
    PoolDeleter()(image_);
  }

  // For the one call that fills it.
  EFI_IMAGE_OUTPUT** out() { return &image_; }
  const EFI_IMAGE_OUTPUT* get() const { return image_; }

 private:
  EFI_IMAGE_OUTPUT* image_ = nullptr;
};

}  // namespace vantrel::engine
