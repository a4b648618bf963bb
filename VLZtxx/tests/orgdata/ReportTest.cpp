// Reports and their group, sort and selection items: defaults, following field definitions,
// conditions that do not load, and what each file version holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "orgdata/reports/CRepGroupItem.h"
#include "orgdata/reports/CRepSelItem.h"
#include "orgdata/reports/CRepSortItem.h"
#include "orgdata/reports/CReport.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "project/CDoing.h"
#include "VLZtsm/CExprValueNode.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/ProjectFakes.h"
#include "tests/fixtures/RecordingWriter.h"

using namespace projectfakes;
using vlx::CReport;

namespace {

// Writes the on-demand values too, as the file writer does.
struct CWriter : CRecordingWriter {
  using CRecordingWriter::CRecordingWriter;
  void VisitOnDemand(XOnDmnd* value) override { value->Deliver(this); }
};

class ReportTest : public ::testing::Test {
protected:
  XPtr<CReport> NewReport() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChReport> made;
    project->CreateReport(&made);
    return XPtr<CReport>(dynamic_cast<CReport*>(made.get()));
  }
  LONG NewField() {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    return made ? made->GetId() : -1;
  }
  template <class T>
  void Set(vlx::CDataUnknown* object, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, 0);
  }
  void DeleteField(LONG id) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(field->QueryData());
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(ReportTest, ANewReportShowsDetailInLandscapeWithGridAndVerdanaParts) {
  auto report = NewReport();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Flags(), CReport::kDefaultFlags);
  EXPECT_EQ(report->ShowsGrid(), 1);
  EXPECT_EQ(report->ShowsDetail(), 1);
  CTextStyle header, total;
  ASSERT_TRUE(report->GetHeaderStyle(header));
  ASSERT_TRUE(report->GetTotalCountRowStyle(total));
  EXPECT_EQ(CString(header.font.lfFaceName), CString(u"Verdana"));
  EXPECT_EQ(header.font.lfHeight, -8);
  EXPECT_EQ(total.font.lfHeight, -10);
  EXPECT_EQ(total.font.lfWeight, 700);
  // The project's default report style: unfilled rows, a range of the box itself.
  CReportStyle style;
  ASSERT_TRUE(report->GetReportStyle(style));
  for (const CBackground* fill : {&style.oddFill, &style.evenFill}) EXPECT_EQ(fill->style, CBackground::STYLE_NONE);
  EXPECT_EQ(style.params1, (decltype(style.params1){2, 1}));
  EXPECT_EQ(style.params2, (decltype(style.params2){2, 1}));
}

TEST_F(ReportTest, DeletingAFieldRemovesItsItemsAndSummaryEntriesWithUndo) {
  auto report = NewReport();
  const LONG a = NewField(), b = NewField();
  XPtr<XChRepGroupItem> whole;
  ASSERT_TRUE(report->AddGroupItem(-1, &whole, nullptr));
  for (LONG id : {a, b}) {
    ASSERT_TRUE(report->AddGroupItem(id, nullptr, nullptr));
    ASSERT_TRUE(report->AddSortItem(id, nullptr, nullptr));
    ASSERT_TRUE(report->AddSelItem(id, nullptr, nullptr));
  }
  XPtr<XChRepSummary> sum;
  ASSERT_TRUE(whole->GetOrCreateSummary(0, &sum));
  auto* summary = dynamic_cast<vlx::CRepSummary*>(sum.get());
  for (LONG id : {a, b}) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    summary->SetValueById(vlx::CRepSummary::kMemberValue, field->QueryData(), 0);
  }
  const std::vector<LONG> groups{-1, a, b}, both{a, b};
  DeleteField(a);
  EXPECT_EQ(report->ItemKeys(vlx::kReportGroupItemClass), (std::vector<LONG>{-1, b}));
  EXPECT_EQ(report->ItemKeys(vlx::kReportSortItemClass), (std::vector<LONG>{b}));
  EXPECT_EQ(report->ItemKeys(vlx::kReportSelectionItemClass), (std::vector<LONG>{b}));
  EXPECT_EQ(summary->FieldIds(), (std::vector<LONG>{b}));
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(report->ItemKeys(vlx::kReportGroupItemClass), groups);
  EXPECT_EQ(report->ItemKeys(vlx::kReportSortItemClass), both);
  EXPECT_EQ(report->ItemKeys(vlx::kReportSelectionItemClass), both);
  EXPECT_EQ(summary->FieldIds().size(), 2u);
}

