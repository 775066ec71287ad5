#pragma once

#include "platform/device_path.h"
#include "platform/uefi/block_io.h"
#include "tests/simulator/file_system.h"

namespace vantrel::sim {

class HandleDatabase;

enum class Bus { kUsb, kSata };

// A drive with one partition. The drive's handle has block I/O; the partition's has that and the file system.
// The blocks are not where the files are kept: they read as zeros and cannot be written.
class Disk {
 public:
  Disk(Bus bus, uint8_t port, HandleDatabase& handles, const RealTimeClock& clock);

  void PowerOn();

  void Plug();
  void Unplug();

  FileTree& files() { return files_; }
  size_t OpenFiles() const { return file_system_.OpenFiles(); }

  const DevicePath& drive_path() const { return drive_.path; }
  const DevicePath& partition_path() const { return partition_.path; }
  DevicePath PathOf(TextView file) const { return DevicePath(partition_.path).AppendFile(file); }
  // These change with each power-on and each Plug.
  EFI_HANDLE drive_handle() const { return drive_.handle; }
  EFI_HANDLE partition_handle() const { return partition_.handle; }

 private:
  struct Device {
    void Install(HandleDatabase& handles, uint64_t blocks);
    EFI_STATUS Reset(bool extended) { return EFI_SUCCESS; }
    EFI_STATUS ReadBlocks(uint32_t media_id, uint64_t block, size_t size, void* buffer);
    EFI_STATUS WriteBlocks(uint32_t media_id, uint64_t block, size_t size, const void* buffer);
    EFI_STATUS FlushBlocks() { return EFI_SUCCESS; }

    DevicePath path;
    EFI_HANDLE handle = nullptr;
    EFI_BLOCK_IO_MEDIA media{};
    Interface<EFI_BLOCK_IO_PROTOCOL, Device> block_io{this};
  };

  HandleDatabase& handles_;
  FileTree files_;
  FileSystem file_system_;
  Device drive_;
  Device partition_;
  bool plugged_ = true;
};

}  // namespace vantrel::sim
