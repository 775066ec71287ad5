#include "engine/ifr/form_set_parser.h"

#include <gmock/gmock.h>

#include "board/main_forms_data.h"
#include "engine/data/setup_data.h"
#include "engine/ifr/accessors.h"
#include "tests/support/ifr_builder.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;
using namespace ifr;
using testing::ElementsAre;

ByteVector Goto(uint8_t form) { return Question(kRef, {form, 0}); }

Result<ParsedFormSet> ParsePackage(Bytes package, FormSetParts parts = FormSetParts::kAll) {
  return ParseFormSet(std::make_shared<const Buffer>(*Buffer::CopyOf(package)), parts);
}

Result<ParsedFormSet> Parse(std::initializer_list<ByteVector> content, FormSetParts parts = FormSetParts::kAll) {
  const ByteVector ifr = Scope(Op(kFormSet, ByteVector(21)), content);
  const auto header = EFI_HII_PACKAGE_HEADER::Make(HiiPackageType::kForms, ifr.size() + 4);
  return ParsePackage(Join({ToVector(BytesOf(header)), ifr}), parts);
}

Bytes BoardFormsPackage() {
  ByteReader list(board::main_forms::kPackageList, sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  return list.Take(ByteReader(list).Read<EFI_HII_PACKAGE_HEADER>().Length());
}

Control ParseRow(const ByteVector& row) { return *Parse({Form(1, {row})})->pages.at(0).controls.at(0); }

// The forms compiler works out the same records on its own, from the description and not from the IFR.
TEST(FormSetParser, AgreesWithTheSetupDataOnTheBoardsForms) {
  const auto parsed = ParsePackage(BoardFormsPackage());
  const auto data = ParseSetupData(board::main_forms::kSetupData);
  ASSERT_TRUE(parsed && data);
  ASSERT_EQ(parsed->pages.size() + 1, data->pages.size());
  EXPECT_EQ(parsed->info, data->form_sets.at(1));

  const auto fields = [](const Control& c) {
    return std::tuple(c.type, c.flags & ~Control::kAccessBits, c.prompt, c.type == ControlType::kSubtitle ? 0 : c.help,
                      c.question_id, c.opcode_offset, c.condition_offset, c.opcode_offset != 0 ? c.ordinal : 0);
  };
  for (const Page& page : parsed->pages) {
    const Page& compiled = data->pages[page.index + 1];
    ASSERT_EQ(page.controls.size(), compiled.controls.size()) << page.form_id;
    for (size_t row = 0; row < page.controls.size(); ++row) {
      SCOPED_TRACE(testing::Message() << "form " << page.form_id << " row " << row);
      const Control& control = *page.controls[row];
      EXPECT_EQ(fields(control), fields(*compiled.controls[row]));
      if (control.standard_default.empty() || Opcode(control.opcode()).Is(kString, kPassword)) continue;
      EXPECT_EQ(control.standard_default, compiled.controls[row]->standard_default);
    }
  }
}

TEST(FormSetParser, RefusesWhatIsMalformed) {
  const std::pair<const char*, ByteVector> cases[] = {
      {"length 0", Form(1, {{0x03, 0x00}})},
      {"beyond the package", Form(1, {{0x03, 0x7F}})},
      {"open scope", Form(1, {{0x0A, 0x82}})},
      {"short question", Form(1, {Op(kNumeric, ByteVector(6))})},
      {"short form map", Scope(Op(kFormMap, ByteVector(19)), {})},
      {"form in a form", Form(1, {Form(2, {})})},
      {"endless name", Op(kVarStore, ByteVector(24, 'x'))},
  };
  for (const auto& [name, ifr] : cases) {
    EXPECT_EQ(Parse({ifr}).status(), EFI_INVALID_PARAMETER) << name;
    EXPECT_EQ(Parse({ifr}, FormSetParts::kOutline).status(), EFI_INVALID_PARAMETER) << name << ", outline";
  }
}

// The outline decides whether the setup data's pages are taken, so it must name the same form set, stores and forms.
TEST(FormSetParser, OutlineHoldsAllButTheQuestions) {
  const auto whole = ParsePackage(BoardFormsPackage());
  const auto outline = ParsePackage(BoardFormsPackage(), FormSetParts::kOutline);
  ASSERT_TRUE(whole && outline);
  EXPECT_EQ(outline->parts, FormSetParts::kOutline);
  EXPECT_EQ(outline->info, whole->info);
  EXPECT_EQ(std::tie(outline->class_guid, outline->title, outline->help),
            std::tie(whole->class_guid, whole->title, whole->help));
  const auto stores = [](const ParsedFormSet& form_set) {
    std::vector<std::tuple<EFI_GUID, uint32_t, uint32_t, uint16_t, Text>> all;
    for (const SetupVariable& store : form_set.var_stores) {
      all.emplace_back(store.guid, store.var_store_id, store.flags, store.size, store.name);
    }
    return all;
  };
  EXPECT_EQ(stores(*outline), stores(*whole));
  ASSERT_EQ(outline->pages.size(), whole->pages.size());
  for (size_t i = 0; i < whole->pages.size(); ++i) {
    const Page& page = outline->pages[i];
    EXPECT_EQ(std::tie(page.form_id, page.title, page.index, page.flags),
              std::tie(whole->pages[i].form_id, whole->pages[i].title, whole->pages[i].index, whole->pages[i].flags));
    EXPECT_TRUE(page.controls.empty());
  }
}

TEST(FormSetParser, ParentsFollowTheLastLinkButNeverACircle) {
  const auto parsed = Parse({Form(1, {Goto(2), Goto(4), Goto(9)}), Form(2, {Goto(3), Goto(1)}),
                             Form(3, {Goto(2), Goto(4), Goto(0)}), Form(4, {Goto(4)})});
  ASSERT_TRUE(parsed);
  std::vector<PageIndex> parents;
  for (const Page& page : parsed->pages) parents.push_back(page.parent);
  EXPECT_THAT(parents, ElementsAre(kNoPage, 0, 1, 2));
  EXPECT_EQ(parsed->pages[0].controls[2]->destination_page, kNoPage);
  EXPECT_EQ(parsed->pages[2].controls[2]->destination_page, 2);
}

TEST(FormSetParser, DefaultsAreAsWideAsTheirQuestion) {
  const ByteVector word = Question(kNumeric, {1, 0, 0, 9, 0, 1, 0});
  const ByteVector other = Op(kDefault, {0, 0, 8});
  const ByteVector seven = Op(kUint64, {7, 0, 0, 0, 0, 0, 0, 0});
  const struct {
    const char* name;
    ByteVector row, standard, manufacturing;
    bool by_expression = false;
  } cases[] = {
      {"options",
       Scope(Question(kOneOf, {0}), {Op(kOneOfOption, {0, 0, 0x10, 1, 5, 0}), Op(kOneOfOption, {0, 0, 0x20, 0, 6})}),
       {5},
       {6}},
      {"no option flagged", Scope(Question(kOneOf, {0}), {Op(kOneOfOption, {0, 0, 0, 0, 5})}), {}, {}},
      {"checkbox", Question(kCheckbox, {2}), {0}, {1}},
      {"store 0x20", Scope(word, {Op(kDefault, {0x20, 0, 0, 5})}), {}, {5, 0}},
      {"store 1", Scope(word, {Op(kDefault, {1, 0, 0, 5})}), {}, {5, 0}},
      {"store 1, then 0x20", Scope(word, {Op(kDefault, {1, 0, 0, 5}), Op(kDefault, {0x20, 0, 0, 6})}), {}, {6, 0}},
      {"store 0x20, then 1", Scope(word, {Op(kDefault, {0x20, 0, 0, 6}), Op(kDefault, {1, 0, 0, 5})}), {}, {6, 0}},
      {"constant", Scope(word, {Scope(other, {Scope(Op(kValue), {seven})})}), {7, 0}, {}},
      {"sum", Scope(word, {Scope(other, {Scope(Op(kValue), {seven, seven, Op(kAdd)})})}), {}, {}, true},
      {"list of words",
       Scope(Question(kOrderedList, {2, 0}),
             {Op(kOneOfOption, {0, 0, 0, 1, 1, 0}), Op(kDefault, {0, 0, 11, 2, 0, 1, 0})}),
       {2, 0, 1, 0},
       {}},
  };
  for (const auto& expected : cases) {
    const Control control = ParseRow(expected.row);
    EXPECT_EQ(control.standard_default, expected.standard) << expected.name;
    EXPECT_EQ(control.manufacturing_default, expected.manufacturing) << expected.name;
    EXPECT_EQ(control.Has(Control::kDefaultByExpression), expected.by_expression) << expected.name;
  }
}

TEST(FormSetParser, RefreshIntervals) {
  const auto unless = [](uint8_t value, const ByteVector& row) {
    return Scope(Op(kSuppressIf), {Op(kEqIdVal, {1, 0, value, 0}), row});
  };
  const ByteVector action = Question(kAction, {});
  EXPECT_EQ(ParseRow(Scope(Question(kCheckbox, {0}), {Op(kRefresh, {60})})).refresh_interval(), 255);
  EXPECT_EQ(ParseRow(Question(kTime, {EFI_QF_STORAGE_TIME})).refresh_interval(), 5);
  EXPECT_EQ(ParseRow(unless(11, unless(3, action))).refresh_interval(), 0);

  const Control inner = ParseRow(unless(3, unless(11, action)));
  EXPECT_EQ(inner.refresh_interval(), 1);
  EXPECT_EQ(GetSuppressIfCompareValue(inner.condition(), inner.opcode()), 11);
  EXPECT_EQ(GetSuppressIfCompareValue(inner.condition(), Opcode(inner.condition()).AfterScope()), kNoSuppressIfValue);
}

TEST(IfrAccessors, LimitsLieWhereTheSizeSays) {
  const auto limits = [](const ByteVector& ifr) {
    const Opcode opcode{Bytes(ifr)};
    return std::vector<uint64_t>{GetQuestionMinimum(opcode), GetQuestionMaximum(opcode), GetNumericStep(opcode),
                                 GetQuestionValueWidth(opcode)};
  };
  EXPECT_THAT(limits(Question(kNumeric, {0x10, 1, 9, 2})), ElementsAre(1, 9, 2, 1));
  EXPECT_THAT(limits(Question(kNumeric, {0x22, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0})), ElementsAre(1, 0x10000, 2, 4));
  EXPECT_THAT(limits(Question(kNumeric, {0x03, 1})), ElementsAre(0, 0, 0, 8));
  EXPECT_THAT(limits(Question(kPassword, {3, 0, 20, 0})), ElementsAre(3, 20, 0, 40));
  EXPECT_THAT(limits(Question(kString, {3, 20, 1})), ElementsAre(3, 20, 0, 40));
}

}  // namespace
}  // namespace vantrel::engine
