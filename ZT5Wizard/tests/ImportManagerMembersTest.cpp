#include <gtest/gtest.h>

#include <QTimer>

#include "ImportFixture.h"
#include "VLZtsm/CExpression.h"
#include "ZT5Wizard/CImportManager.h"
#include "wizard/CXWizardPropSheet.h"

namespace {

using ImportManagerMembersTest = ImportFixture;

LONG Refs(vlx::XObj* object) {
  object->AddRef();
  return object->Release();
}

TEST_F(ImportManagerMembersTest, ARenewedMapReplacesTheHeldOne) {
  CImportManager manager(db.get());
  EXPECT_EQ(manager.GetMapFormat(false), nullptr);
  XPtr<CMapFormat> first = manager.GetMapFormat(true);
  EXPECT_EQ(Refs(first.get()), 2);
  CMapFormat* second = manager.GetMapFormat(true);
  EXPECT_NE(second, first.get());
  EXPECT_EQ(manager.GetMapFormat(false), second);
  EXPECT_EQ(Refs(first.get()), 1) << "the manager let the first map go";
  EXPECT_NE(manager.GetMapSpecial(true), nullptr);
  EXPECT_EQ(manager.GetMapBreakAt(false), nullptr);
}

TEST_F(ImportManagerMembersTest, SourceNamesAndExpressions) {
  CImportManager manager(db.get());
  manager.SetOrigFieldName(3, u"Emp No");
  manager.SetOrigFieldName(3, u"EmpNo");
  manager.SetOrigFieldName(-1, u"ignored");
  EXPECT_EQ(manager.GetOrigFieldName(3), CString(u"EmpNo"));
  EXPECT_TRUE(manager.GetOrigFieldName(-1).IsEmpty());
  EXPECT_TRUE(manager.GetOrigFieldName(4).IsEmpty());

  XPtr<CExpression> filter = CExpression::New(true);
  manager.SetExpression(filter.get());
  EXPECT_EQ(Refs(filter.get()), 2);
  manager.SetExpression(nullptr);
  EXPECT_EQ(Refs(filter.get()), 1);
  manager.SetGroupExpression(filter.get());
  EXPECT_EQ(manager.GetGroupExpression(), filter.get());
}

TEST_F(ImportManagerMembersTest, ASourceFieldKeepsItsPlaceWhenRenamed) {
  CReferenceManager manager(db.get());
  EXPECT_EQ(manager.GetRefFldId(), -1);
  EXPECT_EQ(manager.GetSrcFldId(), -1);
  manager.AddSourceFieldId(u"Name", 4);
  manager.AddSourceFieldId(u"Dept", 2);
  manager.AddSourceFieldId(u"Full name", 4);
  const auto& fields = manager.GetSourceFields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].id, 4);
  EXPECT_EQ(fields[0].name, CString(u"Full name"));
  EXPECT_EQ(fields[1].id, 2);
}

TEST_F(ImportManagerMembersTest, TopOfChartMethodReadsUnknownNumbersAsTheReportsToValue) {
  CImportManager manager(db.get());
  CString name = u"kept";
  EXPECT_EQ(manager.GetTopOfChartMethod(&name), kTopLargestBranch) << "nothing stored";
  struct Case {
    LONG stored;
    ETopOfChart method;
    const char* name;
  };
  manager.PutParamStringW(1231, u"Chief", 1);
  for (const Case& c : {Case{0, kTopLargestBranch, "kept"}, Case{1, kTopPositionValue, "Chief"},
                        Case{2, kTopReportsToValue, "Chief"}, Case{7, kTopReportsToValue, "kept"}}) {
    manager.PutParamLong(1231, c.stored, -1);
    name = u"kept";
    EXPECT_EQ(manager.GetTopOfChartMethod(&name), c.method) << c.stored;
    EXPECT_EQ(Narrow(name), c.name) << c.stored;
  }
  manager.SetTopOfChartMethod(kTopPositionValue, u"Board");
  EXPECT_EQ(manager.GetTopOfChartMethod(nullptr), kTopPositionValue);
  EXPECT_EQ(Narrow(manager.GetParamStringW(1231, 1)), "Board");
}

