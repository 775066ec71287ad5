/*
 * Serves the file system and file protocols from a FileTree. OpenVolume and OpenFile::Open both
 * end in FileSystem::Open, which puts an OpenFile in open_files_ and hands out the protocol inside
 * it. That list owns the object until Close, Delete or CloseAll removes it. The position and the
 * right to write belong to the OpenFile, while content, name and attributes belong to the node, so
 * that all who have the same file open see each other's changes.
 */
#include "tests/simulator/file_system.h"

#include <algorithm>
#include <utility>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/result.h"
#include "tests/simulator/real_time_clock.h"

namespace vantrel::sim {
namespace {

constexpr uint64_t kReadWrite = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;

template <typename Record>
EFI_STATUS CopyOutRecord(Record record, TextView name, size_t* size, void* buffer) {
  // The size covers the name and its terminator: a name of 2 characters adds 6 bytes.
  record.Size = sizeof(record) + (name.size() + 1) * sizeof(char16_t);
  return CopyOut(ByteWriter().Write(record).TerminatedText(name).bytes(), size, buffer);
}

EFI_STATUS CopyOutInfo(const FileNode& node, TextView name, size_t* size, void* buffer) {
  // A node keeps a single time, which stands for all three dates.
  const EFI_FILE_INFO info{.FileSize = node.data.size(),
                           .PhysicalSize = AlignUp(node.data.size(), FileTree::kClusterSize),
                           .CreateTime = node.time,
                           .LastAccessTime = node.time,
                           .ModificationTime = node.time,
                           .Attribute = node.attributes};
  return CopyOutRecord(info, name, size, buffer);
}

}  // namespace

// Closing destroys it, so ASan reports any later use.
class FileSystem::OpenFile {
 public:
  // The node must already belong to a shared_ptr, or shared_from_this throws. Sharing it keeps the
  // content alive for this handle when another one deletes the file.
  OpenFile(FileSystem& system, FileNode& node, bool writable)
      : system_(system), tree_(system.tree_), node_(node.shared_from_this()), writable_(writable) {
    protocol_.Revision = EFI_FILE_PROTOCOL::kRevision;
    Serve<&OpenFile::Open>(this, protocol_.Open, "opening a file", TPL_CALLBACK);
    Serve<&OpenFile::Close>(this, protocol_.Close, "closing a file", TPL_CALLBACK);
    Serve<&OpenFile::Delete>(this, protocol_.Delete, "deleting a file", TPL_CALLBACK);
    Serve<&OpenFile::Read>(this, protocol_.Read, "reading a file", TPL_CALLBACK);
    Serve<&OpenFile::Write>(this, protocol_.Write, "writing a file", TPL_CALLBACK);
    Serve<&OpenFile::GetPosition>(this, protocol_.GetPosition, "GetPosition", TPL_CALLBACK);
    Serve<&OpenFile::SetPosition>(this, protocol_.SetPosition, "SetPosition", TPL_CALLBACK);
    Serve<&OpenFile::GetInfo>(this, protocol_.GetInfo, "GetInfo", TPL_CALLBACK);
    Serve<&OpenFile::SetInfo>(this, protocol_.SetInfo, "SetInfo", TPL_CALLBACK);
    Serve<&OpenFile::Flush>(this, protocol_.Flush, "flushing a file", TPL_CALLBACK);
  }

  EFI_FILE_PROTOCOL* protocol() { return &protocol_; }

 private:
  EFI_STATUS Open(EFI_FILE_PROTOCOL** file, const char16_t* name, uint64_t mode, uint64_t attributes) {
    const bool create = mode == (kReadWrite | EFI_FILE_MODE_CREATE);
    const bool writable = create || mode == kReadWrite;
    // Just three modes pass: read, read and write, or these two with create. Writing alone is
    // refused.
    if (!file || !name || (!writable && mode != EFI_FILE_MODE_READ)) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(system_.CheckPresent());
    // Tested before the path is looked up, so opening a missing file for writing on a read-only
    // volume gives this status and not EFI_NOT_FOUND.
    if (writable && tree_.read_only) return EFI_WRITE_PROTECTED;
    auto place = tree_.Resolve(*node_, name);
    if (!place) return place.status();
    // Only the last name can be missing here, since Resolve fails if an earlier one is. The
    // directory and the name to create are then filled in.
    if (!place->node) {
      if (!create) return EFI_NOT_FOUND;
      if (tree_.makes_no_files) return EFI_UNSUPPORTED;
      if (!(attributes & EFI_FILE_DIRECTORY)) attributes |= EFI_FILE_ARCHIVE;
      const auto made = std::make_shared<FileNode>(place->name, attributes, system_.clock_.Now());
      return system_.Open(place->directory->Adopt(made), writable, file);
    }
    // Create mode also gets here when the name exists. The file is then opened with its content
    // kept, and the `attributes` argument is ignored.
    if (writable && (place->node->attributes & EFI_FILE_READ_ONLY)) return EFI_ACCESS_DENIED;
    return system_.Open(*place->node, writable, file);
  }

