#pragma once

#include <functional>
#include <map>

#include "platform/device_path.h"
#include "platform/protocol.h"
#include "platform/text.h"
#include "platform/uefi/hii_config_access.h"

namespace vantrel::board {

// Publishes a package list whose buffer stores are the NVRAM variables of the same name and GUID. Each value of a
// name/value store is a variable too, which holds the value's hexadecimal digits in ASCII.
class VariableFormSet {
 public:
  using QuestionHandler =
      std::function<EFI_STATUS(BrowserAction action, EFI_IFR_TYPE_VALUE* value, BrowserActionRequest* request)>;

  VariableFormSet();
  VariableFormSet(const VariableFormSet&) = delete;
  VariableFormSet& operator=(const VariableFormSet&) = delete;

  // Adds the list to the HII database, or replaces the one that this object has there.
  EFI_STATUS Publish(Bytes package_list);
  EFI_STATUS Withdraw();

  // Takes the browser's callbacks for an interactive question. The others are answered with EFI_UNSUPPORTED.
  void OnQuestion(EFI_QUESTION_ID question, QuestionHandler handler) { handlers_[question] = std::move(handler); }

  // Of the value that the browser's last callback carried.
  IfrType last_type() const { return last_type_; }

  // Null while nothing is published.
  EFI_HII_HANDLE hii_handle() const { return hii_handle_; }

  // A string of the list in the language of `PlatformLang`, else in English; empty while nothing is published.
  Text String(EFI_STRING_ID id) const;

 private:
  using Access = BoundProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL, VariableFormSet>;

  static EFI_STATUS EFIAPI Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, BrowserAction action,
                                    EFI_QUESTION_ID question, IfrType type, EFI_IFR_TYPE_VALUE* value,
                                    BrowserActionRequest* request);

  Access access_;
  DevicePath path_;
  InstalledProtocol installed_path_;
  InstalledProtocol installed_access_;
  EFI_HII_HANDLE hii_handle_ = nullptr;
  std::map<EFI_QUESTION_ID, QuestionHandler> handlers_;
  IfrType last_type_ = IfrType::kUndefined;
};

}  // namespace vantrel::board