TEST_F(ReportTest, OlderVersionsDropTheRangeThePeersFlagAndTheCountColumn) {
  auto report = NewReport();
  const LONG a = NewField();
  ASSERT_TRUE(report->AddSelItem(a, nullptr, nullptr));
  ASSERT_TRUE(report->AddSelItem(vlx::CRepSelItem::kCountColumn, nullptr, nullptr));
  Set(report.get(), CReport::kFlagsValue, static_cast<BYTE>(CReport::kDefaultFlags | CReport::kWithPeers));
  Set(report.get(), 388, LONG{3});
  struct Case {
    DWORD version;
    bool range;
    BYTE flags;
    size_t children;
    DWORD losses;
  } cases[] = {{0x700F2, true, 0xC5, 2, 0},
               {0x600F2, true, 0xC5, 2, 0},
               {0x111F2, false, 0x45, 1, CReport::kLosesRange | CReport::kLosesPeers | CReport::kLosesCountColumn}};
  for (const Case& c : cases) {
    CWriter writer(c.version);
    report->EnumValues(&writer);
    report->EnumChildren(&writer);
    const auto ids = writer.Ids();
    for (LONG id : {356, 372, 388, 404}) EXPECT_EQ(std::count(ids.begin(), ids.end(), id) == 1, c.range) << std::hex << c.version;
    EXPECT_EQ(writer.As<BYTE>(CReport::kFlagsValue), c.flags);
    EXPECT_EQ(writer.children.size(), c.children);
    EXPECT_EQ(report->LossesFor(c.version), c.losses);
  }
}

// The whole-report group and the count column are items like the others: a file gives them back
// in their places.
TEST_F(ReportTest, TheWholeReportGroupAndTheCountColumnComeBackFromAFile) {
  auto report = NewReport();
  const LONG a = NewField();
  for (LONG key : {LONG{-1}, a}) ASSERT_TRUE(report->AddGroupItem(key, nullptr, nullptr));
  for (LONG key : {a, vlx::CRepSelItem::kCountColumn}) ASSERT_TRUE(report->AddSelItem(key, nullptr, nullptr));
  filefixtures::CTempFolder folder;
  for (const char* name : {"report.ztx", "report.glx"}) {
    SCOPED_TRACE(name);
    const std::u16string file = folder.File(name);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
    XPtr<XProject> opened;
    ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
    XPtr<XChReport> read;
    ASSERT_TRUE(opened->GetReport(report->GetId(), &read));
    auto* back = dynamic_cast<CReport*>(read.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ItemKeys(vlx::kReportGroupItemClass), (std::vector<LONG>{-1, a}));
    EXPECT_EQ(back->ItemKeys(vlx::kReportSelectionItemClass), (std::vector<LONG>{a, vlx::CRepSelItem::kCountColumn}));
  }
}

// A damaged condition must not turn into "every box": it stays as it was, is written back
// unchanged, and comes out as false.
TEST_F(ReportTest, AConditionThatDoesNotLoadIsKeptAndSelectsNothing) {
  auto report = NewReport();
  const BYTE junk[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    report->SetValueById(CReport::kConditionValue, junk, sizeof junk);
  }
  EXPECT_TRUE(report->IsConditionInvalid());
  XPtr<CExpression> condition;
  ASSERT_TRUE(report->GetExpression(&condition));
  ASSERT_TRUE(condition);
  EXPECT_FALSE(condition->IsEmpty());
  CWriter writer;
  report->EnumValues(&writer);
  std::vector<unsigned char> written;
  for (const auto& value : writer.values)
    if (value.id == CReport::kConditionValue) written = value.bytes;
  EXPECT_EQ(written, std::vector<unsigned char>(std::begin(junk), std::end(junk)));
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_FALSE(report->IsConditionInvalid());
  EXPECT_FALSE(report->GetExpression(nullptr));
}

TEST_F(ReportTest, ASortDirectionComesFromANumberOrAFlag) {
  auto report = NewReport();
  XPtr<XChRepSortItem> item;
  ASSERT_TRUE(report->AddSortItem(NewField(), &item, nullptr));
  EXPECT_FALSE(item->IsDescending());
  auto* sort = dynamic_cast<vlx::CDataUnknown*>(item.get());
  XVariant value;
  value.SetTag5(7);
  sort->SetValue(value);
  EXPECT_TRUE(item->IsDescending());
  value.SetString(u"down");
  sort->SetValue(value);
  EXPECT_FALSE(item->IsDescending());
  EXPECT_EQ(project->GetResult(), vlx::CRepSortItem::kBadValue);
}

TEST_F(ReportTest, TheConditionFollowsTheRemovalOfItsField) {
  auto report = NewReport(), other = NewReport();
  const LONG id = NewField();
  XPtr<XChFieldDef> field;
  project->GetFieldDef(id, &field);
  auto written = [](CReport* of) {
    CWriter writer;
    of->EnumValues(&writer);
    for (const auto& value : writer.values)
      if (value.id == CReport::kConditionValue) return value.bytes;
    return std::vector<unsigned char>();
  };
  {
    XPtr<CExpression> naming(new CExpression(new expression::CExprValueNode(field.get()), nullptr));
    const std::vector<BYTE> bytes = vlx::CExpressionOnDemand::Bytes(*naming, 0x700F2);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    report->SetValueById(CReport::kConditionValue, bytes.data(), static_cast<LONG>(bytes.size()));
  }
  const auto before = written(report.get());
  ASSERT_FALSE(before.empty());
  DeleteField(id);
  EXPECT_NE(written(report.get()), before);
  EXPECT_TRUE(written(other.get()).empty());  // a report without a condition keeps none
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(written(report.get()), before);
}
