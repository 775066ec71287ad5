#include "app/usb/file_browser.h"

#include "app/core/session.h"
#include "platform/format.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kPathHeight = 4 * theme::kGrid;
constexpr int kHeadingHeight = 3 * theme::kGrid;
constexpr int kDrivesWidth = 27 * theme::kGrid;
constexpr int kFilesLeft = kDrivesWidth + 2 * theme::kGrid;
constexpr size_t kLongestShownPath = 64;
// Room for the date and time, and then for the size, of an entry.
constexpr int kColumnStop = 20 * theme::kGrid;
constexpr auto kHeading = MakeStyle(prop::kFontSize(theme::kSmallSize), prop::kText.normal(theme::kMuted));

Text RowText(const FileInfo& entry) {
  const EFI_TIME& at = entry.modified;
  const Text time = Format(u"%02d/%02d/%d %02d:%02d", at.Month, at.Day, at.Year, at.Hour, at.Minute);
  return entry.IsDirectory() ? Format(u"%s\t<DIR>\t%s", time, entry.name)
                             : Format(u"%s\t%d\t%s", time, entry.size, entry.name);
}

// Of a long path, the end says most.
Text Abridged(TextView path) {
  return path.size() <= kLongestShownPath ? Text(path) : u"..." + Text(path.substr(path.size() - kLongestShownPath));
}

DrivePath ParentOf(DrivePath directory) {
  Text& path = directory.path;
  if (path.size() > 1) path.erase(path.rfind(u'\\', path.size() - 2) + 1);
  return directory;
}

}  // namespace

FileBrowser::FileBrowser(Dialog& dialog, Options options)
    : dialog_(dialog),
      options_(std::move(options)),
      path_line_(
          Add<CTextControl>(dialog.body(), At(options_.place.x, options_.place.y, options_.place.width, kPathHeight))),
      drive_list_(AddColumn(strings::kDriveHeading, 0, kDrivesWidth, &FileBrowser::OnDriveSelected)),
      file_list_(AddColumn(strings::kFolderHeading, kFilesLeft, options_.place.width - kFilesLeft,
                           &FileBrowser::OnEntrySelected)) {
  file_list_.SetTabStop(kColumnStop);
  if (options_.drives.empty()) return;
  std::vector<Text> labels;
  for (const Drive& drive : options_.drives) labels.push_back((drive.*options_.label)());
  SetRows(drive_list_, std::move(labels));
  directory_.drive = options_.drives.front();
  RefreshFileList();
}

CDropListControl& FileBrowser::AddColumn(EFI_STRING_ID heading, int x, int width, void (FileBrowser::*on_row)(size_t)) {
  const Rect& place = options_.place;
  const int top = place.y + kPathHeight + kHeadingHeight;
  dialog_.SetCaption(
      Add<CTextControl>(dialog_.body(), kHeading, At(place.x + x, top - kHeadingHeight, width, kHeadingHeight)),
      heading);
  return AddList(dialog_, {place.x + x, top, width, place.Bottom() - top},
                 [this, on_row](size_t row) { (this->*on_row)(row); });
}

void FileBrowser::RefreshFileList() {
  entries_ = ListDirectory(directory_, options_.patterns).value_or({});
  std::vector<Text> rows;
  for (const FileInfo& entry : entries_) rows.push_back(RowText(entry));
  SetRows(file_list_, std::move(rows));
  ShowDirectoryOnPathLine();
}

void FileBrowser::ShowOnPathLine(TextView shown) {
  SetText(path_line_, dialog_.session().String(strings::kFilePathLabel) + Abridged(shown));
}

void FileBrowser::OnDriveSelected(size_t row) { Enter({options_.drives[row]}); }

void FileBrowser::OnEntrySelected(size_t row) {
  const FileInfo& entry = entries_[row];
  if (!entry.IsDirectory()) return options_.on_file(directory_.With(entry.name));
  Enter(entry.name == u".." ? ParentOf(directory_) : directory_.With(entry.name + u'\\'));
}

void FileBrowser::Enter(DrivePath directory) {
  directory_ = std::move(directory);
  RefreshFileList();
  dialog_.Focus(&file_list());
}

}  // namespace vantrel::app
