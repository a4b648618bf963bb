// Blocks of reports in the older format read into reports of a real project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "ZTChart/text/OlderReports.h"
#include "ZTChart/text/ReportWrap.h"
#include "platform/ByteIO.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

// One report record in the older layout; fonts are written as "keep" (one byte).
class CRecord {
public:
  explicit CRecord(int version) : m_version(version) { out.U32(0xFE0100FE | (uint32_t(version) << 8)); }
  CRecord& Name(const std::string& name) {
    out.U32(static_cast<uint32_t>(name.size()));
    out.Bytes(name.data(), name.size());
    return *this;
  }
  CRecord& Groups(std::vector<uint32_t> fields) {
    out.U32(static_cast<uint32_t>(fields.size()));
    for (uint32_t f : fields) out.U32(f), Keep(), out.U32(2);
    return *this;
  }
  CRecord& Columns(std::vector<uint32_t> fields) {
    out.U32(static_cast<uint32_t>(fields.size()));
    for (uint32_t f : fields) {
      out.U32(f);
      if (m_version >= 2) Keep();
    }
    return *this;
  }
  CRecord& Sorts(std::vector<uint32_t> fields) {
    out.U32(static_cast<uint32_t>(fields.size()));
    for (uint32_t f : fields) out.U8(1), out.U32(f);
    return *this;
  }
  // An AND of two is-hidden tests of the fields.
  CRecord& HiddenTests(uint32_t a, uint32_t b) {
    out.U32(1), out.U32(1);
    out.U32(6), out.U8(1), out.U32(a);
    out.U32(6), out.U8(0), out.U32(b);
    return *this;
  }
  CRecord& NoCriterion() { return out.U32(0), *this; }
  // One entry for the detail group with a total of the field.
  CRecord& DetailTotal(uint32_t field) {
    out.U32(1);
    out.I32(-1);
    for (int slot = 0; slot < 4; ++slot) {
      out.U32(slot == 0 ? 1 : 0);
      if (slot == 0) out.U32(field);
      Keep();
    }
    out.U32(0), Keep();
    out.U8(1), out.U8(0);
    return *this;
  }
  CRecord& Tail() {
    for (int i = 0; i < 4; ++i) Keep();
    out.U8(1);  // landscape
    return *this;
  }
  std::vector<uint8_t> Bytes() const { return out.Data(); }

private:
  void Keep() { out.U8(1); }
  int m_version;
  CByteWriter out;
};

XVariant Block(const std::vector<std::vector<uint8_t>>& records) {
  CByteWriter out;
  out.U32(0xFD0100FD);
  out.U32(static_cast<uint32_t>(records.size()));
  for (const auto& r : records) out.U32(static_cast<uint32_t>(r.size())), out.Bytes(r.data(), r.size());
  XVariant block;
  block.SetBytes(static_cast<DWORD>(out.Size()), out.Data().data());
  return block;
}

class OlderReportsTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    project->BeginUpdate(0, 0, false);
    for (LONG id : {10, 11, 12}) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, id);
      ASSERT_TRUE(field);
    }
    project->EndUpdate(0, false);
  }

  bool Convert(const XVariant& block) {
    project->BeginUpdate(0, 0, false);
    const bool whole = ConvertOlderReports(project.get(), block);
    project->EndUpdate(0, false);
    return whole;
  }

  std::vector<XPtr<CReportWrap>> Reports() {
    XPtr<XIterator> list;
    project->EnumReports(&list);
    std::vector<XPtr<CReportWrap>> out;
    if (!list || !list->Restart()) return out;
    for (XPtr<vlx::XObj> item; list->GetNext(&item) && item;)
      out.push_back(XPtr<CReportWrap>(new CReportWrap(XPtr<XChReport>(item.get()).get(), project.get())));
    return out;
  }

  static CRecord Full(const std::string& name) {
    CRecord record(6);
    record.Name(name).Groups({10, 99}).Columns({11, 98}).Sorts({10}).HiddenTests(10, 11).DetailTotal(11).Tail();
    return record;
  }

  CNullHost host;
  XPtr<XProject> project;
};

}  // namespace

