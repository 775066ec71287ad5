#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/uefi/graphics_output.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class HandleDatabase;

// The graphics output and its frame buffer.
class Display {
 public:
  struct Mode {
    uint32_t width;
    uint32_t height;

    bool operator==(const Mode&) const = default;
  };
  struct Area {
    size_t x;
    size_t y;
    size_t width;
    size_t height;
  };
  // Blt calls that change the screen, and the pixels that they cover.
  struct Counts {
    size_t blts = 0;
    size_t pixels = 0;
    size_t mode_sets = 0;
  };

  // The protocol goes on the console's output handle.
  void PowerOn(EFI_HANDLE handle, HandleDatabase& handles);

  // Replaces the modes, which last through power cycles, and sets the first.
  void SetModes(std::vector<Mode> modes);

  Mode size() const { return modes_[state_.Mode]; }
  // The colour as 0xRRGGBB.
  uint32_t At(size_t x, size_t y) const;
  // Row by row, each pixel as 0x..RRGGBB; the top byte is whatever was drawn.
  std::span<const uint32_t> pixels() const { return {frame_.get(), size_t{size().width} * size().height}; }
  bool SavePng(const std::string& path) const;

  const Counts& counts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }
  // Called after each Blt that changes the screen.
  void set_on_blt(std::function<void(const Area&)> on_blt) { on_blt_ = std::move(on_blt); }

 private:
  EFI_STATUS QueryMode(uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  EFI_STATUS SetMode(uint32_t mode);
  EFI_STATUS Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
                 size_t source_y, size_t destination_x, size_t destination_y, size_t width, size_t height,
                 size_t delta);
  bool OnScreen(const Area& area) const;
  void Fill(const Area& area, const EFI_GRAPHICS_OUTPUT_BLT_PIXEL& colour);

  Interface<EFI_GRAPHICS_OUTPUT_PROTOCOL, Display> output_{this};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE state_{};
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info_{};
  std::vector<Mode> modes_ = {{1024, 768}, {800, 600}, {640, 480}, {1920, 1080}};
  // From calloc, which spares the many tests that draw nothing the cost of clearing it.
  std::unique_ptr<uint32_t[], void (*)(void*)> frame_{nullptr, std::free};
  Counts counts_;
  std::function<void(const Area&)> on_blt_;
};

}  // namespace vantrel::sim
