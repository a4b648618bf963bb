// The compare dialogs: the report types offered by the installed Excel, the sides filled from a
// project, the files of the previous compare reopened, and OK refusing keys that cannot be paired.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DeltaReportFixture.h"
#include "DocumentFixture.h"
#include "TempRegistry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "app/ZentaraApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "tools/deltareports/CompareDlgs.h"

namespace {

namespace fs = std::filesystem;
using DeltaReports::CDeltaReportsDlg;
using DeltaReports::CRefProjectDlg;
using DeltaReports::g_DeltaRememberedChoices;
using DeltaReports::TDeltaRememberedChoices;
using deltafixture::CSide;
using doctest::CShownBoxes;

TEST(DeltaReportTypesTest, TheFilterAndTheKindFollowTheExcelVersion) {
  GetMainResources();
  const struct {
    int excel;
    const char16_t* first;  // the first entry of the filter
    const char16_t* extension;
    std::vector<int> encoded;
    std::vector<int> kinds;  // by entry
  } cases[] = {
      {12, u"Microsoft Excel Workbook (*.xls)|*.xls|Microsoft Excel 2007", u"xls", {2, 3}, {1, 1, 2, 3, 4}},
      {11, u"Microsoft Excel Workbook (*.xls)|*.xls|Tab Separated", u"xls", {1, 2}, {1, 2, 3, 4}},
      {0, u"Tab Separated (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|XML", u"txt", {0, 1}, {2, 3, 4}},
  };
  for (const auto& c : cases) {
    const DeltaReports::TReportFilter filter = DeltaReports::ReportFilterFor(c.excel);
    EXPECT_EQ(filter.filter.str().rfind(c.first, 0), 0u) << c.excel << ": " << ToUtf8(filter.filter.str());
    EXPECT_EQ(filter.filter.str().find(u"xlsx") != std::u16string::npos, c.excel >= 12) << c.excel;
    EXPECT_EQ(filter.defaultExtension.str(), c.extension) << c.excel;
    EXPECT_EQ(filter.encodedEntries, c.encoded) << c.excel;
    for (size_t entry = 0; entry < c.kinds.size(); ++entry)
      EXPECT_EQ(DeltaReports::ReportKindFor(c.excel, int(entry)), c.kinds[entry]) << c.excel << " entry " << entry;
  }
}

struct DeltaReportsDlgTest : ::testing::Test {
  CTempRegistry registry;
  CZentaraApp app;
  CSide compare, to;
  LONG compareKey = -1, compareDate = -1, toKey = -1, toOther = -1;
  fs::path compareFile, toFile;

  DeltaReportsDlgTest() { GetMainResources(); }
  void SetUp() override {
    g_DeltaRememberedChoices = TDeltaRememberedChoices();
    compareKey = compare.Field(u"Id", efsGeneral);
    compareDate = compare.Field(u"Hired", efsDate);
    compare.Field(u"Photo", efsPicture);
    toKey = to.Field(u"Id", efsGeneral);
    toOther = to.Field(u"Code", efsGeneral);
    compareFile = registry.Folder() / "compare.ztx";
    toFile = registry.Folder() / "to.ztx";
    ASSERT_EQ(XSaveProjectFile(compare.project.get(), compareFile.u16string().c_str(), eflProject7, true), 0);
    ASSERT_EQ(XSaveProjectFile(to.project.get(), toFile.u16string().c_str(), eflProject7, true), 0);
  }
  void TearDown() override { g_DeltaRememberedChoices = TDeltaRememberedChoices(); }

