// The table export over the sample chart in a view: the whole run from "Select Fields" to a
// comma-separated file, the dialog's own modes, the save dialog's types, the list separator of
// the user's locale, the boxes a chart's tree gives and the fields the boxes show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "ModalWatcher.h"
#include "NullHost.h"
#include "TempRegistry.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "XlBridge/ExportExcel.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/SaveTypeDialog.h"
#include "ZTViewCtrl/TableExport.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "controls/CopyTableDlg.h"
#include "controls/TableTemplate.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;
using Dlg = CCopyTableDlg;

// The application hub, with the user's locale the test gives.
class CExportApp : public CWinApp, public CChartAppImpl {
public:
  CExportApp() : CWinApp(u"TableExportTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  XLocaleInfo* getLocaleInfo() const override { return locale ? locale : CChartAppImpl::getLocaleInfo(); }
  XLocaleInfo* locale = nullptr;
};

CWnd* DialogItem(QWidget* dialog, int id) { return CWnd::FromHandle(dialog)->GetDlgItem(id); }
template <class Widget>
Widget* DialogControl(QWidget* dialog, int id) {
  return qobject_cast<Widget*>(DialogItem(dialog, id)->GetSafeHwnd());
}

// Selects the rows of the names in the list.
void SelectRows(QWidget* dialog, int id, const std::vector<CString>& names) {
  CListCtrl list(DialogItem(dialog, id)->GetSafeHwnd());
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const bool wanted = std::find(names.begin(), names.end(), list.GetItemText(row, 0)) != names.end();
    list.SetItemState(row, wanted ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
}

std::vector<CString> Rows(QWidget* dialog, int id) {
  CListCtrl list(DialogItem(dialog, id)->GetSafeHwnd());
  std::vector<CString> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) rows.push_back(list.GetItemText(row, 0));
  return rows;
}

void Click(QWidget* dialog, int id) { DialogControl<QAbstractButton>(dialog, id)->click(); }
// The button's command, as a click sends it once the button is enabled.
void Command(QWidget* dialog, int id) { CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, WPARAM(id), 0); }

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

void CollectName(XChPosition* box, void* names) {
  XPtr<XChField> field;
  CString text;
  if (CComparer::GetFieldByName(&field, box, u"Name")) CComparer::GetFieldText(text, field.get());
  static_cast<std::vector<CString>*>(names)->push_back(text);
}

CString NameOfBox(XChPosition* box) {
  std::vector<CString> names;
  CollectName(box, &names);
  return names[0];
}

class TableExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("table-export-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 700)));
    view.Init(subChart.get(), nullptr, nullptr);
  }
  void TearDown() override {
    view.DestroyWindow();
    frame.DestroyWindow();
    fs::remove_all(folder);
  }
  XChPosition* Box(const WCHAR* name) {
    std::vector<XChPosition*> boxes;
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    chart->ForEachBox([](XChPosition* box, void* list) { static_cast<std::vector<XChPosition*>*>(list)->push_back(box); },
                      &boxes, 0, 0);
    for (XChPosition* box : boxes) {
      std::vector<CString> names;
      CollectName(box, &names);
      if (names[0] == CString(name)) return box;
    }
    return nullptr;
  }
  void Select(XChPosition* position) {
    CZTElement* box = view.GetZTChart()->FindBox(position, 7);
    ASSERT_TRUE(box);
    view.GetSelection()->AddElement(box, false);
  }

  CTempRegistry registry;
  CExportApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CWnd frame;
  CZTExtView view;
  fs::path folder;
};

