#include "engine/data/setup_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/form_tables.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "tests/support/host_file.h"

namespace vantrel::engine {
namespace {

ByteVector BoardSetupData() { return ReadHostFile("generated/board/setup_data.bin"); }

TEST(SetupData, ReadsWhatTheFormsCompilerWrote) {
  auto data = ParseSetupData(BoardSetupData());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->variables[kSetupVariable].name, u"Setup");
  EXPECT_EQ(data->variables[kSetupVariable].size, settings::kSetupSize);
  EXPECT_EQ(data->variables[kBootOrderVariable].name, u"BootOrder");
  const Page& first = data->pages[1];
  EXPECT_EQ(data->form_sets[first.form_set].Guid, settings::SETUP_FORMSET_GUID);
  EXPECT_GT(data->forms_package_lengths[first.form_set], first.controls.back()->opcode_offset);

  FormTables tables;
  EXPECT_EQ(tables.GetPageRecord(0).status(), EFI_NOT_READY);
  const size_t count = data->pages.size();
  tables.Adopt(std::move(*data));
  EXPECT_TRUE(tables.GetPageRecord(count - 1));
  EXPECT_EQ(tables.GetPageRecord(count).status(), EFI_INVALID_PARAMETER);
}

TEST(SetupData, RefusesOffsetsCountsAndIndicesThatDoNotHold) {
  const ByteVector good = BoardSetupData();
  const auto header = ByteReader(good).Read<SETUP_DATA_HEADER>();
  const size_t page = ByteReader(good, header.PageList + 4).U32();
  const size_t variable = ByteReader(good, header.VariableList + 4).U32();
  const struct {
    size_t offset;
    size_t size;
  } fields[] = {
      {offsetof(SETUP_DATA_HEADER, PageList), 4},
      {offsetof(SETUP_DATA_HEADER, ControlList), 4},
      {offsetof(SETUP_DATA_HEADER, FormSetLengths), 4},
      {header.VariableList, 4},
      {header.FormSetList + 4, 4},
      {variable + offsetof(SETUP_VARIABLE, Name), sizeof(SETUP_VARIABLE::Name)},
      {page + offsetof(SETUP_PAGE, FormSetIndex), 2},
      {page + offsetof(SETUP_PAGE, ParentPageIndex), 2},
      {page + offsetof(SETUP_PAGE, ControlCount), 4},
      {header.ControlList + offsetof(SETUP_CONTROL, VariableIndex), 4},
      {header.ControlList + offsetof(SETUP_CONTROL, DestinationPageIndex), 2},
      {header.ControlList + offsetof(SETUP_CONTROL, Condition), 8},
      {header.ControlList + offsetof(SETUP_CONTROL, DefaultWidth), 2},
  };
  for (const auto& field : fields) {
    ByteVector bad = good;
    std::ranges::fill(MutableBytes(bad).subspan(field.offset, field.size), 0xFE);
    EXPECT_EQ(ParseSetupData(bad).status(), EFI_VOLUME_CORRUPTED) << "at offset " << field.offset;
  }
  EXPECT_FALSE(ParseSetupData(Bytes(good).first(good.size() / 2)));
}

}  // namespace
}  // namespace vantrel::engine
