#pragma once

#include <vector>

#include "platform/bytes.h"
#include "platform/protocol.h"

namespace vantrel::update {

// An image's flash driver in the place of the resident flash protocol, which comes back when this object goes.
class ImageDriver {
 public:
  ImageDriver() = default;
  ImageDriver(const ImageDriver&) = delete;
  ImageDriver& operator=(const ImageDriver&) = delete;
  ~ImageDriver();

  // Once for each object. `program` is a PE32 image.
  EFI_STATUS Start(EFI_HANDLE parent, Bytes program);

 private:
  struct Resident {
    // A handle goes with its last protocol, so this holds it for its owner.
    InstalledProtocol placeholder;
    void* interface;
  };

  EFI_STATUS SetResidentsAside();

  std::vector<Resident> residents_;
  EFI_HANDLE image_ = nullptr;
};

}  // namespace vantrel::update
