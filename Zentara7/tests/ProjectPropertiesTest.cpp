// The project properties sheet on a copy of the sample: what General, Summary and Contents show,
// what OK saves into the project and the file, and the page the sheet opens on.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "document/FileSummaryWriter.h"
#include "document/ModelProperties.h"
#include "document/ProjectProperties.h"
#include "document/ZTTransaction.h"
#include "platform/ui/TreeCtrl.h"
#include "vlx/XData.h"

namespace chartwin {
namespace {

// What getfattr reads of the attribute; empty when the file has none.
std::string Attribute(const CString& path, const char* name) {
  const std::string command = "getfattr --only-values --absolute-names -n " + std::string(name) + " '" +
                              ToUtf8(path.str()) + "' 2>/dev/null";
  std::string value;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    for (int c; (c = std::fgetc(pipe)) != EOF;) value += char(c);
    ::pclose(pipe);
  }
  return value;
}

template <class T>
T* Item(CWnd& page, int id) {
  CWnd* item = page.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

// The branch's texts, the branch's own first.
std::vector<std::string> Branch(CTreeCtrl& tree, HTREEITEM root) {
  std::vector<std::string> texts{ToUtf8(tree.GetItemText(root).str())};
  for (HTREEITEM child = tree.GetChildItem(root); child; child = tree.GetNextSiblingItem(child))
    texts.push_back(ToUtf8(tree.GetItemText(child).str()));
  return texts;
}

class ProjectPropertiesTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    subChart.Release();
    copy = File("sample.ztx");
    std::filesystem::copy_file(ZT_TESTDATA "/sample/sample.ztx", ToUtf8(copy.str()));
    document = Opened(copy);
    ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
    CProjectProps::s_lastPage = 0;
  }
  CZTModel* Model() { return &document->GetModel(); }
  XProject* Project() { return document->GetXProject(); }
  CProjectStyle StoredTexts() {
    CProjectStyle style(0xF80);
    if (!Project()->GetProjectStyle(style)) style.members = 0;
    return style;
  }
  // Runs the script on the sheet once Project Properties shows it.
  void RunSheet(CZentaraView* view, std::function<void(CProjectProps&)> script) {
    QTimer::singleShot(0, [script] {
      auto* sheet = dynamic_cast<CProjectProps*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_TRUE(sheet);
      script(*sheet);
    });
    Run(view, 132);
  }

  CString copy;
};

TEST_F(ProjectPropertiesTest, GeneralNamesTheFileItsTypeSizeAndTimes) {
  CGlobalPropPage page(Model());
  EXPECT_EQ(page.m_name, CString(u"sample.ztx"));
  EXPECT_EQ(page.m_location, copy.Left(copy.ReverseFind(u'/')));
  EXPECT_EQ(page.m_type, CString(u"Zentara 7 Chart"));
  const auto size = std::filesystem::file_size(ToUtf8(copy.str()));
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.1fKB (%d bytes)", size / 1024.0, int(size));
  EXPECT_EQ(ToUtf8(page.m_size.str()), expected);
  EXPECT_NE(page.m_modified, CString(u"(unknown)"));
  EXPECT_NE(page.m_accessed, CString(u"(unknown)"));
  EXPECT_EQ(page.m_readOnly + page.m_hidden + page.m_archive + page.m_system, 0);

  // A read-only file whose name starts with a dot.
  const CString hidden = File(".hidden.ztx");
  std::filesystem::copy_file(ToUtf8(copy.str()), ToUtf8(hidden.str()));
  ::chmod(ToUtf8(hidden.str()).c_str(), 0444);
  document->SetPathName(hidden);
  CGlobalPropPage flagged(Model());
  EXPECT_EQ(flagged.m_hidden, 1);
  EXPECT_EQ(flagged.m_readOnly, ::geteuid() == 0 ? 0 : 1);
}

TEST_F(ProjectPropertiesTest, TypeTextsAndAnUnsavedDocument) {
  const std::pair<LONG, const char16_t*> types[] = {
      {1, u"Zentara 4 Chart"}, {4, u"Zentara Plug-in 2.0 XML Chart"}, {13, u"Zentara 7 Chart"},
      {16, u"Zentara 7 XML Chart"}, {0, u"Unknown"}, {17, u"Unknown"}};
  for (auto [type, text] : types) EXPECT_EQ(CGlobalPropPage::TypeText(type), CString(text)) << type;

  std::unique_ptr<CZentaraDoc> fresh = NewDocument();
  CGlobalPropPage page(&fresh->GetModel());
  EXPECT_TRUE(page.m_name.IsEmpty() && page.m_location.IsEmpty() && page.m_size.IsEmpty());
  EXPECT_EQ(page.m_created, CString(u"(unknown)"));
  EXPECT_EQ(page.m_modified, CString(u"(unknown)"));
  CHierPropPage summary(&fresh->GetModel());
  summary.m_title = u"Never saved";
  CZTTransaction step(&fresh->GetModel(), u"Project properties");
  summary.Save();  // no file to write: the project still takes the text
}

