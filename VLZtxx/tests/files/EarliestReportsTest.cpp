// Report definitions of version-4 files go between the stream and the host's conversion as one
// block: reading hands every whole block to the host once, writing stores what the host converts,
// with the written field list as the field map.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "VLZtsm/IFieldMap.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "files/RecordStream.h"
#include "objects/core/CAutoUpdate.h"
#include "platform/Stream.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XBacking.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"

namespace {

using Bytes = std::vector<BYTE>;

// A host whose backing records every block it is handed and answers the conversion for a save
// with the block it is given (none: it has no conversion). It asks the map about the fields it
// is told to.
class CReportHost : public projectfakes::CHost, public XBacking {
public:
  XBacking* getBacking() const override { return const_cast<CReportHost*>(this); }
  bool GetTemplatesPath(ETemplateType, CString&, bool) override { return false; }
  bool IsReaderAborted() override { return false; }
  bool ConvertReports(XProject*, XVariant& block) override {
    handed.emplace_back(block.GetBytes(), block.GetBytes() + block.GetLength());
    return true;
  }
  bool ConvertReports(XProject*, XVariant& block, expression::IFieldMap* map) override {
    ++asked;
    for (XChFieldDef* field : fields) {
      EFieldType type = eftDate;
      const bool answered = map->FindFieldType(field, type);
      seen.push_back({map->FieldToIndex(field), answered ? type : EFieldType(-1)});
    }
    if (!answer) return false;
    block.SetBytes(static_cast<DWORD>(answer->size()), answer->data());
    return true;
  }

  std::optional<Bytes> answer;
  std::vector<Bytes> handed;
  int asked = 0;
  std::vector<XChFieldDef*> fields;
  std::vector<std::pair<LONG, EFieldType>> seen;
};

Bytes Fixture(const char* name) {
  std::ifstream in(std::string(ZT_TESTDATA "/earliest/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Open(const Bytes& bytes, XIFHolder* host, XPtr<XProject>& project) {
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(&project, host, &source, eflAny, u".ztx");
}

struct CPiece {
  WORD tag;
  Bytes body;
};

// Group 34 of a version-4 file, its open and close words included.
std::vector<CPiece> ReportGroup(const Bytes& file) {
  std::vector<CPiece> group;
  ZTX::CRecordWalk walk(file.data(), file.size());
  for (ZTX::CRecord record; walk.Next(record);) {
    if (record.tag == 0x4022 || !group.empty()) group.push_back({record.tag, Bytes(record.body, record.body + record.length)});
    if (record.tag == 0x6022) break;
  }
  return group;
}

XPtr<XProject> NewProject(XIFHolder* host, bool withReport) {
  XPtr<XProject> project;
  XCreateProject(&project, host, true, nullptr);
  if (withReport) {
    CAutoUpdate update(project.get());
    XPtr<XChReport> report;
    project->CreateReport(&report);
  }
  return project;
}

XPtr<XChFieldDef> NewField(XProject* project, EFieldSchema schema, bool linked) {
  XPtr<XChFieldDef> field;
  project->CreateFieldDef(&field, -1);
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_HYPERLINKED);
  style.schema = schema;
  style.flags = linked ? DWORD(CFieldDefStyle::F_HYPERLINKED) : 0u;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&style), field.get()));
  return field;
}

}  // namespace

TEST(EarliestReports, WholeBlocksReachTheHostOnceAndBrokenOnesNever) {
  const struct {
    const char* fixture;
    std::vector<std::string> handed;
  } cases[] = {
      {"reports.ztx", {std::string("REPORT\0\1\2\3", 10)}},
      {"reports-overrun.ztx", {}},
      {"reports-restart.ztx", {"NEW"}},
      {"reports-huge.ztx", {}},
  };
  for (const auto& c : cases) {
    CReportHost host;
    XPtr<XProject> project;
    ASSERT_EQ(Open(Fixture(c.fixture), &host, project), 0) << c.fixture;
    std::vector<std::string> handed;
    for (const Bytes& block : host.handed) handed.emplace_back(block.begin(), block.end());
    EXPECT_EQ(handed, c.handed) << c.fixture;
    XPtr<XChFieldDef> name;
    EXPECT_TRUE(project->GetFieldDef(0, &name)) << c.fixture;
  }
}