  EFI_STATUS Close() {
    // This destroys the object itself, so no member may be used afterwards.
    system_.open_files_.remove_if([this](const auto& file) { return file.get() == this; });
    return EFI_SUCCESS;
  }

  EFI_STATUS Delete() {
    // Kept in a local because Close destroys this object. The handle is closed even when the root,
    // a directory with entries or a file opened for reading is refused, and the refusal is a
    // warning, which EFI_ERROR does not count as an error.
    const bool deletable = !EFI_ERROR(CheckWritable()) && node_->parent && node_->children.empty();
    if (deletable) node_->Detach();
    IgnoreStatus(Close(), "closing a file does not fail");
    return deletable ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
  }

  EFI_STATUS Read(size_t* size, void* buffer) {
    RETURN_IF_ERROR(system_.CheckPresent());
    if (node_->IsDirectory()) return ReadEntry(size, buffer);
    // From here on a failure reports 0 bytes.
    const size_t wanted = std::exchange(*size, 0);
    // A position right at the end passes and reads 0 bytes with success; only one beyond it fails.
    // Reads of a directory do not count for the fault.
    if (tree_.read_fault.Strikes() || position_ > node_->data.size()) return EFI_DEVICE_ERROR;
    *size = CopyBytes(MutableBytesAt(buffer, wanted), Bytes(node_->data).subspan(position_));
    position_ += *size;
    return EFI_SUCCESS;
  }

  // Every directory but the root begins with "." and "..".
  EFI_STATUS ReadEntry(size_t* size, void* buffer) {
    const size_t dots = node_->parent ? 2 : 0;
    // Not a test for equality, since entries may have been deleted since the last read.
    if (position_ >= dots + node_->children.size()) {
      *size = 0;
      return EFI_SUCCESS;
    }
    const FileNode& entry = position_ < dots ? *node_ : *node_->children[position_ - dots];
    // Position 0 gives "." and 1 gives "..", both with this directory's own data. If the copy
    // fails, the position stays, so the caller can ask for the same entry again.
    RETURN_IF_ERROR(CopyOutInfo(entry, position_ < dots ? Text(position_ + 1, u'.') : entry.name, size, buffer));
    ++position_;
    return EFI_SUCCESS;
  }

  EFI_STATUS Write(size_t* size, const void* buffer) {
    const Bytes data = BytesAt(buffer, std::exchange(*size, 0));
    if (node_->IsDirectory()) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(CheckWritable());
    if (tree_.write_fault.Strikes()) return EFI_DEVICE_ERROR;
    // SetPosition takes any position for a file, so the range is checked before the sum below is
    // formed.
    if (!Fits(position_, data.size(), tree_.capacity)) return EFI_VOLUME_FULL;
    // Writing inside a file does not shorten it, and a gap is filled with zeros: in a file of 10
    // bytes, 3 bytes at position 4 leave 10, while 4 bytes at position 12 make it 16.
    RETURN_IF_ERROR(tree_.Resize(*node_, std::max(node_->data.size(), position_ + data.size())));
    *size = CopyBytes(MutableBytes(node_->data).subspan(position_), data);
    position_ += *size;
    node_->time = system_.clock_.Now();
    return EFI_SUCCESS;
  }

  EFI_STATUS GetPosition(uint64_t* position) {
    if (node_->IsDirectory()) return EFI_UNSUPPORTED;
    *position = position_;
    return EFI_SUCCESS;
  }