TEST_F(ProjectPropertiesTest, SaveChangesOnlyWhatDiffersAndWritesTheFileSummary) {
  // The project starts with a title and a manager set.
  CProjectStyle start(CProjectStyle::M_PROJECT_VALUE1 | CProjectStyle::M_PROJECT_VALUE3);
  start.projectValue1.SetString(u"Old title");
  start.projectValue3.SetString(u"Boss");
  {
    CZTTransaction step(Model(), u"setup");
    Model()->ChangeProperties(static_cast<vlx::XObj*>(Project()), MakeProperty(XP_PROJECT, start).get(), 0, 0);
  }
  const CProjectStyle before = StoredTexts();
  CHierPropPage page(Model());
  EXPECT_EQ(page.m_title, CString(u"Old title"));
  EXPECT_EQ(page.m_manager, CString(u"Boss"));
  const CString author = page.m_author;
  page.m_title = u"";            // cleared: the field stays, empty
  page.m_company = u"Acme";      // typed: the field is added
  page.m_email = u"new@example.org";
  const int steps = UndoCount(Project());
  {
    CZTTransaction step(Model(), u"Project properties");
    page.Save();
  }
  EXPECT_EQ(UndoCount(Project()), steps + 1);
  EXPECT_EQ(LastStep(Project()), u"Project properties");
  const CProjectStyle saved = StoredTexts();
  EXPECT_TRUE(saved.members & CProjectStyle::M_PROJECT_VALUE1);
  EXPECT_TRUE(CString(saved.projectValue1.GetText()).IsEmpty());
  EXPECT_EQ(CString(saved.projectValue2.GetText()), CString(u"Acme"));
  EXPECT_EQ(CString(saved.projectValue3.GetText()), CString(u"Boss"));
  // Contact info and comments stay as they were.
  EXPECT_EQ(saved.members & 0x880, before.members & 0x880);
  EXPECT_EQ(CString(saved.projectValue4.GetText()), CString(before.projectValue4.GetText()));
  EXPECT_EQ(CString(saved.projectValue5.GetText()), CString(before.projectValue5.GetText()));
  CHierPropPage again(Model());
  EXPECT_EQ(again.m_author, author);
  EXPECT_EQ(again.m_email, CString(u"new@example.org"));

  EXPECT_EQ(Attribute(copy, "user.dublincore.title"), "");
  EXPECT_EQ(Attribute(copy, "user.dublincore.publisher"), "Acme");
  EXPECT_EQ(Attribute(copy, "user.dublincore.contributor"), "Boss");
  EXPECT_EQ(Attribute(copy, "user.dublincore.creator"), ToUtf8(author.str()));
}