TEST_F(OlderReportsTest, ARecordReadsIntoAReportWithItsParts) {
  EXPECT_TRUE(Convert(Block({Full("Staff").Bytes()})));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const CReportWrap& report = *reports[0];
  EXPECT_EQ(report.name, u"Staff");
  ASSERT_EQ(report.groups.size(), 1u);  // field 99 is unknown
  EXPECT_EQ(report.groups[0]->GetKey(), 10);
  EXPECT_EQ(report.groups[0]->style.includeCount, 2u);
  ASSERT_EQ(report.columns.size(), 1u);
  EXPECT_EQ(report.columns[0].field->GetId(), 11);
  ASSERT_EQ(report.sorts.size(), 1u);
  EXPECT_EQ(report.sorts[0].flag, 1);
  ASSERT_EQ(report.detail->summaries[estTotals].fields.size(), 1u);
  EXPECT_EQ(report.detail->summaries[estTotals].fields[0]->GetId(), 11);
  EXPECT_EQ(report.style.landscape, 1);
  EXPECT_EQ(report.style.showDetail, 1);
  ASSERT_TRUE(report.style.selection.get());
  expression::IExprNode* root = nullptr;
  ASSERT_TRUE(report.style.selection->GetRootNode(&root) && root);
  EXPECT_EQ(root->GetType(), expression::IExprNode::etLogical);
  root->Release();
}

TEST_F(OlderReportsTest, DamagedRecordsCostOnlyThemselves) {
  std::vector<uint8_t> cut = Full("Cut").Bytes();
  cut.resize(cut.size() - 4);
  CRecord hugeCount(6);
  hugeCount.Name("Huge");
  std::vector<uint8_t> huge = hugeCount.Bytes();
  for (uint8_t b : {0xFF, 0xFF, 0xFF, 0x7F}) huge.push_back(b);  // two thousand million groups
  CRecord badMode(4);
  std::vector<uint8_t> mode = badMode.Name("Mode").Bytes();
  for (uint8_t b : {1, 0, 0, 0, 10, 0, 0, 0, 7, 0, 0, 0}) mode.push_back(b);  // count mode 7
  std::vector<uint8_t> unknownVersion = CRecord(9).Bytes();

  EXPECT_FALSE(Convert(Block({cut, Full("Kept").Bytes(), huge, mode, unknownVersion})));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]->name, u"Kept");
}

TEST_F(OlderReportsTest, OlderVersionsAndCriteriaThatCannotStand) {
  CRecord nameless(0);
  nameless.Groups({}).Columns({11}).Sorts({}).NoCriterion();
  std::vector<uint8_t> first = nameless.Bytes();
  for (uint8_t b : {0, 0, 0, 0, 1, 1}) first.push_back(b);  // no summary entries, two flags
  CRecord missingField(6);
  missingField.Name("Missing").Groups({}).Columns({}).Sorts({}).HiddenTests(10, 77).DetailTotal(11).Tail();
  EXPECT_TRUE(Convert(Block({first, missingField.Bytes()})));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]->name, u"Report1");
  EXPECT_EQ(reports[0]->columns.size(), 1u);
  // An is-hidden test of an unknown field stands as true, so the AND stays.
  EXPECT_TRUE(reports[1]->style.selection.get());

  XVariant empty = Block({});
  EXPECT_TRUE(Convert(empty));
  XVariant text;
  text.SetString(u"no block");
  EXPECT_TRUE(Convert(text));
  std::vector<uint8_t> shortBlock = {0xFD, 0x00, 0x01, 0xFD, 1, 0, 0, 0, 200, 0, 0, 0};
  XVariant cutBlock;
  cutBlock.SetBytes(static_cast<DWORD>(shortBlock.size()), shortBlock.data());
  EXPECT_FALSE(Convert(cutBlock));
  EXPECT_EQ(Reports().size(), 2u);
}

namespace {

// Field ids are the older numbers, except 12, which the older format lacks.
class CIdMap : public expression::IFieldMap {
public:
  LONG FieldToIndex(XChFieldDef* field) override { return field && field->GetId() != 12 ? field->GetId() : -1; }
  bool FindFieldType(vlx::XObj*, EFieldType&) override { return false; }
  bool ReservedQuery(void*, void*) override { return false; }
};

XPtr<XChFieldDef> FieldOf(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  project->GetFieldDef(id, &field);
  return field;
}

}  // namespace

