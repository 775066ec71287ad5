#pragma once

#include "engine/data/form_tables.h"
#include "engine/forms/form_package.h"
#include "engine/forms/form_request.h"
#include "engine/ifr/form_set_parser.h"
#include "engine/strings/hii_strings.h"

namespace vantrel::engine {

// Puts the forms of one package list into the tables: the setup data's pages where they still fit the package, else
// the parsed ones. A form takes the absent page of the same form set and id, if there is one, and so keeps its index.
class PageBuilder {
 public:
  // `request` is null outside SendForm.
  PageBuilder(FormTables& tables, HiiStrings& strings, const FormRequest* request)
      : tables_(tables), strings_(strings), request_(request) {}

  // Whether the setup data has pages for this form set that no other package list has taken.
  bool IsInSetupData(const ParsedFormSet& form_set) const { return !FindPatterns(form_set).empty(); }

  FormPackage Add(EFI_HII_HANDLE handle, const std::shared_ptr<const Buffer>& package, ParsedFormSet form_set);

 private:
  std::vector<const Page*> FindPatterns(const ParsedFormSet& form_set) const;
  bool Fits(const Page& pattern, const Buffer& package) const;
  void CopyPattern(const Page& pattern, EFI_HII_HANDLE handle, const std::shared_ptr<const Buffer>& package);

  bool IsAccepted(const ParsedFormSet& form_set) const;
  bool IsKnownFormSet(const EFI_GUID& guid) const;
  void MarkTopPage(const ParsedFormSet& form_set, Page& page) const;
  uint16_t FindOrAddFormSetRow(const FORMSET_INFO& info);
  std::vector<PageIndex> ChoosePageIndices(uint16_t row, const std::vector<Page>& pages);
  PageIndex AddParsedPages(EFI_HII_HANDLE handle, ParsedFormSet form_set);
  void ResolveTextDefaults(Control& control);

  FormTables& tables_;
  HiiStrings& strings_;
  const FormRequest* request_;
};

}  // namespace vantrel::engine