TEST_F(ProjectPropertiesTest, TheWriterSkipsAFileItCannotOpenAndSetsItDoesNotKnow) {
  CFileSummaryWriter missing(File("missing.ztx"));
  EXPECT_FALSE(missing.HasStorage());
  missing.OpenSet(FMTID_SummaryInformation);
  EXPECT_FALSE(missing.IsSetOpen());

  {
    CFileSummaryWriter writer(copy);
    ASSERT_TRUE(writer.HasStorage());
    // A second writer finds the file locked.
    EXPECT_FALSE(CFileSummaryWriter(copy).HasStorage());
    writer.OpenSet(FMTID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
    EXPECT_FALSE(writer.IsSetOpen());
    writer.Value(PIDSI_TITLE) = u"Lost";
    writer.OpenSet(FMTID_SummaryInformation);
    EXPECT_TRUE(writer.IsSetOpen());
    writer.Value(PIDSI_COMMENTS) = u"Zwei Zeilen\nmit Ü";
    writer.Value(99) = u"no attribute";
  }  // flushed as it ends
  EXPECT_EQ(Attribute(copy, "user.xdg.comment"), "Zwei Zeilen\nmit Ü");
  EXPECT_EQ(Attribute(copy, "user.dublincore.title"), "");
  char list[512];
  const ssize_t length = ::listxattr(ToUtf8(copy.str()).c_str(), list, sizeof list);
  EXPECT_EQ(std::string(list, length > 0 ? size_t(length) : 0), std::string("user.xdg.comment\0", 17));
}

TEST_F(ProjectPropertiesTest, ContentsListsTheChartsAndCountsWithoutAScenarioChoice) {
  CZentaraView* view = Open();
  CString expectedChart;
  RunSheet(view, [&](CProjectProps& sheet) {
    sheet.SetActivePage(2);
    auto* page = dynamic_cast<CVersionPropPage*>(sheet.GetActivePage());
    ASSERT_TRUE(page);
    EXPECT_FALSE(Item<QComboBox>(*page, CVersionPropPage::IDC_SCENARIO)->isVisible());
    QWidget* label = page->GetDlgItem(CVersionPropPage::IDC_RECORDS_LABEL)->GetSafeHwnd();
    QWidget* combo = page->GetDlgItem(CVersionPropPage::IDC_SCENARIO)->GetSafeHwnd();
    EXPECT_EQ(label->y(), combo->y());
    // The sample's one chart: its boxes in both its sub-charts, not only the shown one's.
    EXPECT_EQ(Branch(page->m_tree, page->m_charts), (std::vector<std::string>{"Charts", "Chart1 (Boxes:35, Sub-charts:2)"}));
    // A branch only for lists that hold something.
    const auto any = [](void (XProject::*list)(XIterator**), XProject* project) {
      XPtr<XIterator> items;
      (project->*list)(&items);
      XPtr<vlx::XObj> first;
      return items && items->GetNext(&first);
    };
    EXPECT_EQ(page->m_directories != nullptr, any(&XProject::EnumIndexes, Project()));
    EXPECT_EQ(page->m_profiles != nullptr, any(&XProject::EnumProfiles, Project()));
    EXPECT_EQ(page->m_reports != nullptr, any(&XProject::EnumReports, Project()));
    EXPECT_NE(page->m_records, CString(u"0"));
    EXPECT_FALSE(page->m_orphans.IsEmpty());
    sheet.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

TEST_F(ProjectPropertiesTest, WithTwoScenariosTheChoiceRefillsOnlyTheChartsAndCounts) {
  XPtr<XChScenario> second;
  Project()->CreateNamedScenario(&second, u"Plan B", true);
  ASSERT_TRUE(second);
  CZentaraView* view = Open();
  RunSheet(view, [&](CProjectProps& sheet) {
    sheet.SetActivePage(2);
    auto* page = dynamic_cast<CVersionPropPage*>(sheet.GetActivePage());
    ASSERT_TRUE(page);
    auto* combo = Item<QComboBox>(*page, CVersionPropPage::IDC_SCENARIO);
    ASSERT_TRUE(combo->isVisible());
    ASSERT_EQ(combo->count(), 2);
    QWidget* label = page->GetDlgItem(CVersionPropPage::IDC_RECORDS_LABEL)->GetSafeHwnd();
    EXPECT_GT(label->y(), combo->y());
    const std::vector<std::string> firstCharts = Branch(page->m_tree, page->m_charts);
    const CString firstRecords = page->m_records;
    const HTREEITEM directories = page->m_directories;
    combo->setCurrentIndex(1);
    const std::vector<std::string> secondCharts = Branch(page->m_tree, page->m_charts);
    ASSERT_EQ(secondCharts.size(), 2u);
    EXPECT_NE(secondCharts, firstCharts);
    EXPECT_EQ(secondCharts[1], " (Boxes:2)");  // the new scenario's unnamed chart: its root and first box
    EXPECT_EQ(page->m_records, CString(u"1"));
    EXPECT_NE(page->m_records, firstRecords);
    EXPECT_EQ(page->m_directories, directories);
    EXPECT_EQ(Item<QLineEdit>(*page, CVersionPropPage::IDC_RECORDS)->text(), "1");
    sheet.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

TEST_F(ProjectPropertiesTest, OkSavesInOneStepAndTheSheetReopensOnThatPage) {
  CZentaraView* view = Open();
  const int before = UndoCount(Project());
  // Cancel on Contents keeps the first page.
  RunSheet(view, [](CProjectProps& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.SetActivePage(2);
    sheet.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(CProjectProps::s_lastPage, 0);
  EXPECT_EQ(UndoCount(Project()), before);
  RunSheet(view, [](CProjectProps& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.SetActivePage(1);
    CPropertyPage* summary = sheet.GetActivePage();
    Item<QLineEdit>(*summary, CHierPropPage::IDC_TITLE)->setText("Org 2027");
    Item<QLineEdit>(*summary, CHierPropPage::IDC_COMPANY)->setText("Acme Ltd");
    sheet.SetActivePage(2);
    sheet.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(CProjectProps::s_lastPage, 2);
  EXPECT_EQ(UndoCount(Project()), before + 1);
  EXPECT_EQ(LastStep(Project()), u"Project properties");
  EXPECT_EQ(CString(StoredTexts().projectValue1.GetText()), CString(u"Org 2027"));
  EXPECT_EQ(Attribute(copy, "user.dublincore.title"), "Org 2027");
  EXPECT_EQ(Attribute(copy, "user.dublincore.publisher"), "Acme Ltd");
  RunSheet(view, [](CProjectProps& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    sheet.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

}  // namespace
}  // namespace chartwin
