#pragma once

#include <functional>
#include <optional>

#include "engine/callbacks/scratch_strings.h"
#include "engine/data/control.h"
#include "platform/secret_bytes.h"
#include "platform/uefi/hii_config_access.h"

namespace vantrel::engine {

struct Engine;

// Calls the drivers that own the questions. Every change of a question goes through ChangeQuestion.
class DriverCallbacks {
 public:
  DriverCallbacks(Engine& engine, HiiStrings& strings) : engine_(engine), scratch_(strings) {}

  // Keeps the value that a refused change goes back to. With null it only forgets the one kept before.
  void SaveOldControlValue(const Control* control);
  // What the user typed, which the driver gets in place of the password's stored form.
  void SetPasswordCallbackText(const Control& control, TextView text);

  // The one way to change a question, or to tell its driver of the value that it has: keeps the value that a refused
  // change goes back to, writes the new value with `write` when there is one, and then, when the question has a
  // callback, hands the value to the driver with `action`. A failed write is returned, and the driver is not asked.
  EFI_STATUS ChangeQuestion(const Control& control, BrowserAction action = BrowserAction::kChanging,
                            const std::function<EFI_STATUS()>& write = {});

  // Hands the driver the question's value and, when it agrees, takes the value that it leaves. The working copy holds
  // the old value while the driver decides. An accepted kChanging is followed by kChanged, which is not to be asked
  // for.
  EFI_STATUS CallbackAroundValueChange(const Control& control, BrowserAction action);

  // Tells every question that has a callback, in page order.
  void SendFormBrowserAction(BrowserAction action);

  // kChanging, with the control's prompt as the value.
  EFI_STATUS CallbackOnAction(const Control& control);
  // kChanged, with a number as the value. What the driver asks for in return is ignored.
  EFI_STATUS InvokeQuestionCallback(EFI_HII_HANDLE handle, EFI_QUESTION_ID question, uint64_t value);
  // One call, and the action that the driver asks for.
  EFI_STATUS InvokeConfigAccessCallback(EFI_HII_HANDLE handle, EFI_QUESTION_ID question, IfrType type,
                                        EFI_IFR_TYPE_VALUE* value, BrowserAction action);

  // Routes the configuration string of an ACTION, when it has one.
  EFI_STATUS RouteControlConfigString(const Control& control);

 private:
  // Bytes that wait for the callback of one question, and must not reach another's.
  struct Kept {
    EFI_HII_HANDLE handle = nullptr;
    EFI_QUESTION_ID question = 0;
    SecretBytes value;
  };

  static std::optional<SecretBytes> Take(Kept& kept, const Control& control);
  EFI_STATUS Invoke(const Control& control, IfrType type, EFI_IFR_TYPE_VALUE* value, BrowserAction action);
  // The first call, `take_value` when the driver agrees, and then kChanged when that is due. A question's value that
  // the driver refuses with kChanged gives that refusal.
  template <typename TakeValue>
  EFI_STATUS Exchange(const Control& control, BrowserAction action, IfrType type, EFI_IFR_TYPE_VALUE* value,
                      const TakeValue& take_value, bool value_question = true);
  EFI_STATUS ExchangeBytes(const Control& control, BrowserAction action, IfrType type, Bytes current);
  EFI_STATUS ExchangeText(const Control& control, BrowserAction action, Bytes current,
                          const std::optional<SecretBytes>& typed);

  Engine& engine_;
  ScratchStrings scratch_;
  Kept old_value_;
  Kept password_text_;
};

}  // namespace vantrel::engine