// A block longer than one record is cut into pieces of 65280 bytes; reading the file hands the
// same bytes back.
TEST(EarliestReports, ConvertedReportsAreWrittenInPiecesAndReadBack) {
  CReportHost host;
  Bytes block(0xFF00 + 10);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
  host.answer = block;
  const XPtr<XProject> project = NewProject(&host, true);
  const Bytes saved = filefixtures::SavedStream(project.get(), eflProject4);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(host.asked, 1);
  const std::vector<CPiece> group = ReportGroup(saved);
  ASSERT_EQ(group.size(), 5u);
  EXPECT_EQ(group[1].tag, 0xA8);
  EXPECT_EQ(group[1].body, (Bytes{0x0A, 0xFF, 0, 0}));
  EXPECT_EQ(group[2].tag, 0xA7);
  EXPECT_EQ(group[2].body.size(), 0xFF00u);
  EXPECT_EQ(group[3].tag, 0xA7);
  EXPECT_EQ(group[3].body.size(), 10u);
  EXPECT_EQ(group[4].tag, 0x6022);

  CReportHost reader;
  XPtr<XProject> again;
  ASSERT_EQ(Open(saved, &reader, again), 0);
  EXPECT_EQ(reader.handed, std::vector<Bytes>{block});
}

// Without reports, without a conversion or with an empty block the group stays empty.
TEST(EarliestReports, NothingConvertedLeavesTheGroupEmpty) {
  const struct {
    bool withReport;
    std::optional<Bytes> answer;
    int asked;
  } cases[] = {
      {true, std::nullopt, 1},
      {true, Bytes{}, 1},
      {false, Bytes{1, 2, 3}, 0},
  };
  for (const auto& c : cases) {
    CReportHost host;
    host.answer = c.answer;
    const XPtr<XProject> project = NewProject(&host, c.withReport);
    const std::vector<CPiece> group = ReportGroup(filefixtures::SavedStream(project.get(), eflProject4));
    ASSERT_EQ(group.size(), 2u) << c.asked;
    EXPECT_EQ(group[0].tag, 0x4022);
    EXPECT_EQ(group[1].tag, 0x6022);
    EXPECT_EQ(host.asked, c.asked);
  }
}

// The map numbers fields as the written field list does, where a linked picture takes two
// entries, and gives each field the type version-4 reports know it by; a missing field has no
// number and no type.
TEST(EarliestReports, TheFieldMapNumbersAndTypesTheWrittenFields) {
  CReportHost host;
  host.answer = Bytes{1};
  const XPtr<XProject> project = NewProject(&host, true);
  XPtr<XIterator> defaults;
  project->EnumFieldDefs(&defaults);
  LONG base = 0;
  for (XPtr<vlx::XObj> item; defaults && defaults->GetNext(&item) && item;) ++base;
  const struct {
    XPtr<XChFieldDef> field;
    LONG index;  // after the project's own fields
    EFieldType type;
  } cases[] = {
      {NewField(project.get(), efsName, false), 0, eftName},
      {NewField(project.get(), efsPicture, true), 1, eftText},
      {NewField(project.get(), efsMoney, false), 3, eftAmount},
      {NewField(project.get(), efsNumber, false), 4, eftAmount},
      {NewField(project.get(), efsPicture, false), 5, eftNone},
      {NewField(project.get(), efsDate, false), 6, eftText},
      {NewField(project.get(), efsGeneral, false), 7, eftText},
      {nullptr, -1 - base, eftNone},
  };
  for (const auto& c : cases) host.fields.push_back(c.field.get());
  ASSERT_FALSE(filefixtures::SavedStream(project.get(), eflProject4).empty());
  ASSERT_EQ(host.seen.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(host.seen[i].first, base + cases[i].index) << i;
    EXPECT_EQ(host.seen[i].second, cases[i].type) << i;
  }
}
