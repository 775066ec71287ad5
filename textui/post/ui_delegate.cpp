#include "textui/post/ui_delegate.h"

#include "platform/protocol.h"
#include "platform/result.h"
#include "textui/text_ui.h"

namespace vantrel::textui {

UI_DELEGATE_PROTOCOL* UiDelegate::PrepareUiDelegate() {
  if (!delegate_) delegate_ = LocateProtocol<UI_DELEGATE_PROTOCOL>();
  if (!delegate_) return nullptr;
  hii_handle_ = ui_.engine.strings.own_handle();
  CopyLanguages();

  const auto or_none = [this](uint16_t* number) { return number ? number : &no_disabled_number_; };
  const struct {
    DelegateData id;
    void* pointer;
    void* pointer2;
  } items[] = {
      {DelegateData::kHiiHandle, &hii_handle_, nullptr},
      {DelegateData::kLanguages, languages_.data(), &language_count_},
      {DelegateData::kGraphicsOutput, &ui_.graphics.output(), nullptr},
      {DelegateData::kPostStatus, nullptr, &ui_.engine.state.post},
      {DelegateData::kQuietBootActive, nullptr, &ui_.post_screen.quiet_boot_active()},
      {DelegateData::kDelegateFlag, nullptr, &delegate_flag_},
      {DelegateData::kDisabledBootNumber, nullptr, or_none(ui_.boot.disabled_boot_number)},
      {DelegateData::kDisabledDriverNumber, nullptr, or_none(ui_.boot.disabled_driver_number)},
      {DelegateData::kBootGraphicsTable, nullptr, &ui_.boot_graphics.published()},
      {DelegateData::kBootGraphicsKey, nullptr, &ui_.boot_graphics.key()},
  };
  // A delegate may not know every item; its answer to the last one decides.
  EFI_STATUS status = EFI_SUCCESS;
  for (const auto& item : items) status = delegate_->SetData(item.id, true, item.pointer, item.pointer2);
  IgnoreStatus(delegate_->SetContext(ui_.engine.image, &SystemTable()),
               "its answers to the items decide whether the delegate is used");
  return EFI_ERROR(status) ? nullptr : delegate_;
}

void UiDelegate::CopyLanguages() {
  std::vector<LanguageTexts> texts;
  for (const engine::PlatformLanguage& language : ui_.engine.strings.platform_languages()) {
    texts.push_back({language.code, Widen(language.code), language.name.value_or(Text()), language.name_id});
  }
  if (texts == language_texts_) return;

  language_texts_ = std::move(texts);
  languages_.clear();
  for (const LanguageTexts& language : language_texts_) {
    languages_.push_back({language.code.c_str(), language.wide_code.c_str(), language.name.c_str(), language.name_id});
  }
  language_count_ = languages_.size();
}

}  // namespace vantrel::textui
