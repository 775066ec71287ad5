#include "engine/forms/root_page.h"

#include <algorithm>

#include "engine/ifr/accessors.h"
#include "platform/board_settings.h"

namespace vantrel::engine {
namespace {

constexpr uint8_t kRefLength = field::kRefFormId + sizeof(EFI_FORM_ID);
// A wider gap follows this many links.
constexpr size_t kLinksInFirstGroup = 7;

// No form holds these links, so each gets a package of its own, with nothing but its opcode.
std::shared_ptr<const Buffer> MakeRefPackage(EFI_STRING_ID prompt, EFI_STRING_ID help) {
  auto package = Buffer::Allocate(sizeof(EFI_HII_PACKAGE_HEADER) + kRefLength);
  if (!package) return nullptr;
  const MutableBytes ref = package->bytes().last(kRefLength);
  CopyBytes(ref, BytesOf(EFI_IFR_OP_HEADER{IfrOpcode::kRef, kRefLength}));
  CopyBytes(ref.subspan(field::kPrompt), BytesOf(prompt));
  CopyBytes(ref.subspan(field::kHelp), BytesOf(help));
  return std::make_shared<const Buffer>(std::move(*package));
}

bool HasShortcut(const FormTables& tables, const Page& page) {
  return tables.form_sets()[page.form_set].Guid == settings::SETUP_FORMSET_GUID &&
         std::ranges::count(settings::ROOT_SHORTCUT_FORMS, page.form_id) != 0;
}

}  // namespace

void BuildRootPage(FormTables& tables, std::span<const FormPackage> packages) {
  auto& controls = tables.pages()[kRootPage].controls;
  controls.clear();
  size_t links = 0;
  const auto add_link = [&](PageIndex page, EFI_STRING_ID prompt, EFI_STRING_ID help, uint32_t flags) {
    if (flags != 0)
      controls.resize(controls.size() + (links == kLinksInFirstGroup ? 2 : 1), std::make_shared<Control>());
    controls.push_back(std::make_shared<Control>(Control{.handle = tables.pages()[page].handle,
                                                         .type = ControlType::kGoto,
                                                         .flags = flags,
                                                         .prompt = prompt,
                                                         .help = help,
                                                         .destination_page = page,
                                                         .ifr = MakeRefPackage(prompt, help),
                                                         .opcode_offset = sizeof(EFI_HII_PACKAGE_HEADER)}));
    ++links;
  };

  // The board's own form sets are reached through their shortcuts, so their links are not visible.
  for (const FormPackage& package : packages) {
    if (package.source != FormPackage::Source::kSetupData) continue;
    add_link(package.first_page, package.title, package.help, 0);
    for (const Page& page : tables.pages()) {
      if (page.handle == package.handle && HasShortcut(tables, page))
        add_link(page.index, page.title, 0, Control::kVisible);
    }
  }
  for (const FormPackage& package : packages) {
    if (package.source == FormPackage::Source::kSetupData || package.source == FormPackage::Source::kRefused) continue;
    add_link(package.first_page, package.title, package.help, Control::kVisible);
  }
}

}  // namespace vantrel::engine