  void Remember(int side, const fs::path& file, LONG key, LONGLONG chart) {
    g_DeltaRememberedChoices.sides[side] = {CString(file.u16string().c_str()), key, chart};
  }
  // Runs the script once the dialog has handled what it posted itself, then answers.
  template <class Dialog>
  static int Run(Dialog& dialog, const std::function<void(Dialog&)>& script, int answer) {
    QTimer::singleShot(30, [&] {
      QApplication::processEvents();
      script(dialog);
      if (dialog.GetSafeHwnd()) dialog.SendMessage(WM_COMMAND, answer, 0);
    });
    return int(dialog.DoModal());
  }
  static CComboBox Combo(CWnd& dialog, int id) { return CComboBox(dialog.GetDlgItem(id)->GetSafeHwnd()); }
  static LONG SelectedField(CWnd& dialog, int id) {
    CComboBox box = Combo(dialog, id);
    return box.GetCurSel() < 0 ? -1 : LONG(box.GetItemData(box.GetCurSel()));
  }
  static void SelectField(CWnd& dialog, int id, LONG field) {
    CComboBox box = Combo(dialog, id);
    for (int row = 0; row < box.GetCount(); ++row)
      if (LONG(box.GetItemData(row)) == field) box.SetCurSel(row);
  }
  static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
};

TEST_F(DeltaReportsDlgTest, WithoutADocumentNothingUsesTheCurrentProjectAndOkAsksForTheCharts) {
  CShownBoxes boxes;
  CDeltaReportsDlg dialog(nullptr);
  dialog.Settings().flags = 0x3F;
  EXPECT_EQ(Run<CDeltaReportsDlg>(dialog,
                                  [&](CDeltaReportsDlg& d) {
                                    EXPECT_FALSE(Enabled(d, CDeltaReportsDlg::IDC_COMPARE_CURRENT));
                                    EXPECT_FALSE(Enabled(d, CDeltaReportsDlg::IDC_TO_CURRENT));
                                    EXPECT_FALSE(Enabled(d, CDeltaReportsDlg::IDC_SELECT_FIELDS));
                                    EXPECT_TRUE(Enabled(d, CDeltaReportsDlg::IDC_COMPARE_BROWSE));
                                    d.SendMessage(WM_COMMAND, IDOK, 0);
                                    EXPECT_TRUE(d.GetSafeHwnd()) << "the dialog stays";
                                  },
                                  IDCANCEL),
            IDCANCEL);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Select first chart."});
  EXPECT_EQ(dialog.Settings().flags & 0x3, 0u);
}

TEST_F(DeltaReportsDlgTest, ASideIsFilledOnlyFromAProjectWithACandidateKey) {
  // A project whose only field is a picture.
  CSide pictures;
  pictures.Field(u"Photo", efsPicture);
  std::vector<XPtr<XChFieldDef>> others;
  XPtr<XIterator> definitions;
  pictures.project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);)
    if (auto* definition = dynamic_cast<XChFieldDef*>(item.get()); definition && definition->GetType() != eftPicture)
      others.emplace_back(definition);
  for (const auto& definition : others) pictures.project->ExecuteCommand(XCommand(definition.get()));
  CShownBoxes boxes;
  CDeltaReportsDlg dialog(nullptr);
  Run<CDeltaReportsDlg>(dialog,
                        [&](CDeltaReportsDlg& d) {
                          ASSERT_TRUE(d.LoadSide(compare.project.get(), CDeltaReportsDlg::Compare, true));
                          EXPECT_EQ(d.Side(CDeltaReportsDlg::Compare).chartIds, std::vector<LONGLONG>{compare.ChartId()});
                          CComboBox fields = Combo(d, CDeltaReportsDlg::IDC_COMPARE_FIELD);
                          bool picture = false, key = false;
                          for (int row = 0; row < fields.GetCount(); ++row) {
                            CString name;
                            fields.GetLBText(row, name);
                            picture |= name.str() == u"Photo";
                            key |= LONG(fields.GetItemData(row)) == compareKey;
                          }
                          EXPECT_FALSE(picture) << "a picture is no key";
                          EXPECT_TRUE(key);
                          EXPECT_TRUE(Enabled(d, CDeltaReportsDlg::IDC_SELECT_FIELDS));
                          const std::vector<LONG>& chosen = d.ChosenFields();
                          EXPECT_NE(std::find(chosen.begin(), chosen.end(), compareDate), chosen.end());
                          EXPECT_EQ(chosen.size(), size_t(fields.GetCount()));
                        },
                        IDCANCEL);
  EXPECT_TRUE(boxes.texts.empty());
  CDeltaReportsDlg other(nullptr);
  Run<CDeltaReportsDlg>(other,
                        [&](CDeltaReportsDlg& d) {
                          EXPECT_FALSE(d.LoadSide(pictures.project.get(), CDeltaReportsDlg::To, true));
                          EXPECT_EQ(Combo(d, CDeltaReportsDlg::IDC_TO_CHART).GetCount(), 0) << "the side stays empty";
                        },
                        IDCANCEL);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"This file cannot be compared."});
}

TEST_F(DeltaReportsDlgTest, AChosenFileThatIsNoProjectCannotBeOpened) {
  const fs::path text = registry.Folder() / "notes.ztx";
  std::ofstream(text) << "no chart here";
  CShownBoxes boxes;
  CDeltaReportsDlg dialog(nullptr);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* files = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!files || !files->GetSafeHwnd()->isVisible()) return;
    poll.stop();
    files->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(text.u16string().c_str()));
    files->SendMessage(WM_COMMAND, IDOK, 0);
  });
  poll.start(10);
  Run<CDeltaReportsDlg>(dialog,
                        [&](CDeltaReportsDlg& d) {
                          d.SendMessage(WM_COMMAND, CDeltaReportsDlg::IDC_TO_BROWSE, 0);
                          EXPECT_FALSE(d.Side(CDeltaReportsDlg::To).project);
                          EXPECT_TRUE(d.GetDlgItem(CDeltaReportsDlg::IDC_TO_PATH)->GetWindowText().IsEmpty());
                        },
                        IDCANCEL);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Can't open file: " + text.string()});
}

