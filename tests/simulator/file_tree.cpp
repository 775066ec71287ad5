/*
 * Keeps a volume in memory as a tree of nodes. A directory owns its children, and they point back
 * to it with a plain pointer; Adopt and Detach keep the two sides in step. Tests reach nodes by
 * paths with either slash, while firmware paths go through Resolve, which checks names and knows
 * "." and "..". Used space is not stored but added up from the tree whenever it is needed.
 */
#include "tests/simulator/file_tree.h"

#include <algorithm>
#include <utility>

namespace vantrel::sim {
namespace {

constexpr size_t kLongestName = 255;
constexpr TextView kFirmwareSeparator = u"\\";
constexpr TextView kTestSeparators = u"\\/";

std::vector<TextView> Split(TextView path, TextView separators) {
  std::vector<TextView> names;
  while (!path.empty()) {
    const size_t length = std::min(path.find_first_of(separators), path.size());
    if (length != 0) names.push_back(path.substr(0, length));
    // Drops at least the separator, so the loop ends and empty names vanish: "\a\\b" gives "a" and
    // "b".
    path.remove_prefix(std::max<size_t>(length, 1));
  }
  return names;
}

bool IsLegalName(TextView name) {
  return name.size() <= kLongestName && name.find_first_of(u"\"*/:<>?|") == TextView::npos &&
         std::ranges::all_of(name, [](char16_t character) { return character >= u' '; });
}

// An empty file or directory takes no space of its own, and a single byte takes a whole cluster.
uint64_t SpaceOf(const FileNode& node) {
  uint64_t space = AlignUp(node.data.size(), FileTree::kClusterSize);
  for (const auto& child : node.children) space += SpaceOf(*child);
  return space;
}

}  // namespace

FileNode* FileNode::Child(TextView child_name) const {
  for (const auto& child : children) {
    if (EqualsIgnoringCase(child->name, child_name)) return child.get();
  }
  return nullptr;
}

FileNode& FileNode::Adopt(std::shared_ptr<FileNode> child) {
  child->Detach();
  child->parent = this;
  return *children.emplace_back(std::move(child));
}

void FileNode::Detach() {
  // Without a parent this does nothing. The caller must hold a shared_ptr of its own, or the node
  // is destroyed once it leaves the directory.
  if (FileNode* directory = std::exchange(parent, nullptr)) std::erase(directory->children, shared_from_this());
}

FileTree::FileTree() : root_(std::make_shared<FileNode>(u"", EFI_FILE_DIRECTORY, EFI_TIME{})) {}

void FileTree::Put(TextView path, Bytes content) {
  // This makes a node for the last name too, which the next lines turn into a file. Missing
  // directories on the way are created.
  FileNode& file = MakeDirectory(path);
  file.attributes = EFI_FILE_ARCHIVE;
  file.data = ToVector(content);
}

FileNode& FileTree::MakeDirectory(TextView path) {
  constexpr EFI_TIME kMade{.Year = 2024, .Month = 1, .Day = 2, .Hour = 3, .Minute = 4, .Second = 6};
  FileNode* node = root_.get();
  for (const TextView name : Split(path, kTestSeparators)) {
    FileNode* child = node->Child(name);
    node = child ? child : &node->Adopt(std::make_shared<FileNode>(name, EFI_FILE_DIRECTORY, kMade));
  }
  return *node;
}

std::optional<ByteVector> FileTree::Get(TextView path) const {
  const FileNode* file = Find(path);
  return file && !file->IsDirectory() ? std::optional(file->data) : std::nullopt;
}

std::vector<Text> FileTree::List(TextView path) const {
  std::vector<Text> names;
  if (const FileNode* directory = Find(path)) {
    for (const auto& child : directory->children) names.push_back(child->name);
  }
  return names;
}

Result<FileTree::Place> FileTree::Resolve(FileNode& from, TextView path) const {
  Place place{.node = path.starts_with(kFirmwareSeparator) ? root_.get() : &from};
  for (const TextView name : Split(path, kFirmwareSeparator)) {
    if (!IsLegalName(name)) return EFI_INVALID_PARAMETER;
    // A missing name is an error only if another follows it. At the end of the path it leaves
    // `node` null, with the directory and name at which a file can be created.
    if (!place.node) return EFI_NOT_FOUND;
    if (name == u".") continue;
    if (name == u"..") {
      if (!place.node->parent) return EFI_NOT_FOUND;
      place = {.node = place.node->parent};
      continue;
    }
    if (!place.node->IsDirectory()) return EFI_NOT_FOUND;
    place = {place.node, Text(name), place.node->Child(name)};
  }
  return place;
}

// Put does not check the capacity, so more may be in use than there is; the difference must not
// wrap.
uint64_t FileTree::FreeSpace() const { return capacity - std::min(capacity, SpaceOf(*root_)); }

EFI_STATUS FileTree::Resize(FileNode& file, uint64_t size) const {
  // The file may use its own clusters again, plus the whole free ones: with 2.5 free and 1 in use,
  // it can grow to 3.
  const uint64_t room = FreeSpace() / kClusterSize * kClusterSize + SpaceOf(file);
  if (size > room) return EFI_VOLUME_FULL;
  file.data.resize(size);
  return EFI_SUCCESS;
}

FileNode* FileTree::Find(TextView path) const {
  FileNode* node = root_.get();
  // Once a name is missing, null is carried to the end. An empty path gives the root.
  for (const TextView name : Split(path, kTestSeparators)) node = node ? node->Child(name) : nullptr;
  return node;
}

}  // namespace vantrel::sim
