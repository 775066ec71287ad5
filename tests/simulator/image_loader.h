#pragma once

#include <csetjmp>
#include <functional>
#include <map>
#include <vector>

#include "platform/device_path.h"
#include "platform/uefi/loaded_image.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class HandleDatabase;
class Processor;

using ImageEntry = std::function<EFI_STATUS(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table)>;

// A driver stays loaded when its entry succeeds; an application never does.
enum class ImageKind { kDriver, kApplication };

// The image services. A PE image cannot run on the host, so the test says which function stands for which image.
// Registrations last through a power cycle.
class ImageLoader {
 public:
  // One call of StartImage.
  struct Start {
    DevicePath path;
    ByteVector load_options;
  };

  ImageLoader(Processor& processor, HandleDatabase& handles) : processor_(processor), handles_(handles) {}

  // Returns the handle of an image that stands for the test itself.
  EFI_HANDLE PowerOn(EFI_SYSTEM_TABLE& table);

  // For the firmware file of this name, once a published volume has it.
  void RegisterFile(const EFI_GUID& file, ImageEntry entry, ImageKind kind = ImageKind::kDriver);
  // For any file or buffer that holds exactly these bytes.
  void RegisterContent(Bytes content, ImageEntry entry, ImageKind kind = ImageKind::kApplication);
  // For this device path, whether or not anything is there.
  void RegisterPath(const DevicePath& path, ImageEntry entry, ImageKind kind = ImageKind::kApplication);

  // An entry that never returns: it ends the run as RunState::kBooted.
  ImageEntry OperatingSystem();

  // Since power-on.
  const std::vector<Start>& started() const { return started_; }
  // Without the test's own.
  size_t LoadedImages() const { return images_.size() - 1; }
  bool AnyResident() const;

 private:
  struct Program {
    ImageEntry entry;
    ImageKind kind;
  };
  struct Image {
    Program program;
    DevicePath path;
    DevicePath file_path;
    EFI_LOADED_IMAGE_PROTOCOL protocol;
    bool started = false;
    std::jmp_buf* exit = nullptr;  // Set while the entry runs.
    EFI_STATUS status = EFI_SUCCESS;
    MutableBytes exit_data;
  };

  EFI_STATUS LoadImage(bool boot_policy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path, const void* source,
                       size_t size, EFI_HANDLE* handle);
  EFI_STATUS StartImage(EFI_HANDLE handle, size_t* exit_data_size, char16_t** exit_data);
  EFI_STATUS Exit(EFI_HANDLE handle, EFI_STATUS status, size_t exit_data_size, char16_t* exit_data);
  EFI_STATUS UnloadImage(EFI_HANDLE handle);
  EFI_STATUS ExitBootServices(EFI_HANDLE handle, size_t map_key);

  Result<Program> FindProgram(const DevicePath& path, const void* source, size_t size) const;
  EFI_HANDLE Create(Program program, EFI_HANDLE parent, const DevicePath& path);
  void RunEntry(EFI_HANDLE handle, Image& image);
  void Remove(EFI_HANDLE handle);
  Image* Find(EFI_HANDLE handle);

  Processor& processor_;
  HandleDatabase& handles_;
  EFI_SYSTEM_TABLE* system_table_ = nullptr;
  std::map<EFI_GUID, Program> by_file_;
  std::map<ByteVector, Program> by_content_;
  std::map<ByteVector, Program> by_path_;
  std::map<EFI_HANDLE, Image> images_;
  std::vector<Start> started_;
};

}  // namespace vantrel::sim
