#pragma once

#include <optional>
#include <string_view>

#include "platform/adapters/hash_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/protocols/image_resource.h"

namespace vantrel::gui {

// Decodes each picture once and lends it out; a bitmap keeps its address for as long as the cache lives, and so long
// the board's GUI image set is open. A picture that cannot be had gives the placeholder, which is null unless a volume
// holds "invalid.png"; the next request tries again.
class CImageCache {
 public:
  CImageCache();
  CImageCache(const CImageCache&) = delete;
  CImageCache& operator=(const CImageCache&) = delete;
  ~CImageCache();

  // A picture of an image set ("resources/picture_ids.h"); the id alone is its key. With id 0, the GUID names a
  // firmware-volume file or a picture from GetImageFromBuffer instead.
  const Bitmap* GetImageById(const EFI_GUID& set, uint16_t id);
  const Bitmap* GetImageById(uint16_t id) { return GetImageById(GUI_IMAGE_SET_GUID, id); }

  // Makes premultiplied pixels the picture of that key, in place of the one that it had. Missing ones are transparent.
  const Bitmap* GetImageFromBuffer(Bytes pixels, Size size, const EFI_GUID& key);

  // Not cached. The path is one that CGuiFile takes.
  static Result<Bitmap> LoadImageFromFile(std::string_view path);

 private:
  static Result<Bitmap> LoadImageFromFv(const EFI_GUID& file);
  Result<Bitmap> LoadImageFromResource(const EFI_GUID& set, uint16_t id) const;
  const Bitmap* Placeholder();

  IMAGE_RESOURCE_PROTOCOL* resources_;
  HashTable<uint32_t, Bitmap> by_id_;
  HashTable<EFI_GUID, Bitmap> by_guid_;
  std::optional<Bitmap> placeholder_;  // Empty once it has been looked for in vain.
};

}  // namespace vantrel::gui
