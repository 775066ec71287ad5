#include "gui/images/image_cache.h"

#include "gui/files/gui_file.h"
#include "platform/firmware_file.h"
#include "platform/graphics/image_decoder.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::gui {
namespace {

constexpr size_t kMaxImageFileSize = 16 * kMiB;

// Two animations, one after the other, whose frames the board is asked for by their index.
constexpr uint16_t kFirstFrameId = 2385;
constexpr uint16_t kFramesPerAnimation = 30;
constexpr uint16_t kLastFrameId = kFirstFrameId + 2 * kFramesPerAnimation - 1;

}  // namespace

CImageCache::CImageCache() : resources_(LocateProtocol<IMAGE_RESOURCE_PROTOCOL>()) {
  if (resources_)
    IgnoreStatus(resources_->OpenImageSet(&GUI_IMAGE_SET_GUID),
                 "without the set, each picture is looked up in the board's resources as it is asked for");
}

CImageCache::~CImageCache() {
  if (resources_)
    IgnoreStatus(resources_->CloseImageSet(&GUI_IMAGE_SET_GUID),
                 "a set that cannot be closed on the way out has no one left to tell");
}

const Bitmap* CImageCache::GetImageById(const EFI_GUID& set, uint16_t id) {
  if (const Bitmap* known = id != 0 ? by_id_.Find(id) : by_guid_.Find(set)) return known;
  auto image = id != 0 ? LoadImageFromResource(set, id) : LoadImageFromFv(set);
  if (!image) return Placeholder();
  return id != 0 ? &by_id_.Put(id, std::move(*image)) : &by_guid_.Put(set, std::move(*image));
}

const Bitmap* CImageCache::GetImageFromBuffer(Bytes pixels, Size size, const EFI_GUID& key) {
  if (pixels.empty()) return Placeholder();
  auto image = Bitmap::Create(size);
  if (!image) return Placeholder();
  CopyBytes(MutableBytesAt(image->Samples().data(), image->Samples().size_bytes()), pixels);
  image->DetectOpacity();
  Bitmap* known = by_guid_.Find(key);
  if (!known) return &by_guid_.Put(key, std::move(*image));
  // Views may still point at it.
  *known = std::move(*image);
  return known;
}

Result<Bitmap> CImageCache::LoadImageFromFile(std::string_view path) {
  auto file = CGuiFile::Open(path);
  if (!file) return file.status();
  auto content = Buffer::Allocate(file->Size(), kMaxImageFileSize);
  if (!content) return content.status();
  if (file->Read(*content) != content->size()) return EFI_DEVICE_ERROR;
  return DecodeImage(*content);
}

Result<Bitmap> CImageCache::LoadImageFromFv(const EFI_GUID& file) {
  const auto content = ReadRawSectionFromFv(file);
  if (!content) return content.status();
  return DecodeImage(*content);
}

Result<Bitmap> CImageCache::LoadImageFromResource(const EFI_GUID& set, uint16_t id) const {
  if (!resources_) return EFI_NOT_FOUND;
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  const EFI_STATUS status = id >= kFirstFrameId && id <= kLastFrameId
                                ? resources_->GetImageEx(&set, id, IMAGE_RESOURCE_PROTOCOL::kAnimationKind,
                                                         (id - kFirstFrameId) % kFramesPerAnimation, &bytes, &size)
                                : resources_->GetImage(&set, id, &bytes, &size);
  if (status != EFI_SUCCESS || !bytes) return EFI_NOT_FOUND;
  return DecodeImage({bytes, size});
}

// Looked for only when a picture is missing, so that a sound board reads nothing from a stranger's drive.
const Bitmap* CImageCache::Placeholder() {
  if (!placeholder_) placeholder_ = LoadImageFromFile("file://invalid.png").value_or({});
  return placeholder_->IsEmpty() ? nullptr : &*placeholder_;
}

}  // namespace vantrel::gui