TEST_F(TableExportTest, ExportDataWritesTheChosenFieldsAndTheManagerToACommaSeparatedFile) {
  const fs::path target = folder / "staff.csv";
  int dialogs = 0;
  bool waitingInDialog = false;
  CModalWatcher watcher([&](QWidget* dialog) {
    if (++dialogs == 1) {
      waitingInDialog = QGuiApplication::overrideCursor() != nullptr;
      Click(dialog, Dlg::IDC_REMOVE_ALL);
      SelectRows(dialog, Dlg::IDC_AVAILABLE, {u"Name", u"Title"});
      Click(dialog, Dlg::IDC_ADD);
      EXPECT_EQ(Rows(dialog, Dlg::IDC_EXPORTED), (std::vector<CString>{u"Name", u"Title"}));
      DialogControl<QCheckBox>(dialog, Dlg::IDC_HEADERS)->setChecked(true);
      Click(dialog, Dlg::IDC_REPORTING);
      CComboBox basedOn(DialogItem(dialog, Dlg::IDC_BASED_ON_LIST)->GetSafeHwnd());
      basedOn.SetCurSel(basedOn.FindStringExact(-1, u"Name"));
      DialogControl<QComboBox>(dialog, Dlg::IDC_TARGET)->setCurrentIndex(CCopyTableInfo::ettFile);
      Click(dialog, IDOK);
    } else {
      auto* types = DialogControl<QComboBox>(dialog, IDC_FD_TYPE);
      auto* encoding = DialogControl<QComboBox>(dialog, CSaveTypeDialog::IDC_SAVE_TYPE);
      ASSERT_EQ(types->count(), 6);
      // The encoding shows for the two text types only, "ANSI" first.
      for (int type = 0; type < 6; ++type) {
        types->setCurrentIndex(type);
        EXPECT_EQ(encoding->isVisible(), type >= 4) << type;
      }
      EXPECT_EQ(encoding->itemText(0).toStdString(), "ANSI");
      types->setCurrentIndex(4);  // comma-separated
      DialogControl<QLineEdit>(dialog, IDC_FD_NAME)->setText(QString::fromStdString(target.string()));
      DialogControl<QToolButton>(dialog, IDOK)->click();
    }
  });
  EXPECT_TRUE(view.ExportTable(CCopyTableInfo::ettNotChosen, CZTExtView::eemNormal));
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(waitingInDialog) << "the wait cursor shows for the whole run";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  const std::string text = FileText(target);
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "Name, Title, ReportsTo\r\n");
  EXPECT_NE(text.find("\r\nOlivia Grant, Chief Financial Officer, Helen Carter\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nHelen Carter, Chief Executive Officer, \r\n"), std::string::npos) << text;
  CWinApp* profile = AfxGetApp();
  EXPECT_EQ(profile->GetProfileInt(Dlg::kProfileSection, Dlg::kProfileEntry, -1), 1u) << "the target chosen is kept";
}

TEST_F(TableExportTest, EveryWayOutRemovesTheWaitCursor) {
  CModalWatcher watcher([&](QWidget* dialog) { Click(dialog, IDCANCEL); });
  EXPECT_FALSE(view.ExportTable(CCopyTableInfo::ettNotChosen, CZTExtView::eemNormal)) << "Cancel";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  CZTExtView empty;
  EXPECT_FALSE(empty.ExportTable(CCopyTableInfo::ettClipboard, CZTExtView::eemNormal)) << "no project";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TableExportTest, SendToExcelInQuickModeTakesTheFieldsTheSelectedBoxShowsWithoutADialog) {
  Select(Box(u"Olivia Grant"));
  int dialogs = 0;
  CModalWatcher watcher([&](QWidget*) { ++dialogs; });
  CCopyTableInfo info(project.get());
  info.SetDialogMode(CCopyTableInfo::edmExportAtOnce);
  ASSERT_EQ(info.doCopyTableDlgModal(&view, 0), IDOK);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(info.GetColumns(), info.GetAllNames()) << "every field at once";
  std::vector<CString> fields = info.GetColumns();
  fields.push_back(u"Missing");
  CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(fields, subChart.get(), view.GetSelection());
  EXPECT_EQ(fields, (std::vector<CString>{u"Name", u"Title"})) << "the box's layout shows these";
  // Without a box selected the sub-chart's first level counts: the top box shows its photo too.
  view.GetSelection()->Clear();
  std::vector<CString> all = info.GetColumns();
  CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(all, subChart.get(), view.GetSelection());
  EXPECT_EQ(all.size(), 3u);
  EXPECT_TRUE(CCopyTableInfo(nullptr).doCopyTableDlgModal(&view, 0) == IDCANCEL) << "no fields: no dialog";
  EXPECT_EQ(dialogs, 0);
}

