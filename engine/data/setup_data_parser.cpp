#include <algorithm>

#include "engine/data/setup_data.h"
#include "platform/byte_reader.h"

namespace vantrel::engine {
namespace {

constexpr uint16_t kControlTypeMask = 0x0FFF;
// An HII package has a 24-bit length.
constexpr uint64_t kLargestIfrOffset = 0xFFFFFF;

class Parser {
 public:
  explicit Parser(Bytes data) : data_(data), unclaimed_(data.size()) {}

  Result<SetupData> Parse() {
    header_ = ReadRecord<SETUP_DATA_HEADER>(0);
    result_.form_set_guid = header_.FormSetGuid;
    ReadVariables();
    ReadFormSets();
    ReadFormSetLengths();
    ReadConditionVariables();
    ReadPages();
    if (!ok_) return EFI_VOLUME_CORRUPTED;
    return std::move(result_);
  }

 private:
  bool Require(bool condition) {
    ok_ = ok_ && condition;
    return ok_;
  }

  // Records do not overlap, so together they cannot be larger than the data. Holding them to that bounds the memory
  // that a list of offsets to one and the same record could otherwise claim.
  Bytes Claim(uint64_t offset, uint64_t size) {
    if (!Require(Fits(offset, size, data_.size()) && size <= unclaimed_)) return {};
    unclaimed_ -= size;
    return data_.subspan(offset, size);
  }

  template <typename Record>
  Record ReadRecord(uint64_t offset) {
    return ByteReader(Claim(offset, sizeof(Record))).Read<Record>();
  }

  std::vector<uint64_t> ReadOffsets(uint64_t at, uint64_t count, uint64_t base) {
    std::vector<uint64_t> offsets;
    for (ByteReader in(Claim(at, count * sizeof(uint32_t))); !in.AtEnd();) offsets.push_back(base + in.U32());
    return offsets;
  }

  std::vector<uint64_t> ReadList(uint64_t list, uint64_t base) {
    return ReadOffsets(list + sizeof(uint32_t), ReadRecord<uint32_t>(list), base);
  }

  void ReadVariables() {
    for (const uint64_t offset : ReadList(header_.VariableList, 0)) {
      const auto record = ReadRecord<SETUP_VARIABLE>(offset);
      const char16_t* name_end = std::ranges::find(record.Name, 0);
      if (!Require(name_end != std::end(record.Name))) return;
      result_.variables.push_back({.guid = record.Guid,
                                   .name = Text(record.Name, name_end),
                                   .attributes = record.Attributes,
                                   .var_store_id = record.VarStoreId,
                                   .flags = record.Flags,
                                   .size = record.Size});
    }
  }

  void ReadFormSets() {
    for (const uint64_t offset : ReadList(header_.FormSetList, header_.FormSetList)) {
      result_.form_sets.push_back(ReadRecord<FORMSET_INFO>(offset));
      if (!ok_) return;
    }
  }

  void ReadFormSetLengths() {
    if (!Require(header_.FormSetLengths <= header_.ConditionVariableList)) return;
    ByteReader in(Claim(header_.FormSetLengths, header_.ConditionVariableList - header_.FormSetLengths));
    auto& lengths = result_.forms_package_lengths;
    lengths.resize(result_.form_sets.size());
    for (size_t row = 1; row < lengths.size(); ++row) lengths[row] = in.Read<FORMSET_LENGTH>().FormsPackageLength;
  }

  void ReadConditionVariables() {
    for (const uint64_t offset : ReadList(header_.ConditionVariableList, header_.ConditionVariableList)) {
      const auto record = ReadRecord<SPECIAL_CONTROL>(offset);
      ByteReader in(data_, offset + sizeof(record));
      Text paths = in.TerminatedText();
      Claim(offset + sizeof(record), ElementBytes(paths).size());
      if (!Require(in.Ok())) return;
      result_.special_controls.push_back({record, std::move(paths)});
    }
  }

  void ReadPages() {
    const auto offsets = ReadList(header_.PageList, 0);
    page_count_ = offsets.size();
    Require(page_count_ < kNoPage);
    for (size_t index = 0; ok_ && index < page_count_; ++index)
      result_.pages.push_back(ReadPage(offsets[index], index));
  }

  Page ReadPage(uint64_t offset, PageIndex index) {
    const auto record = ReadRecord<SETUP_PAGE>(offset);
    Require(record.PageIndex == index && record.ParentPageIndex < page_count_ &&
            record.FormSetIndex < result_.form_sets.size());
    Page page{.form_set = record.FormSetIndex,
              .form_id = record.FormId,
              .title = record.Title,
              .index = index,
              .parent = record.ParentPageIndex,
              .flags = record.Flags};
    for (const uint64_t control : ReadOffsets(offset + sizeof(record), record.ControlCount, header_.ControlList)) {
      if (!ok_) break;
      page.controls.push_back(std::make_shared<Control>(ReadControl(control)));
    }
    return page;
  }

  Control ReadControl(uint64_t offset) {
    const auto record = ReadRecord<SETUP_CONTROL>(offset);
    const uint64_t condition = record.Condition == 0 ? 0 : record.Opcode + static_cast<uint64_t>(record.Condition);
    Require(record.VariableIndex < result_.variables.size() && record.PageIndex < page_count_);
    Require(record.DestinationPageIndex == kNoPage || record.DestinationPageIndex < page_count_);
    Require(record.Opcode <= kLargestIfrOffset && condition <= kLargestIfrOffset);

    Control control{.type = static_cast<ControlType>(record.Type & kControlTypeMask),
                    .flags = record.Flags,
                    .page = record.PageIndex,
                    .ordinal = record.Ordinal,
                    .prompt = record.Prompt,
                    .help = record.Help,
                    .question_id = record.QuestionId,
                    .variable = record.VariableIndex,
                    .device_path = record.DevicePath,
                    .value_width = record.ValueWidth,
                    .destination_page = record.DestinationPageIndex,
                    .target_question_id = record.TargetQuestionId,
                    .opcode_offset = static_cast<uint32_t>(record.Opcode),
                    .condition_offset = static_cast<uint32_t>(condition)};

    const uint64_t width = record.DefaultWidth;
    ByteReader in(Claim(offset + sizeof(record), 2 * width + (sizeof(uint16_t) + width) * record.ExtraDefaultCount));
    control.manufacturing_default = ToVector(in.Take(width));
    control.standard_default = ToVector(in.Take(width));
    while (!in.AtEnd()) control.extra_defaults.push_back({in.U16(), ToVector(in.Take(width))});
    return control;
  }

  Bytes data_;
  size_t unclaimed_;
  bool ok_ = true;
  SETUP_DATA_HEADER header_{};
  size_t page_count_ = 0;
  SetupData result_;
};

}  // namespace

Result<SetupData> ParseSetupData(Bytes data) { return Parser(data).Parse(); }

}  // namespace vantrel::engine
