#pragma once

#include "app/dialogs/dialog_parts.h"
#include "app/usb/drive_list.h"

namespace vantrel::app {

// A part of a dialog's body: the current path, the drives, and the entries of the current directory.
class FileBrowser {
 public:
  struct Options {
    // In layout pixels.
    Rect place;
    std::vector<Drive> drives;
    Text (Drive::*label)() const = &Drive::Label;
    // A file is listed when its name holds one of these.
    std::vector<TextView> patterns;
    std::function<void(const DrivePath& file)> on_file;
  };

  // It starts at the root of the first drive.
  FileBrowser(Dialog& dialog, Options options);
  FileBrowser(const FileBrowser&) = delete;
  FileBrowser& operator=(const FileBrowser&) = delete;

  const DrivePath& directory() const { return directory_; }
  gui::CView& drive_list() const { return drive_list_.view(); }
  gui::CView& file_list() const { return file_list_.view(); }

  // Reads the directory again.
  void RefreshFileList();
  // The path line names this in place of the current directory, until the directory is shown again.
  void ShowOnPathLine(TextView shown);
  void ShowDirectoryOnPathLine() { ShowOnPathLine(directory_.Shown()); }

 private:
  gui::CDropListControl& AddColumn(EFI_STRING_ID heading, int x, int width, void (FileBrowser::*on_row)(size_t));
  void OnDriveSelected(size_t row);
  void OnEntrySelected(size_t row);
  void Enter(DrivePath directory);

  Dialog& dialog_;
  const Options options_;
  DrivePath directory_;
  std::vector<FileInfo> entries_;
  gui::CTextControl& path_line_;
  gui::CDropListControl& drive_list_;
  gui::CDropListControl& file_list_;
};

}  // namespace vantrel::app
