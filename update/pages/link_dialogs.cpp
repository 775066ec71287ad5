/*
 * Asks for the login of a PPPoE link or the four addresses of a fixed one, in two dialogs on a
 * common base. The base lays out rows and buttons; OK first lets the derived dialog write the
 * caller's answer and then closes, while Back closes with the answer still empty. Both entry
 * functions keep that answer on their stack and wait in RunModal, so the dialog's reference to it
 * stays valid.
 */
#include "update/pages/link_dialogs.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "resources/string_ids.h"

namespace vantrel::update {
namespace {

using namespace app;
using namespace gui;

constexpr int kLabelWidth = 28 * theme::kGrid;
constexpr int kFieldWidth = 40 * theme::kGrid;
constexpr int kWidth = kLabelWidth + kFieldWidth;
constexpr int kRowPitch = theme::kRowHeight + theme::kGrid;
constexpr int kDotWidth = 2 * theme::kGrid;
// Three dots take 6 of the 40 grid units; the other 34 are shared by four fields, 8.5 units each.
constexpr int kOctetWidth = (kFieldWidth - 3 * kDotWidth) / 4;

// What the link carries whole: a longer account cannot be typed.
constexpr size_t kLongestLogin = kMaxPppoeCredential;
// Three digits may be typed, so a value such as 300 gets as far as Octet, which lowers it.
constexpr uint64_t kHighestTyped = 999;
constexpr uint8_t kHighestOctet = 255;
// Above it are multicast and reserved addresses.
constexpr uint8_t kHighestFirstOctet = 223;

// A prompt, rows with a label, Back and OK.
class LinkDialog : public Dialog {
 protected:
  LinkDialog(Session& session, EFI_STRING_ID title, EFI_STRING_ID prompt, int rows)
      : Dialog(session, session.String(title), {kWidth, (rows + 1) * kRowPitch}) {
    SetCaption(Add<CTextControl>(body(), At(0, 0, kWidth, theme::kControlHeight)), prompt);
    AddButton(strings::kPreviousButton, [this] { Close(); });
    AddButton(strings::kAcceptButton, [this] {
      Accept();
      Close();
    });
  }

  // Gives the row's top.
  int AddRow(EFI_STRING_ID label) {
    // Counted up first, since the band at zero belongs to the prompt. The constructor's `rows` has
    // to match the number of calls, as it sets the height.
    const int top = ++rows_ * kRowPitch;
    SetCaption(Add<CTextControl>(body(), At(0, top + theme::kGrid, kLabelWidth, theme::kControlHeight)), label);
    return top;
  }

  virtual void Accept() = 0;

 private:
  int rows_ = 0;
};

class PppoeDialog final : public LinkDialog {
 public:
  PppoeDialog(Session& session, std::optional<PppoeLogin>& answer)
      : LinkDialog(session, strings::kPppoe, strings::kPppoePrompt, 2), answer_(answer) {
    account_.on_change = [this](const ControlValue&) { Focus(&password_.view()); };
    Focus(&account_.view());
  }

 private:
  CEditControl& AddLoginField(EFI_STRING_ID label, ValueKind kind) {
    return AddField(*this, {kLabelWidth, AddRow(label), kFieldWidth, theme::kRowHeight}, kind, kLongestLogin);
  }

  void Accept() override {
    answer_.emplace();
    answer_->account = account_.GetEntry();
    answer_->password = password_.GetEntry();
  }

  std::optional<PppoeLogin>& answer_;
  // Initialised in the order of declaration, which puts the account in the first row and the
  // password in the second.
  CEditControl& account_ = AddLoginField(strings::kAccountLabel, ValueKind::kText);
  CEditControl& password_ = AddLoginField(strings::kPppoePasswordLabel, ValueKind::kPassword);
};

class FixedAddressDialog final : public LinkDialog {
 public:
  FixedAddressDialog(Session& session, const ByFixedAddress& earlier, std::optional<ByFixedAddress>& answer)
      : LinkDialog(session, strings::kFixedIp, strings::kFixedIpPrompt, 4), link_(earlier), answer_(answer) {
    AddAddress(strings::kIpAddressLabel, link_.address, kHighestFirstOctet);
    AddAddress(strings::kSubnetMaskLabel, link_.mask, kHighestOctet);
    AddAddress(strings::kGatewayLabel, link_.gateway, kHighestFirstOctet);
    AddAddress(strings::kDnsServerLabel, link_.dns_server, kHighestFirstOctet);
    Focus(&octets_.front().field->view());
  }

 private:
  struct Octet {
    // Brings the typed text into range and shows the result in the field: text that gives no
    // number becomes 0, 300 becomes 255, and 240 in the first field of a gateway becomes 223.
    void Commit() const {
      *value = static_cast<uint8_t>(std::min<uint64_t>(ParseUnsigned(field->GetEntry()).value_or(0), highest));
      field->BindValue(uint64_t{*value});
    }

    CEditControl* field;
    uint8_t* value;
    uint8_t highest;
  };

  void AddAddress(EFI_STRING_ID label, EFI_IPv4_ADDRESS& address, uint8_t highest_first) {
    const int top = AddRow(label);
    int x = kLabelWidth;
    for (uint8_t& value : MutableBytesOf(address)) {
      if (x != kLabelWidth) AddDot(x - kDotWidth, top);
      auto& field = Add<CEditControl>(body(), At(x, top, kOctetWidth, theme::kRowHeight), prop::kFocusable(true),
                                      prop::kFontSize(theme::kBodySize), prop::kCommitOnLeave(true));
      field.SetValueKind(ValueKind::kInt16);
      field.SetValueBuffer(NumberRange{.maximum = kHighestTyped, .step = 1});
      field.BindValue(uint64_t{value});
      // The handler below captures a copy, since octets_ may move its elements as it grows. The
      // pointers in the copy stay good: they lead to the control and into link_.
      const Octet octet = octets_.emplace_back(Octet{&field, &value, x == kLabelWidth ? highest_first : kHighestOctet});
      field.on_change = [octet](const ControlValue&) { octet.Commit(); };
      x += kOctetWidth + kDotWidth;
    }
  }

  void AddDot(int x, int top) {
    auto& dot = Add<CTextControl>(body(), At(x, top + theme::kGrid, kDotWidth, theme::kControlHeight));
    dot.label().SetHorizontalAlignment(TextAlign::kCenter);
    SetText(dot, u".");
  }

  void Accept() override {
    // A field still being edited may not have reported its last change, so all are committed
    // before link_ is copied out.
    for (const Octet& octet : octets_) octet.Commit();
    answer_ = link_;
  }

  // A copy of the earlier address, so that Back leaves the caller's own unchanged. The octets
  // write straight into it.
  ByFixedAddress link_;
  std::optional<ByFixedAddress>& answer_;
  std::vector<Octet> octets_;
};

}  // namespace

std::optional<PppoeLogin> AskForPppoeLogin(Session& session) {
  std::optional<PppoeLogin> answer;
  session.navigator().RunModal(session.navigator().Open<PppoeDialog>(session, answer));
  return answer;
}

std::optional<ByFixedAddress> AskForFixedAddress(Session& session, const ByFixedAddress& earlier) {
  std::optional<ByFixedAddress> answer;
  session.navigator().RunModal(session.navigator().Open<FixedAddressDialog>(session, earlier, answer));
  return answer;
}

}  // namespace vantrel::update