TEST_F(OlderReportsTest, WrittenBlocksReadBackAndReportWhatTheyCannotHold) {
  using namespace expression;
  XPtr<XChFieldDef> name = FieldOf(project.get(), 10), salary = FieldOf(project.get(), 11), title = FieldOf(project.get(), 12);
  project->BeginUpdate(0, 0, false);
  CReportWrap staff(project.get(), u"Staff");
  XPtr<CRepGroupWrap> group(new CRepGroupWrap(project.get(), erftField));
  group->field = name;
  staff.groups.push_back(group);
  staff.columns = {{salary, u"", CTextStyle(0)}, {title, u"", CTextStyle(0)}};
  staff.sorts = {{name, 1}};
  staff.detail->summaries[estTotals].Add(salary.get());
  staff.detail->summaries[estTotals].Add(title.get());
  staff.style.selection = XPtr<CExpression>(new CExpression(
      new CExprLogNode(new CExprIsHiddenNode(name.get(), CExprIsHiddenNode::hoIsEmpty),
                       new CExprIsHiddenNode(salary.get(), CExprIsHiddenNode::hoIsNotHidden), CExprLogNode::oaAnd),
      nullptr));
  staff.Save(project.get());
  CReportWrap refused(project.get(), u"Refused");
  XVariant three;
  three.SetDouble(3);
  refused.style.selection = XPtr<CExpression>(new CExpression(
      new CExprBinaryNode(new CExprValueNode(salary.get()), new CExprConstNode(three, false), CExprBinaryNode::EBinaryOper(9)),
      nullptr));
  refused.Save(project.get());
  CReportWrap greek(project.get(), u"Ωmega");
  greek.Save(project.get());
  project->EndUpdate(0, false);

  CIdMap map;
  XVariant block;
  const COlderReportsWritten written = WriteOlderReports(project.get(), block, map);
  EXPECT_EQ(written.written, 2);
  EXPECT_EQ(written.leftOut, 1);
  EXPECT_TRUE(written.textLost);

  XPtr<XProject> other;
  ASSERT_EQ(XCreateProject(&other, &host, false, nullptr), 0);
  other->BeginUpdate(0, 0, false);
  for (LONG id : {10, 11}) {
    XPtr<XChFieldDef> field;
    other->CreateFieldDef(&field, id);
  }
  EXPECT_TRUE(ConvertOlderReports(other.get(), block));
  other->EndUpdate(0, false);
  XPtr<XIterator> list;
  other->EnumReports(&list);
  ASSERT_TRUE(list && list->Restart());
  ASSERT_EQ(list->GetSize(), 2);
  std::vector<XPtr<CReportWrap>> back;
  for (XPtr<vlx::XObj> item; list->GetNext(&item) && item;)
    back.push_back(XPtr<CReportWrap>(new CReportWrap(XPtr<XChReport>(item.get()).get(), other.get())));
  EXPECT_EQ(back[0]->name, u"Staff");
  EXPECT_EQ(back[1]->name, u"?mega");
  ASSERT_EQ(back[0]->groups.size(), 1u);
  EXPECT_EQ(back[0]->groups[0]->GetKey(), 10);
  ASSERT_EQ(back[0]->columns.size(), 1u);  // the column of field 12 is left out
  EXPECT_EQ(back[0]->columns[0].field->GetId(), 11);
  ASSERT_EQ(back[0]->sorts.size(), 1u);
  EXPECT_EQ(back[0]->sorts[0].flag, 1);
  ASSERT_EQ(back[0]->detail->summaries[estTotals].fields.size(), 1u);
  // The empty test came back as a comparison with the empty text, beside the is-hidden test.
  IExprNode* root = nullptr;
  ASSERT_TRUE(back[0]->style.selection.get() && back[0]->style.selection->GetRootNode(&root) && root);
  NodePtr held;
  held.Attach(root);
  auto* both = dynamic_cast<CExprLogNode*>(root);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->GetLeft()->GetType(), IExprNode::etBinary);
  auto* hidden = dynamic_cast<CExprIsHiddenNode*>(both->GetRight().get());
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->OPer(), CExprIsHiddenNode::hoIsNotHidden);
}

// The stand-alone host hands the engine both directions through its backing service.
TEST_F(OlderReportsTest, TheStandAloneHostConvertsThroughItsBacking) {
  project->BeginUpdate(0, 0, false);
  CReportWrap staff(project.get(), u"Staff");
  staff.sorts = {{FieldOf(project.get(), 10), 1}};
  staff.Save(project.get());
  project->EndUpdate(0, false);
  CZTIFHolderFake holder(host);
  XBacking& backing = holder;
  CIdMap map;
  XVariant block;
  ASSERT_TRUE(backing.ConvertReports(project.get(), block, &map));
  EXPECT_FALSE(backing.ConvertReports(project.get(), block, nullptr));

  XPtr<XProject> other;
  ASSERT_EQ(XCreateProject(&other, &host, false, nullptr), 0);
  other->BeginUpdate(0, 0, false);
  XPtr<XChFieldDef> field;
  other->CreateFieldDef(&field, 10);
  EXPECT_TRUE(backing.ConvertReports(other.get(), block));
  other->EndUpdate(0, false);
  XPtr<XIterator> list;
  other->EnumReports(&list);
  ASSERT_TRUE(list && list->Restart());
  XPtr<vlx::XObj> item;
  ASSERT_TRUE(list->GetNext(&item) && item);
  CReportWrap back(XPtr<XChReport>(item.get()).get(), other.get());
  EXPECT_EQ(back.name, u"Staff");
  ASSERT_EQ(back.sorts.size(), 1u);
  EXPECT_EQ(back.sorts[0].field->GetId(), 10);
}
