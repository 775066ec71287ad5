#include "gui/images/image_cache.h"

#include "platform/protocol.h"
#include "resources/picture_ids.h"
#include "tests/support/board_test.h"
#include "tests/support/host_file.h"

namespace vantrel::gui {
namespace {

constexpr EFI_GUID kOtherGuid = MakeGuid("11111111-2222-3333-4444-555555555555");

using ImageCacheTest = BoardTest;

TEST_F(ImageCacheTest, LendsOneBitmapForEachIdAndGivesEverythingBack) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  const sim::Usage before = machine().usage();
  machine().Call([] {
    CImageCache cache;
    EXPECT_EQ(cache.GetImageById(kOtherGuid, pictures::kPointerArrow), nullptr);
    const Bitmap* arrow = cache.GetImageById(pictures::kPointerArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetSize(), (Size{32, 32}));
    EXPECT_EQ(cache.GetImageById(kOtherGuid, pictures::kPointerArrow), arrow);
    EXPECT_NE(cache.GetImageById(pictures::kPointerHand), arrow);
  });
  EXPECT_EQ(machine().usage(), before);
}

TEST_F(ImageCacheTest, APlaceholderFromAVolumeStandsInForWhatIsMissing) {
  const ByteVector picture = ReadHostFile("generated/resources/artwork/pointer/hand.png");
  machine().AddDisk(sim::Bus::kUsb).files().Put(u"invalid.png", picture);
  CImageCache cache;
  const Bitmap* placeholder = cache.GetImageById(pictures::kPointerArrow);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(cache.GetImageById(kOtherGuid, 0), placeholder);
  EXPECT_EQ(cache.GetImageFromBuffer({}, {1, 1}, kOtherGuid), placeholder);
}

TEST_F(ImageCacheTest, AsksForAnimationFramesByTheirIndex) {
  constexpr int kPlain = -1;
  static int asked;
  struct Resources {
    static EFI_STATUS EFIAPI Set(const EFI_GUID*) { return EFI_SUCCESS; }
    static EFI_STATUS EFIAPI Get(const EFI_GUID*, uint16_t, const uint8_t**, size_t*) {
      asked = kPlain;
      return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetEx(const EFI_GUID*, uint16_t, uint32_t, uint32_t index, const uint8_t**, size_t*) {
      asked = static_cast<int>(index);
      return EFI_NOT_FOUND;
    }
  };
  IMAGE_RESOURCE_PROTOCOL protocol{{}, Resources::Set, Resources::Get, Resources::Set, Resources::GetEx};
  InstalledProtocol installed;
  EXPECT_EQ(installed.Install(nullptr, &protocol), EFI_SUCCESS);
  CImageCache cache;
  const std::pair<int, int> cases[] = {{2384, kPlain}, {2400, 15}, {2415, 0}, {2444, 29}, {2445, kPlain}};
  for (const auto& [id, index] : cases) {
    EXPECT_EQ(cache.GetImageById(id), nullptr);
    EXPECT_EQ(asked, index) << id;
  }
}

TEST_F(ImageCacheTest, NewPixelsReplaceTheOldInPlaceAndOnlyWhatFitsIsCopied) {
  CImageCache cache;
  const std::vector<Pixel> many(100, 0xFF102030);
  const Bitmap* first = cache.GetImageFromBuffer(ElementBytes(many), {2, 2}, kOtherGuid);
  EXPECT_EQ(cache.GetImageFromBuffer(ElementBytes(many).first(4), {3, 1}, kOtherGuid), first);
  EXPECT_EQ(cache.GetImageById(kOtherGuid, 0), first);
  EXPECT_THAT(std::vector(first->Samples().begin(), first->Samples().end()), testing::ElementsAre(0xFF102030, 0, 0));
}

}  // namespace
}  // namespace vantrel::gui
