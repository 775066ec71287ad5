#include "boot/drives/drive_list.h"

#include <algorithm>

#include "boot/names/disks.h"
#include "engine/strings/hii_strings.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/disk_info.h"
#include "resources/string_ids.h"

namespace vantrel::boot {
namespace {

constexpr size_t kMaxModelLength = 40;
constexpr size_t kMaxLabelLength = 60;

// Of the IDENTIFY DEVICE data, in 16-bit words that hold their first character in the high byte.
constexpr size_t kIdentifyWords = 256;
constexpr size_t kModelWord = 27;

bool IsPresent(const IDE_SECURITY_DEVICE& drive) {
  return HandleProtocol<HDD_SECURITY_PROTOCOL>(drive.DeviceHandle) == drive.Interface;
}

Text IdentifiedModel(EFI_DISK_INFO_PROTOCOL& disk) {
  std::vector<uint16_t> words(kIdentifyWords);
  uint32_t size = kIdentifyWords * sizeof(uint16_t);
  if (EFI_ERROR(disk.Identify(&disk, words.data(), &size))) return {};
  Text model;
  for (const uint16_t word : std::span(words).subspan(kModelWord, kMaxModelLength / 2)) {
    model += {static_cast<char16_t>(word >> 8), static_cast<char16_t>(word & 0xFF)};
  }
  return model.substr(0, model.find(u'\0'));
}

// `ata_disk` is null for a drive on another bus, which its driver has to name.
Text ModelName(EFI_HANDLE handle, EFI_DISK_INFO_PROTOCOL* ata_disk) {
  Text model = ata_disk ? IdentifiedModel(*ata_disk) : Text();
  if (model.empty()) model = GetDiskModelName(handle).substr(0, kMaxModelLength);
  model.erase(model.find_last_not_of(u' ') + 1);
  return model;
}

uint32_t PortOf(EFI_DISK_INFO_PROTOCOL& disk) {
  uint32_t channel = 0;
  uint32_t device = 0;
  IgnoreStatus(disk.WhichIde(&disk, &channel, &device),
               "a disk that does not say where it sits is taken to be on the first channel");
  return channel;
}

EFI_STRING_ID AddString(engine::HiiStrings& strings, const Text& text) {
  const EFI_STRING_ID id = strings.AddStringAllLanguages(strings.own_handle(), text);
  if (id != engine::kInvalidStringId) return id;
  return strings.UpdateStringAllLanguages(strings.own_handle(), engine::kNewStringId, text);
}

}  // namespace

uint16_t DriveList::BuildHddSecurityDeviceList() {
  std::vector<EFI_HANDLE> handles = LocateHandles(HDD_SECURITY_PROTOCOL::kGuid);
  if (!drives_.empty() && handles == handles_ && std::ranges::all_of(drives_, IsPresent)) return count_;

  std::vector<IDE_SECURITY_DEVICE> drives;
  // Growing would leave copies of the passwords in freed memory.
  drives.reserve(handles.size());
  for (EFI_HANDLE handle : handles) {
    const auto known = std::ranges::find(drives_, handle, &IDE_SECURITY_DEVICE::DeviceHandle);
    if (known != drives_.end() && IsPresent(*known)) {
      drives.push_back(*known);
    } else if (const auto drive = Describe(handle, drives.size())) {
      drives.push_back(*drive);
    }
  }
  handles_ = std::move(handles);
  Replace(std::move(drives));
  return count_;
}

IDE_SECURITY_DEVICE* DriveList::GetHddSecurityDevice(size_t index) {
  if (drives_.empty()) BuildHddSecurityDeviceList();
  return index < drives_.size() && IsPresent(drives_[index]) ? &drives_[index] : nullptr;
}

std::optional<IDE_SECURITY_DEVICE> DriveList::Describe(EFI_HANDLE handle, size_t position) {
  auto* security = HandleProtocol<HDD_SECURITY_PROTOCOL>(handle);
  if (!security) return std::nullopt;
  security->DeviceCount = &count_;
  security->DeviceList = &first_;

  const bool on_port = security->BusKind == HddBusKind::kNumberedPort;
  auto* ata_disk = on_port ? HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle) : nullptr;
  const auto path = DevicePath::OfHandle(handle);
  if ((on_port && !ata_disk) || !path || !path->Contains(DeviceNodeKind::kPci)) return std::nullopt;
  uint16_t status = 0;
  if (EFI_ERROR(security->GetSecurityStatus(security, &status))) return std::nullopt;

  IDE_SECURITY_DEVICE drive{.Interface = security,
                            .HiiHandle = strings_.own_handle(),
                            .Locked = (status & HDD_SECURITY_PROTOCOL::kLocked) != 0,
                            .DeviceHandle = handle};
  const Text model = ModelName(handle, ata_disk);
  if (model.empty()) return drive;

  Text label = model;
  if (ata_disk) {
    label = Format(u"P%d:%s", PortOf(*ata_disk), model);
  } else if (security->BusKind != HddBusKind::kModelOnly) {
    label = Format(u"%s%d:%s", strings_.OwnString(strings::kHdd), position, model);
  }
  drive.ModelStringId = AddString(strings_, model);
  drive.LabelStringId = AddString(strings_, label.substr(0, kMaxLabelLength));
  return drive;
}

void DriveList::Replace(std::vector<IDE_SECURITY_DEVICE> drives) {
  for (IDE_SECURITY_DEVICE& drive : drives_) Wipe(drive.Password);
  drives_ = std::move(drives);
  first_ = drives_.empty() ? nullptr : drives_.data();
  count_ = static_cast<uint16_t>(drives_.size());
}

}  // namespace vantrel::boot