TEST_F(TableExportTest, AStoredTargetWithoutAnEntryLeavesTheListEmptyAndTheTargetAsItWas) {
  CCopyTableInfo info(project.get());
  info.SetTarget(CCopyTableInfo::ettExcel);
  info.GetColumns() = {u"Name", u"Shoe size"};
  CModalWatcher watcher([&](QWidget* dialog) {
    EXPECT_EQ(CWnd::FromHandle(dialog)->GetWindowText(), CString(u"Send to Excel"));
    EXPECT_EQ(DialogControl<QComboBox>(dialog, Dlg::IDC_TARGET)->currentIndex(), -1);
    EXPECT_FALSE(DialogItem(dialog, Dlg::IDC_TARGET)->IsWindowEnabled());
    EXPECT_EQ(Rows(dialog, Dlg::IDC_EXPORTED), std::vector<CString>{u"Name"}) << "a column that is no field is not shown";
    Click(dialog, IDOK);
  });
  ASSERT_EQ(info.doCopyTableDlgModal(&view, 0), IDOK);
  EXPECT_EQ(info.GetTarget(), CCopyTableInfo::ettExcel);
  EXPECT_EQ(info.GetColumns(), std::vector<CString>{u"Name"});
}

TEST_F(TableExportTest, AnOpenedTemplateKeepsTheLabelsThatAreFieldsAndSetsTheSortAtOnce) {
  CTableTemplate kept;
  kept.labels = {u"Title", u"Shoe size", u"name"};
  kept.reporting = CTableTemplate::kPositionIds;
  kept.apply = 2;
  kept.keys = {{u"Title", false}};
  const CString path = FromUtf8((folder / "t.ztt").string());
  ASSERT_TRUE(kept.Write(path));
  CCopyTableInfo info(project.get());
  info.SetNoSelection(true);
  CModalWatcher watcher([&](QWidget* dialog) {
    auto* copy = dynamic_cast<CCopyTableDlg*>(CWnd::FromHandle(dialog));
    ASSERT_TRUE(copy && copy->OpenTemplate(path));
    EXPECT_EQ(Rows(dialog, Dlg::IDC_EXPORTED), (std::vector<CString>{u"Title", u"name"}));
    EXPECT_TRUE(DialogControl<QAbstractButton>(dialog, Dlg::IDC_ACTIVE_SUBCHART)->isChecked()) << "no selection to export";
    EXPECT_TRUE(DialogControl<QAbstractButton>(dialog, Dlg::IDC_POSITION_IDS)->isChecked());
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(info.doCopyTableDlgModal(&view, 0), IDCANCEL);
  bool ascending = true;
  EXPECT_EQ(info.getStrInfo(0, ascending), CString(u"Title")) << "the keys are taken at once";
  EXPECT_FALSE(ascending);
  EXPECT_TRUE(info.GetColumns().empty()) << "the rest only on OK";
}

TEST_F(TableExportTest, TheTreeSkipsGroupsAndFollowsASubchartOnlyWhenAsked) {
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  XChPosition* root = dynamic_cast<vlx::XChartTree&>(*chart).GetRootPosition();
  ASSERT_TRUE(root);
  for (bool follow : {false, true}) {
    CXPositionList positions;
    CZTExtView::GetPositionTree(root, &positions, follow);
    std::vector<CString> names;
    for (XChPosition* box : positions) {
      EXPECT_TRUE(box->GetKind() >= 2 && box->GetKind() <= 4) << "kind " << box->GetKind() << " " << ToUtf8(NameOfBox(box).str());
      EXPECT_FALSE(box->GetFlags(0) & 4);
      CollectName(box, &names);
    }
    const auto count = [&](const WCHAR* name) { return std::count(names.begin(), names.end(), CString(name)); };
    EXPECT_EQ(count(u"Helen Carter"), 1) << follow;
    EXPECT_EQ(count(u"Nina Petrova"), 1) << follow;
    EXPECT_EQ(count(u"Tom Weber"), follow ? 1 : 0) << "the platform lead's sub-chart";
    EXPECT_LE(count(u"Aisha Khan"), 1);
  }
}

TEST_F(TableExportTest, CheckedSubchartsGiveAPersonOnceWhereASubchartRepeatsItsParentsBox) {
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  std::vector<XPtr<XChSubChart>> all;
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) all.emplace_back(item.get());
  ASSERT_GE(all.size(), 2u);
  std::vector<XChSubChart*> checked;
  for (const XPtr<XChSubChart>& one : all) checked.push_back(one.get());
  CXPositionList positions;
  CTableExport::CollectSubchartPositions(checked, positions);
  std::vector<CString> names;
  for (XChPosition* box : positions) {
    EXPECT_NE(box->GetKind(), 1) << "no co-manager group";
    CollectName(box, &names);
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(u"Aisha Khan")), 1) << "the platform lead heads her sub-chart";
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(u"Tom Weber")), 1);
}