  EFI_STATUS SetPosition(uint64_t position) {
    // Position 0 starts the listing of a directory again.
    if (node_->IsDirectory() && position != 0) return EFI_UNSUPPORTED;
    position_ = position == EFI_FILE_PROTOCOL::kEndOfFile ? node_->data.size() : position;
    return EFI_SUCCESS;
  }

  EFI_STATUS GetInfo(const EFI_GUID* type, size_t* size, void* buffer) {
    RETURN_IF_ERROR(system_.CheckPresent());
    if (*type == EFI_FILE_INFO::kGuid) return CopyOutInfo(*node_, node_->name, size, buffer);
    if (*type != EFI_FILE_SYSTEM_INFO::kGuid) return EFI_UNSUPPORTED;
    const EFI_FILE_SYSTEM_INFO info{.ReadOnly = tree_.read_only,
                                    .VolumeSize = tree_.capacity,
                                    .FreeSpace = tree_.FreeSpace(),
                                    .BlockSize = FileTree::kClusterSize};
    return CopyOutRecord(info, tree_.label, size, buffer);
  }

  // Sets a file's size, attributes and name.
  EFI_STATUS SetInfo(const EFI_GUID* type, size_t size, const void* buffer) {
    if (*type != EFI_FILE_INFO::kGuid || node_->IsDirectory()) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(CheckWritable());
    ByteReader in(BytesAt(buffer, size));
    const auto info = in.Read<EFI_FILE_INFO>();
    const Text name = in.TerminatedText();
    if (!in.Ok() || info.Size > size) return EFI_BAD_BUFFER_SIZE;
    // Directories, and so the root, were refused above. A file without a parent was deleted
    // through another handle.
    if (!node_->parent) return EFI_DEVICE_ERROR;
    // Relative to the file's directory: "b.txt" renames it in place, while "\dir\b.txt" also moves
    // it.
    const auto place = tree_.Resolve(*node_->parent, name);
    if (!place) return place.status();
    // Finding the file itself is fine: the name is unchanged or differs only in case. An empty
    // name resolves to the directory and is refused here.
    if ((place->node && place->node != node_.get()) || (info.Attribute & EFI_FILE_DIRECTORY)) return EFI_ACCESS_DENIED;
    // The last step that can fail, so a refused call leaves the name and attributes as they were.
    RETURN_IF_ERROR(tree_.Resize(*node_, info.FileSize));
    node_->attributes = info.Attribute;
    node_->name = place->name;
    if (!place->node) place->directory->Adopt(node_);
    return EFI_SUCCESS;
  }

  EFI_STATUS Flush() {
    RETURN_IF_ERROR(CheckWritable());
    return tree_.flush_fault.Strikes() ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  }

  // Goes by how the file was opened and not by the node's present attributes, so a handle can
  // still write after SetInfo has made the file read-only.
  EFI_STATUS CheckWritable() const {
    RETURN_IF_ERROR(system_.CheckPresent());
    if (tree_.read_only) return EFI_WRITE_PROTECTED;
    return writable_ ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  }

  FileSystem& system_;
  FileTree& tree_;
  std::shared_ptr<FileNode> node_;
  bool writable_;
  uint64_t position_ = 0;  // In a directory, the number of the next entry.
  Interface<EFI_FILE_PROTOCOL, OpenFile> protocol_{this};
};

FileSystem::FileSystem(FileTree& tree, const RealTimeClock& clock) : tree_(tree), clock_(clock) {
  protocol_.Revision = EFI_FILE_PROTOCOL::kRevision;
  Serve<&FileSystem::OpenVolume>(this, protocol_.OpenVolume, "OpenVolume", TPL_CALLBACK);
}

// Opened as writable even on a read-only volume, where CheckWritable and Open still refuse
// changes.
EFI_STATUS FileSystem::OpenVolume(EFI_FILE_PROTOCOL** root) { return Open(tree_.root(), true, root); }

EFI_STATUS FileSystem::Open(FileNode& node, bool writable, EFI_FILE_PROTOCOL** file) {
  RETURN_IF_ERROR(CheckPresent());
  *file = open_files_.emplace_back(std::make_shared<OpenFile>(*this, node, writable))->protocol();
  return EFI_SUCCESS;
}

}  // namespace vantrel::sim
