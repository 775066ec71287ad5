#include "tests/simulator/image_loader.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/file_system.h"
#include "tests/simulator/handle_database.h"
#include "tests/simulator/processor.h"

namespace vantrel::sim {
namespace {

constexpr uint32_t kLoadedImageRevision = 0x1000;
constexpr EFI_GUID kLoadedImagePathGuid = MakeGuid("BC62157E-3E33-4FEC-9920-2D3B36D750DF");

std::optional<EFI_GUID> FirmwareFileOf(const DevicePath& path) {
  const auto node = path.Find(DeviceNodeKind::kFirmwareFile);
  return node ? std::optional(ByteReader(node->data()).Guid()) : std::nullopt;
}

Result<ByteVector> ReadFromVolume(const DevicePath& path, const EFI_GUID& file) {
  const auto device = LocateDevicePath(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, path);
  if (!device) return EFI_NOT_FOUND;
  const auto code = ReadSection(*HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(device->handle), file, EFI_SECTION_PE32);
  if (!code) return code.status();
  return ToVector(*code);
}

// Goes through the protocol, so that a test's own file system serves as well as a Disk.
Result<ByteVector> ReadFromDisk(const DevicePath& path) {
  const auto device = LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, path);
  if (!device || device->remaining.empty()) return EFI_NOT_FOUND;
  Text name;
  for (const DeviceNode& node : device->remaining.Nodes()) {
    if (node.kind != DeviceNodeKind::kFilePath) return EFI_NOT_FOUND;
    name += u'\\' + ByteReader(node.data()).FixedText(node.data().size() / sizeof(char16_t));
  }
  auto* file_system = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device->handle);
  EFI_FILE_PROTOCOL* root = nullptr;
  EFI_FILE_PROTOCOL* file = nullptr;
  RETURN_IF_ERROR(file_system->OpenVolume(file_system, &root));
  EFI_STATUS status = root->Open(root, &file, name.c_str(), EFI_FILE_MODE_READ, 0);
  IgnoreStatus(root->Close(root), "the open's status is the one that counts");
  RETURN_IF_ERROR(status);
  ByteVector content;
  ByteVector piece(4 * kKiB);
  for (size_t size = piece.size(); size != 0;) {
    size = piece.size();
    if (status = file->Read(file, &size, piece.data()); EFI_ERROR(status)) break;
    content.insert(content.end(), piece.data(), piece.data() + size);
  }
  IgnoreStatus(file->Close(file), "the file has been read by now");
  RETURN_IF_ERROR(status);
  return content;
}

}  // namespace

EFI_HANDLE ImageLoader::PowerOn(EFI_SYSTEM_TABLE& table) {
  system_table_ = &table;
  images_.clear();
  started_.clear();
  EFI_BOOT_SERVICES& services = *table.BootServices;
  ServeTable<&ImageLoader::LoadImage>(this, services.LoadImage, "LoadImage", TPL_APPLICATION);
  ServeTable<&ImageLoader::StartImage>(this, services.StartImage, "StartImage", TPL_APPLICATION);
  ServeTable<&ImageLoader::Exit>(this, services.Exit, "Exit", TPL_CALLBACK);
  ServeTable<&ImageLoader::UnloadImage>(this, services.UnloadImage, "UnloadImage", TPL_CALLBACK);
  ServeTable<&ImageLoader::ExitBootServices>(this, services.ExitBootServices, "ExitBootServices", TPL_APPLICATION);
  return Create({nullptr, ImageKind::kApplication}, nullptr, DevicePath());
}

void ImageLoader::RegisterFile(const EFI_GUID& file, ImageEntry entry, ImageKind kind) {
  by_file_[file] = {std::move(entry), kind};
}

void ImageLoader::RegisterContent(Bytes content, ImageEntry entry, ImageKind kind) {
  by_content_[ToVector(content)] = {std::move(entry), kind};
}

void ImageLoader::RegisterPath(const DevicePath& path, ImageEntry entry, ImageKind kind) {
  by_path_[ToVector(path.bytes())] = {std::move(entry), kind};
}

ImageEntry ImageLoader::OperatingSystem() {
  return [this](EFI_HANDLE handle, EFI_SYSTEM_TABLE*) { return ExitBootServices(handle, 0); };
}

bool ImageLoader::AnyResident() const {
  return std::ranges::any_of(images_, [](const auto& entry) { return entry.second.started; });
}

EFI_STATUS ImageLoader::LoadImage(bool, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path, const void* source,
                                  size_t size, EFI_HANDLE* handle) {
  if (!handle || !parent) return EFI_INVALID_PARAMETER;
  if (!path && !source) return EFI_NOT_FOUND;
  const auto whole_path = path ? DevicePath::FromFirmware(path) : DevicePath();
  if (!whole_path) return EFI_INVALID_PARAMETER;
  const auto program = FindProgram(*whole_path, source, size);
  if (!program) return program.status();
  *handle = Create(*program, parent, *whole_path);
  return EFI_SUCCESS;
}