TEST_F(DeltaReportsDlgTest, ThePreviousFilesAreReopenedWithTheirChartAndKey) {
  Remember(TDeltaRememberedChoices::Compare, compareFile, compareDate, compare.ChartId());
  Remember(TDeltaRememberedChoices::To, toFile, toOther, to.ChartId());
  CShownBoxes boxes;
  CDeltaReportsDlg dialog(nullptr);
  Run<CDeltaReportsDlg>(dialog,
                        [&](CDeltaReportsDlg& d) {
                          EXPECT_EQ(d.GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_PATH)->GetWindowText().str(),
                                    compareFile.u16string());
                          EXPECT_EQ(d.GetDlgItem(CDeltaReportsDlg::IDC_TO_PATH)->GetWindowText().str(), toFile.u16string());
                          EXPECT_EQ(SelectedField(d, CDeltaReportsDlg::IDC_COMPARE_FIELD), compareDate);
                          EXPECT_EQ(SelectedField(d, CDeltaReportsDlg::IDC_TO_FIELD), toOther);
                          EXPECT_EQ(Combo(d, CDeltaReportsDlg::IDC_TO_CHART).GetCurSel(), 0);
                          EXPECT_TRUE(d.Side(CDeltaReportsDlg::To).project);
                        },
                        IDCANCEL);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(DeltaReportsDlgTest, OkRefusesKeysThatCannotBePaired) {
  Remember(TDeltaRememberedChoices::Compare, compareFile, compareKey, compare.ChartId());
  Remember(TDeltaRememberedChoices::To, toFile, toKey, to.ChartId());
  const struct {
    const char* what;
    bool dateKey;       // the Compare key is the date field
    bool reference;     // a reference keyed by the date field
    std::string shown;
  } cases[] = {
      {"a date against a text", true, false, "The selected unique fields have non-comparable types."},
      {"a reference keyed by a date", false, true, "The selected reference unique field has non-comparable type."},
  };
  for (const auto& c : cases) {
    CShownBoxes boxes;
    CDeltaReportsDlg dialog(nullptr);
    if (c.reference) {
      dialog.Settings().refProject = compare.project;
      dialog.Settings().refKeyField = compareDate;
      dialog.Settings().flags |= DeltaReports::TDeltaReportSettings::CompareToReference;
    }
    EXPECT_EQ(Run<CDeltaReportsDlg>(dialog,
                                    [&](CDeltaReportsDlg& d) {
                                      if (c.dateKey) SelectField(d, CDeltaReportsDlg::IDC_COMPARE_FIELD, compareDate);
                                      d.SendMessage(WM_COMMAND, IDOK, 0);
                                      EXPECT_TRUE(d.GetSafeHwnd()) << c.what << ": the dialog stays";
                                    },
                                    IDCANCEL),
              IDCANCEL)
        << c.what;
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.shown}) << c.what;
  }
}

TEST_F(DeltaReportsDlgTest, TheReferenceIsKeptOnlyWhileItsBoxIsChecked) {
  Remember(TDeltaRememberedChoices::Reference, toFile, toOther, to.ChartId());
  DeltaReports::TDeltaReportSettings settings;
  settings.flags |= DeltaReports::TDeltaReportSettings::CompareToReference;
  CShownBoxes boxes;
  {
    CRefProjectDlg dialog(nullptr, settings);
    EXPECT_EQ(Run<CRefProjectDlg>(dialog,
                                  [&](CRefProjectDlg& d) {
                                    EXPECT_EQ(d.GetDlgItem(CRefProjectDlg::IDC_PATH)->GetWindowText().str(),
                                              toFile.u16string());
                                    EXPECT_EQ(SelectedField(d, CRefProjectDlg::IDC_FIELD), toOther);
                                    EXPECT_FALSE(Enabled(d, CRefProjectDlg::IDC_CURRENT)) << "no document";
                                  },
                                  IDOK),
              IDOK);
  }
  EXPECT_TRUE(settings.refProject);
  EXPECT_EQ(settings.refKeyField, toOther);
  EXPECT_EQ(settings.refChartId, to.ChartId());
  {
    CRefProjectDlg dialog(nullptr, settings);
    Run<CRefProjectDlg>(dialog,
                        [&](CRefProjectDlg& d) {
                          CButton(d.GetDlgItem(CRefProjectDlg::IDC_USE_REFERENCE)->GetSafeHwnd()).SetCheck(0);
                          d.SendMessage(WM_COMMAND, CRefProjectDlg::IDC_USE_REFERENCE, 0);
                          EXPECT_FALSE(Enabled(d, CRefProjectDlg::IDC_BROWSE));
                        },
                        IDOK);
  }
  EXPECT_FALSE(settings.refProject);
  EXPECT_EQ(settings.flags & DeltaReports::TDeltaReportSettings::CompareToReference, 0u);
  EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
