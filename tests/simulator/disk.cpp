/*
 * Presents a drive and its partition as two block devices, with the file system on the partition's
 * handle. The constructor settles paths and media once, while handles come and go with PowerOn,
 * Plug and Unplug. A null handle means that the device is absent, and both Plug and ReadBlocks go
 * by it. The file tree is a member of its own, so files outlast the handles.
 */
#include "tests/simulator/disk.h"

#include <cstring>

#include "platform/byte_writer.h"
#include "tests/simulator/handle_database.h"

namespace vantrel::sim {
namespace {

constexpr uint32_t kBlockSize = 512;
constexpr uint64_t kPartitionStart = 2048;
constexpr uint32_t kBlockIoRevision = 0x00010000;
constexpr uint32_t kPciRootId = 0x0A0341D0;  // PNP0A03
constexpr uint8_t kUsbController = 0x14;
constexpr uint8_t kSataController = 0x17;
constexpr uint16_t kNoPortMultiplier = 0xFFFF;
constexpr EFI_GUID kFirstPartitionId = MakeGuid("5D15C000-7A41-4C6B-9E02-83F1B6A4D790");
constexpr uint8_t kGuidPartitionTable = 2;
constexpr uint8_t kGuidSignature = 2;

// Leads from the PCI root through the bus's controller to the port: a USB disk on port 3 is the
// root, device 0x14, then USB port 3.
DevicePath DrivePath(Bus bus, uint8_t port) {
  DevicePath path;
  path.Append(DeviceNodeKind::kAcpi, ByteWriter().U32(kPciRootId).U32(0).bytes());
  path.Append(DeviceNodeKind::kPci, ByteWriter().U8(0).U8(bus == Bus::kUsb ? kUsbController : kSataController).bytes());
  if (bus == Bus::kUsb) return path.Append(DeviceNodeKind::kUsb, ByteWriter().U8(port).U8(0).bytes());
  return path.Append(DeviceNodeKind::kSata, ByteWriter().U16(port).U16(kNoPortMultiplier).U16(0).bytes());
}

ByteVector PartitionNode(Bus bus, uint8_t port, uint64_t blocks) {
  EFI_GUID id = kFirstPartitionId;
  // Gives each pair of bus and port a partition ID of its own. SATA is 1, so its port 2 adds 0x102
  // and the ID starts with 5D15C102.
  id.Data1 += static_cast<uint32_t>(bus) << 8 | port;
  return ByteWriter()
      .U32(1)
      .U64(kPartitionStart)
      .U64(blocks)
      .Guid(id)
      .U8(kGuidPartitionTable)
      .U8(kGuidSignature)
      .Take();
}

}  // namespace

Disk::Disk(Bus bus, uint8_t port, HandleDatabase& handles, const RealTimeClock& clock)
    : handles_(handles), file_system_(files_, clock) {
  // The partition's path is the drive's with one more node, so the drive's must be complete before
  // the next line extends it.
  drive_.path = partition_.path = DrivePath(bus, port);
  partition_.path.Append(DeviceNodeKind::kHardDrive, PartitionNode(bus, port, files_.capacity / kBlockSize));
  drive_.media = {.RemovableMedia = bus == Bus::kUsb, .MediaPresent = true, .BlockSize = kBlockSize};
  partition_.media = drive_.media;
  partition_.media.LogicalPartition = true;
}

void Disk::PowerOn() {
  file_system_.CloseAll();
  // Plug does nothing while the drive has a handle, so the old ones must be forgotten before the
  // disk can be published again. A disk that was unplugged stays away.
  drive_.handle = partition_.handle = nullptr;
  if (plugged_) Plug();
}

void Disk::Plug() {
  const HostScope host;
  if (drive_.handle) return;
  plugged_ = true;
  file_system_.set_present(true);
  // The drive is larger by the blocks before the partition. Files of 1 MiB make 2048 blocks, so
  // the drive's last block is 4095 and the partition's 2047.
  drive_.Install(handles_, kPartitionStart + files_.capacity / kBlockSize);
  partition_.Install(handles_, files_.capacity / kBlockSize);
  // Needs the handle that the line before has just created.
  handles_.Install(partition_.handle, file_system_.protocol());
}

void Disk::Unplug() {
  plugged_ = false;
  file_system_.set_present(false);
  for (Device* device : {&drive_, &partition_}) {
    handles_.RemoveHandle(device->handle);
    // A caller may still hold the block interface; its reads now get EFI_NO_MEDIA.
    device->handle = nullptr;
  }
}

void Disk::Device::Install(HandleDatabase& handles, uint64_t blocks) {
  media.LastBlock = blocks - 1;
  block_io.Revision = kBlockIoRevision;
  block_io.Media = &media;
  Serve<&Device::Reset>(this, block_io.Reset, "resetting a disk", TPL_CALLBACK);
  Serve<&Device::ReadBlocks>(this, block_io.ReadBlocks, "ReadBlocks", TPL_CALLBACK);
  Serve<&Device::WriteBlocks>(this, block_io.WriteBlocks, "WriteBlocks", TPL_CALLBACK);
  Serve<&Device::FlushBlocks>(this, block_io.FlushBlocks, "FlushBlocks", TPL_CALLBACK);
  // The null handle makes InstallPath create a new one, and block I/O then joins the path on it.
  handle = handles.Install(handles.InstallPath(nullptr, path), &block_io);
}

EFI_STATUS Disk::Device::ReadBlocks(uint32_t media_id, uint64_t block, size_t size, void* buffer) {
  if (!handle) return EFI_NO_MEDIA;
  if (media_id != media.MediaId) return EFI_MEDIA_CHANGED;
  if (size % kBlockSize != 0) return EFI_BAD_BUFFER_SIZE;
  // Counted in blocks: with a last block of 2047, reading 1024 bytes at block 2046 just fits, and
  // at 2047 it does not.
  if (!buffer || !Fits(block, size / kBlockSize, media.LastBlock + 1)) return EFI_INVALID_PARAMETER;
  std::memset(buffer, 0, size);
  return EFI_SUCCESS;
}

EFI_STATUS Disk::Device::WriteBlocks(uint32_t, uint64_t, size_t, const void*) { return EFI_WRITE_PROTECTED; }

}  // namespace vantrel::sim
