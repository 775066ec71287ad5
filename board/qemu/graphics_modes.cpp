#include "board/qemu/graphics_modes.h"

#include <optional>

#include "platform/pool.h"
#include "platform/protocol.h"

namespace vantrel::board {
namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// The first mode of our width and, where one is given, of this height.
std::optional<uint32_t> FindMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* output, std::optional<uint32_t> height) {
  for (uint32_t mode = 0; mode < output->Mode->MaxMode; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
    if (EFI_ERROR(output->QueryMode(output, mode, &size, &info))) continue;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> owner(info);
    if (info->HorizontalResolution == kWidth && (!height || info->VerticalResolution == *height)) return mode;
  }
  return std::nullopt;
}

}  // namespace

GraphicsModes::GraphicsModes() {
  instance_ = this;
  for (auto* output : LocateProtocols<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) Patch(output);
}

void GraphicsModes::Patch(EFI_GRAPHICS_OUTPUT_PROTOCOL* output) {
  const auto first = FindMode(output, std::nullopt);
  const auto wanted = FindMode(output, kHeight);
  if (!first || !wanted || first == wanted) return;
  aliases_[output] = {*output, *first, *wanted};
  output->QueryMode = QueryMode;
  output->SetMode = SetMode;
}

EFI_STATUS GraphicsModes::QueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, uint32_t mode, size_t* size,
                                    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  const Alias& alias = instance_->aliases_[self];
  return alias.stock.QueryMode(self, alias.Resolve(mode), size, info);
}

EFI_STATUS GraphicsModes::SetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, uint32_t mode) {
  const Alias& alias = instance_->aliases_[self];
  return alias.stock.SetMode(self, alias.Resolve(mode));
}

}  // namespace vantrel::board
