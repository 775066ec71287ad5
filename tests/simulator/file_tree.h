#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/bytes.h"
#include "platform/result.h"
#include "platform/text.h"
#include "platform/uefi/file_system.h"
#include "tests/simulator/fault.h"

namespace vantrel::sim {

// A file or a directory. An open file keeps its node after it is deleted.
struct FileNode : std::enable_shared_from_this<FileNode> {
  FileNode(TextView node_name, uint64_t node_attributes, const EFI_TIME& made)
      : name(node_name), attributes(node_attributes), time(made) {}

  bool IsDirectory() const { return attributes & EFI_FILE_DIRECTORY; }
  FileNode* Child(TextView child_name) const;
  FileNode& Adopt(std::shared_ptr<FileNode> child);
  void Detach();

  Text name;
  uint64_t attributes;
  EFI_TIME time;
  ByteVector data;
  FileNode* parent = nullptr;  // Null for the root and for a deleted file.
  std::vector<std::shared_ptr<FileNode>> children;
};

// The files of one volume, by FAT's rules: names ignore case, and room is taken in clusters.
class FileTree {
 public:
  static constexpr uint32_t kClusterSize = 512;

  // Where a path leads: the directory that holds its last name, and the node if there is one.
  struct Place {
    FileNode* directory;
    Text name;
    FileNode* node;
  };

  FileTree();

  // The test's own access; paths are from the root, with either kind of slash. Put makes missing directories.
  void Put(TextView path, Bytes content);
  void Put(TextView path, std::string_view content) { Put(path, ElementBytes(content)); }
  FileNode& MakeDirectory(TextView path);
  std::optional<ByteVector> Get(TextView path) const;
  // The names in a directory, in the order in which they were made.
  std::vector<Text> List(TextView path = u"") const;

  // Follows a path as the file protocol does.
  Result<Place> Resolve(FileNode& from, TextView path) const;
  uint64_t FreeSpace() const;
  // Grows or shrinks a file; EFI_VOLUME_FULL changes nothing.
  EFI_STATUS Resize(FileNode& file, uint64_t size) const;
  FileNode& root() const { return *root_; }

  Text label = u"VANTREL";
  uint64_t capacity = 256 * kMiB;
  bool read_only = false;
  // As a file system that the firmware can read but has no way to write: making a file returns EFI_UNSUPPORTED.
  bool makes_no_files = false;
  // Of Write and of Read on a file: nothing is transferred, and the call returns EFI_DEVICE_ERROR.
  Fault write_fault;
  Fault read_fault;
  Fault flush_fault;

 private:
  FileNode* Find(TextView path) const;

  std::shared_ptr<FileNode> root_;
};

}  // namespace vantrel::sim
