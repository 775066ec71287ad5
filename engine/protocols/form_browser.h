#pragma once

#include <span>

#include "platform/protocol.h"
#include "platform/uefi/form_browser.h"

namespace vantrel::engine {

struct Engine;

// What SendForm needs of the POST screen, which may not have been drawn yet when a driver shows its forms.
class FormBrowserHost {
 public:
  virtual ~FormBrowserHost() = default;

  // Unless it has been started.
  virtual void StartPostScreen() = 0;
  virtual void FillBannerVersionStrings() = 0;
  virtual void ClosePostKeyTimer() = 0;
};

// The platform's EFI_FORM_BROWSER2_PROTOCOL.
class FormBrowser {
 public:
  FormBrowser(Engine& engine, FormBrowserHost& host);
  FormBrowser(const FormBrowser&) = delete;
  FormBrowser& operator=(const FormBrowser&) = delete;
  // Gives the platform its own browser back.
  ~FormBrowser();

  // Removes the first browser that is installed, and installs this one on `handle`; on failure the first is put back.
  EFI_STATUS ReplaceFormBrowser(EFI_HANDLE handle);

 private:
  using Table = BoundProtocol<EFI_FORM_BROWSER2_PROTOCOL, FormBrowser>;

  static EFI_STATUS EFIAPI SendForm(EFI_FORM_BROWSER2_PROTOCOL* self, const EFI_HII_HANDLE* handles, size_t count,
                                    const EFI_GUID* form_set, EFI_FORM_ID form, const EFI_SCREEN_DESCRIPTOR* screen,
                                    BrowserActionRequest* request);
  static EFI_STATUS EFIAPI BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL* self, size_t* size, char16_t* results,
                                           bool retrieve, const EFI_GUID* guid, const char16_t* name);

  EFI_STATUS ShowForms(std::span<const EFI_HII_HANDLE> handles, const EFI_GUID* form_set);
  void RestoreReplaced();

  Engine& engine_;
  FormBrowserHost& host_;
  Table table_;
  InstalledProtocol installed_;
  EFI_HANDLE replaced_handle_ = nullptr;
  EFI_FORM_BROWSER2_PROTOCOL* replaced_ = nullptr;
};

}  // namespace vantrel::engine
