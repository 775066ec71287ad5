#pragma once

#include <list>

#include "tests/simulator/file_tree.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class RealTimeClock;

// The file system and file protocols over a FileTree.
class FileSystem {
 public:
  FileSystem(FileTree& tree, const RealTimeClock& clock);
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  const EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* protocol() const { return &protocol_; }
  size_t OpenFiles() const { return open_files_.size(); }
  // Forgets the open files, as a loss of power does.
  void CloseAll() { open_files_.clear(); }
  // Without the medium, open files can only be closed.
  void set_present(bool present) { present_ = present; }

 private:
  class OpenFile;

  EFI_STATUS OpenVolume(EFI_FILE_PROTOCOL** root);
  EFI_STATUS Open(FileNode& node, bool writable, EFI_FILE_PROTOCOL** file);
  EFI_STATUS CheckPresent() const { return present_ ? EFI_SUCCESS : EFI_NO_MEDIA; }

  FileTree& tree_;
  const RealTimeClock& clock_;
  Interface<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL, FileSystem> protocol_{this};
  std::list<std::shared_ptr<OpenFile>> open_files_;
  bool present_ = true;
};

}  // namespace vantrel::sim
