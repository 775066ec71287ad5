// The machine's file systems, and the files on them.
#pragma once

#include <span>
#include <vector>

#include "platform/file.h"

namespace vantrel::app {

struct Drive {
  // "fs1:\"
  Text Label() const;
  // "fs1:\ [256 MB]" and "fs1:\ [USB 256 MB]"; the plain label when the size is not known.
  Text SizeLabel() const;
  Text UsbSizeLabel() const;

  EFI_HANDLE handle = nullptr;
  // Its place among all file systems.
  size_t number = 0;
  // A CD on USB is not counted.
  bool is_usb = false;
  std::optional<uint64_t> megabytes;
};

// As they are now. Each page keeps its own list.
std::vector<Drive> ListDrives();
std::vector<Drive> ListUsbDrives();

// A file, or with a backslash at the end a directory.
struct DrivePath {
  // "fs1:\dir\name"
  Text Shown() const { return drive.Label() + path.substr(1); }
  DrivePath With(TextView name) const { return {drive, path + Text(name)}; }

  Drive drive;
  Text path = u"\\";
};

// Its directories but ".", and the files that have one of the patterns in their name.
Result<std::vector<FileInfo>> ListDirectory(const DrivePath& directory, std::span<const TextView> patterns);

Result<Buffer> ReadWholeFile(const DrivePath& file, size_t limit);

enum class WriteOutcome : uint8_t { kWritten, kNotCreated, kWriteProtected, kNotWritten };

// Replaces any file of that name. A failure leaves no part of the new one, and puts the old one back if it can.
WriteOutcome WriteWholeFile(const DrivePath& file, Bytes content);

// Whether a typed name stays in its directory and suits FAT.
bool IsPlainFileName(TextView name);

}  // namespace vantrel::app