EFI_STATUS ImageLoader::StartImage(EFI_HANDLE handle, size_t* exit_data_size, char16_t** exit_data) {
  Image* image = Find(handle);
  if (!image || image->started || !image->program.entry) return EFI_INVALID_PARAMETER;
  image->started = true;
  started_.push_back({image->path, ToVector(BytesAt(image->protocol.LoadOptions, image->protocol.LoadOptionsSize))});
  RunEntry(handle, *image);
  CheckPriority("the return from an image", TPL_APPLICATION);

  if (exit_data_size && exit_data) {
    *exit_data_size = image->exit_data.size();
    *exit_data = reinterpret_cast<char16_t*>(image->exit_data.data());
  } else {
    Heap::Get().Free(BlockKind::kPool, image->exit_data.data());
  }
  const EFI_STATUS status = image->status;
  if (EFI_ERROR(status) || image->program.kind == ImageKind::kApplication) Remove(handle);
  return status;
}

EFI_STATUS ImageLoader::Exit(EFI_HANDLE handle, EFI_STATUS status, size_t exit_data_size, char16_t* exit_data) {
  Image* image = Find(handle);
  if (!image || !image->exit) return image && !image->started ? UnloadImage(handle) : EFI_INVALID_PARAMETER;
  image->status = status;
  if (exit_data) image->exit_data = MutableBytesAt(PoolCopy(BytesAt(exit_data, exit_data_size)), exit_data_size);
  std::longjmp(*image->exit, 1);
}

EFI_STATUS ImageLoader::UnloadImage(EFI_HANDLE handle) {
  const Image* image = Find(handle);
  if (!image || !image->program.entry) return EFI_INVALID_PARAMETER;
  if (image->started) {
    if (!image->protocol.Unload) return EFI_UNSUPPORTED;
    const FirmwareScope firmware;
    RETURN_IF_ERROR(image->protocol.Unload(handle));
  }
  Remove(handle);
  return EFI_SUCCESS;
}

EFI_STATUS ImageLoader::ExitBootServices(EFI_HANDLE, size_t) { processor_.End(RunState::kBooted); }

Result<ImageLoader::Program> ImageLoader::FindProgram(const DevicePath& path, const void* source, size_t size) const {
  if (const auto found = by_path_.find(ToVector(path.bytes())); found != by_path_.end()) return found->second;
  const auto file = FirmwareFileOf(path);
  Result<ByteVector> content = ToVector(BytesAt(source, source ? size : 0));
  if (!source) content = file ? ReadFromVolume(path, *file) : ReadFromDisk(path);
  if (!content) return content.status();
  if (file && by_file_.contains(*file)) return by_file_.at(*file);
  if (by_content_.contains(*content)) return by_content_.at(*content);
  return EFI_UNSUPPORTED;
}

EFI_HANDLE ImageLoader::Create(Program program, EFI_HANDLE parent, const DevicePath& path) {
  EFI_HANDLE handle = handles_.Install(nullptr, kLoadedImagePathGuid, nullptr);
  Image& image = images_[handle] = {.program = std::move(program), .path = path, .file_path = path};
  const bool driver = image.program.kind == ImageKind::kDriver;
  image.protocol = {.Revision = kLoadedImageRevision,
                    .ParentHandle = parent,
                    .SystemTable = system_table_,
                    .ImageCodeType = driver ? EfiBootServicesCode : EfiLoaderCode,
                    .ImageDataType = driver ? EfiBootServicesData : EfiLoaderData};
  if (const auto device = LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path)) {
    image.protocol.DeviceHandle = device->handle;
    image.file_path = device->remaining;
  }
  image.protocol.FilePath = image.file_path.get();
  IgnoreStatus(BootServices().ReinstallProtocolInterface(handle, &kLoadedImagePathGuid, nullptr, image.path.get()),
               "a path that cannot be replaced keeps the one the image was loaded with");
  return handles_.Install(handle, &image.protocol);
}

void ImageLoader::RunEntry(EFI_HANDLE handle, Image& image) {
  const FirmwareScope firmware;
  std::jmp_buf exit;
  image.exit = &exit;
  if (setjmp(exit) == 0) image.status = image.program.entry(handle, system_table_);
  image.exit = nullptr;
}

// Whatever else the image put on its handle stays, as on real firmware.
void ImageLoader::Remove(EFI_HANDLE handle) {
  Image& image = images_.at(handle);
  IgnoreStatus(BootServices().UninstallProtocolInterface(handle, &EFI_LOADED_IMAGE_PROTOCOL::kGuid, &image.protocol),
               "the image is gone whether or not its protocols could be removed");
  IgnoreStatus(BootServices().UninstallProtocolInterface(handle, &kLoadedImagePathGuid, image.path.get()),
               "the image is gone whether or not its protocols could be removed");
  images_.erase(handle);
}

ImageLoader::Image* ImageLoader::Find(EFI_HANDLE handle) {
  const auto found = images_.find(handle);
  return found != images_.end() ? &found->second : nullptr;
}

}  // namespace vantrel::sim