TEST_F(ImportManagerMembersTest, TheLastFolderAndAdapterAreSharedByEveryRun) {
  {
    CImportManager first(db.get());
    first.GetPidMgr()->SetAdapterName(u"Zentara txt-Adapter");
    first.SetLastPath(u"/data/hr");
    first.SetLastAdapater(u"Zentara txt-Adapter");
  }
  CImportManager next(db.get());
  next.GetPidMgr()->SetAdapterName(u"Zentara xls-Adapter");
  EXPECT_EQ(Narrow(next.GetLastPath()), "/data/hr");
  EXPECT_EQ(Narrow(next.GetLastAdapater()), "Zentara txt-Adapter");
}

TEST_F(ImportManagerMembersTest, RefreshFlagsCountOnlyInARefreshRun) {
  CImportManager manager(db.get());
  ASSERT_TRUE(manager.Create(project.get(), nullptr, false, false, false));
  EXPECT_FALSE(manager.IsSavedDataAvailable()) << "the run's own project holds the settings";
  manager.SetRefreshFlag(1, true);
  EXPECT_FALSE(manager.IsNeedConvertHashes()) << "not a refresh run";

  CIPInfo refresh;
  refresh.m_nTarget = static_cast<EIPTarget>(100);
  manager.SetIPInfo(refresh);
  EXPECT_TRUE(manager.IsNeedConvertHashes());
  manager.ResetNeedConvertHashes();
  EXPECT_FALSE(manager.IsNeedConvertHashes());
  manager.SetRefreshFlag(1, false);
  EXPECT_TRUE(manager.IsNeedConvertHashes());

  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, false, false));
  EXPECT_FALSE(manager.IsNeedConvertHashes()) << "database mode";
  manager.ClearXChart();
}

TEST(AdapterInfoTest, FilterEntriesSkipEmptyTokens) {
  CAdapterInfoEx record;
  CString entry;
  EXPECT_TRUE(record.GetExt(0, entry)) << "an empty list answers entry 0";
  EXPECT_TRUE(entry.IsEmpty());
  EXPECT_FALSE(record.GetExt(1, entry));

  record.m_strExtensions = u";;a;b;";
  record.m_strDescriptions = u"A files;B files";
  EXPECT_EQ(record.GetDescCount(), 2);
  EXPECT_EQ(record.GetExtCount(), 2);
  ASSERT_TRUE(record.GetExt(1, entry));
  EXPECT_EQ(entry, CString(u"b"));
  EXPECT_FALSE(record.GetExt(2, entry));
  EXPECT_FALSE(record.GetDesc(-1, entry));
  ASSERT_TRUE(record.GetDesc(0, entry));
  EXPECT_EQ(entry, CString(u"A files"));

  record.m_strPath = u"/opt/zentara/libXls.so";
  const CAdapterInfoEx copy = record;
  EXPECT_EQ(copy.m_strPath, record.m_strPath);
  EXPECT_EQ(copy.m_strExtensions, record.m_strExtensions);
}

}  // namespace

namespace {

constexpr DLGTEMPLATE kSourcePage{401, u"Source", WS_CHILD | DS_CONTROL, 200, 100, u"MS Shell Dlg", 8, nullptr, 0};

using WizardSheetTest = ImportManagerFixture;

class CEndingWizardSheet : public CXWizardPropSheet {
public:
  explicit CEndingWizardSheet(CWizardManager* manager) : CXWizardPropSheet(manager, u"Import Wizard", u"") {}
  void EndSheetDialog(int code) override { EndDialog(code); }
};

// Cancel ends the sheet of a run that shows one; a silent run has no sheet to end.
TEST_F(WizardSheetTest, CancellingTheRunEndsItsSheetOnlyWhenItShowsOne) {
  const struct {
    ERunMode mode;
    INT_PTR result;
  } cases[] = {{kRunWizard, IDCANCEL}, {kRunNewChart, IDCANCEL}, {kRunSilent, IDOK}};
  for (const auto& run : cases) {
    CIPInfo info;
    info.m_nRunMode = run.mode;
    manager->SetIPInfo(info);
    CEndingWizardSheet sheet(manager.get());
    CPropertyPage page(kSourcePage);
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    manager->SetWizardPropSheet(&sheet);
    QTimer::singleShot(0, [&] {
      manager->CancelImportWizard();
      if (sheet.IsWindowVisible()) sheet.EndDialog(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), run.result) << run.mode;
    manager->SetWizardPropSheet(nullptr);
  }
}

}  // namespace