TEST_F(TableExportTest, MoveUpAndDownStepSelectedFieldsPastUnselectedNeighboursOnly) {
  CCopyTableInfo info(project.get());
  info.GetColumns() = {u"Name", u"Title"};
  std::vector<std::vector<CString>> seen;
  CModalWatcher watcher([&](QWidget* dialog) {
    Click(dialog, Dlg::IDC_ADD_ALL);
    const std::vector<CString> all = Rows(dialog, Dlg::IDC_EXPORTED);
    ASSERT_GE(all.size(), 3u);
    // The first two rows selected: the first cannot rise, the second stays below it.
    SelectRows(dialog, Dlg::IDC_EXPORTED, {all[0], all[1]});
    Command(dialog, Dlg::IDC_MOVE_UP);
    seen.push_back(Rows(dialog, Dlg::IDC_EXPORTED));
    Command(dialog, Dlg::IDC_MOVE_DOWN);
    seen.push_back(Rows(dialog, Dlg::IDC_EXPORTED));
    SelectRows(dialog, Dlg::IDC_EXPORTED, {all[0]});
    Command(dialog, Dlg::IDC_MOVE_DOWN);
    seen.push_back(Rows(dialog, Dlg::IDC_EXPORTED));
    Click(dialog, IDOK);
  });
  ASSERT_EQ(info.doCopyTableDlgModal(&view, 0), IDOK);
  ASSERT_EQ(seen.size(), 3u);
  std::vector<CString> expected = seen[0];
  EXPECT_EQ(seen[0][0], CString(u"Name")) << "nothing moves above the first row";
  std::swap(expected[1], expected[2]);
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(seen[1], expected) << "both step down, the lower one first";
  EXPECT_EQ(info.GetColumns(), seen[2]) << "OK takes the export list's order";
}

TEST_F(TableExportTest, WorkbooksAndDocumentsAreWrittenUnderTheChosenName) {
  const CString text = u"Name\tCount\r\nAnn\t12\r\n";
  std::list<CAdvExportExcelInfo> cells{{0, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {-1, 1, 4}};
  for (const char* name : {"table.xlsx", "table.xls"}) {
    const CString path = FromUtf8((folder / name).string());
    EXPECT_TRUE(CZTExtView::ExportTableByTarget(CCopyTableInfo::ettExcel, path, &cells, text, false, false)) << name;
    EXPECT_TRUE(fs::file_size(folder / name) > 0) << name;
  }
  EXPECT_EQ(FileText(folder / "table.xls").substr(0, 4), "\xD0\xCF\x11\xE0") << "an .xls is a BIFF8 compound file";
  EXPECT_EQ(FileText(folder / "table.xlsx").substr(0, 2), "PK");
  std::vector<CString> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) { return told.push_back(box.text), IDOK; });
  EXPECT_FALSE(CZTExtView::ExportTableByTarget(CCopyTableInfo::ettExcel, u"/nonexistent-folder/t.xlsx", &cells, text,
                                               false, false))
      << "a workbook that was not saved is no success";
  EXPECT_EQ(told, std::vector<CString>{u"File creating error:\r\n/nonexistent-folder/t.xlsx"});
  const CString document = FromUtf8((folder / "table.docx").string());
  EXPECT_TRUE(CZTExtView::ExportTableByTarget(CCopyTableInfo::ettWord, document, nullptr, text, false, false));
  EXPECT_EQ(FileText(folder / "table.docx").substr(0, 2), "PK");
}

TEST(TableExportFileTypes, TheSaveDialogOffersTheInstalledProgramsTypes) {
  struct Case {
    int excel, word;
    int entries;
    std::vector<int> targets, encoded;
    const char* extension;
  } const cases[] = {
      {12, 12, 6, {2, 2, 3, 3, 4, 5}, {4, 5}, "xls"},
      {11, 0, 3, {2, 4, 5}, {1, 2}, "xls"},
      {0, 11, 3, {3, 4, 5}, {1, 2}, "doc"},
      {0, 0, 2, {4, 5}, {0, 1}, "txt"},
  };
  for (const Case& c : cases) {
    const CTableExport::CFileTypes types = CTableExport::FileTypes(c.excel, c.word);
    EXPECT_EQ(int(std::count(types.filter.str().begin(), types.filter.str().end(), u'|')), 2 * c.entries + 1);
    EXPECT_EQ(types.targets, c.targets) << c.excel << c.word;
    EXPECT_EQ(types.encoded, c.encoded);
    EXPECT_EQ(ToUtf8(types.defaultExtension.str()), c.extension);
  }
  EXPECT_EQ(CTableExport::FileTypes(11, 0).filter.Find(u"2007"), -1);
}

TEST(TableExportText, CommaSeparatedCellsUseTheLocalesListSeparatorAndQuoteWhatWouldSplit) {
  CExportApp app;
  EXPECT_EQ(CTableExport::ListSeparator(), u',');
  CIcuLocaleInfo german("de-DE");
  app.locale = &german;
  EXPECT_EQ(CTableExport::ListSeparator(), u';');
  EXPECT_EQ(ToUtf8(CTableExport::CommaSeparated(u"Name\tTitle\r\nAnn; Bo\tSay \"hi\"\r\nC\t\r\n", u';').str()),
            "Name; Title\r\n\"Ann; Bo\"; \"Say \"\"hi\"\"\"\r\nC; \r\n");
}

TEST(TableExportText, TextFilesAreWrittenInTheChosenEncoding) {
  const fs::path folder = fs::temp_directory_path() / ("table-text-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  struct Case {
    int target;
    bool unicode;
    std::string expected;
  } const cases[] = {
      {CCopyTableInfo::ettTabSeparated, false, "Caf\xE9\tB\r\n"},
      {CCopyTableInfo::ettCommaSeparated, false, "Caf\xE9, B\r\n"},
      {CCopyTableInfo::ettTabSeparated, true, std::string("\xFF\xFE" "C\0a\0f\0\xE9\0\t\0B\0\r\0\n\0", 18)},
  };
  for (const Case& c : cases) {
    const fs::path file = folder / "t.txt";
    ASSERT_TRUE(CTableExport::ToFile(c.target, FromUtf8(file.string()), nullptr, u"Caf\u00e9\tB\r\n", c.unicode, false));
    EXPECT_EQ(FileText(file), c.expected) << c.target << c.unicode;
  }
  fs::remove_all(folder);
}

TEST(TableExportText, AFileThatCannotBeWrittenSaysSo) {
  std::vector<CString> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) { return told.push_back(box.text), IDOK; });
  const CString path = u"/nonexistent-folder/staff.csv";
  EXPECT_FALSE(CZTExtView::ExportTableByTarget(CCopyTableInfo::ettCommaSeparated, path, nullptr, u"a\tb\r\n", false, true));
  EXPECT_EQ(told, std::vector<CString>{u"File creating error:\r\n/nonexistent-folder/staff.csv"});
}

}  // namespace
