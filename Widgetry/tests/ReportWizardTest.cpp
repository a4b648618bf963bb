// The report wizard: its pages and OK, the columns, sort keys and groups with their memories,
// the summaries of each level, the criteria, the range check, the format tree, and the reports
// holder running the wizard until the name is given and free.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

#include "DialogProbes.h"
#include "ItemsFixture.h"
#include "ModalAnswerer.h"
#include "VLZtsm/CExpression.h"
#include "Widgetry/XPropInfo.h"
#include "dialogs/reports/ReportCalcPages.h"
#include "dialogs/reports/ReportFieldPages.h"
#include "dialogs/reports/ReportFields.h"
#include "dialogs/reports/ReportFormatPage.h"
#include "dialogs/reports/ReportWizard.h"
#include "sheets/PropSheetCallBack.h"

namespace {

bool Enabled(CWnd* window, int id) { return window->GetDlgItem(id)->IsWindowEnabled(); }
QTreeWidget* Widget(CWnd& control) { return qobject_cast<QTreeWidget*>(control.GetSafeHwnd()); }

std::vector<std::string> Rows(CListCtrl& list, int column = 0) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) rows.push_back(Utf8(list.GetItemText(row, column)));
  return rows;
}

void Notify(CWnd& page, int id, UINT code) {
  NMHDR notice{page.GetDlgItem(id)->GetSafeHwnd(), UINT_PTR(id), code};
  page.SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&notice));
}

void SelectRows(CListCtrl& list, std::initializer_list<int> rows) {
  Widget(list)->clearSelection();
  for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void SelectNamed(CListCtrl& list, std::initializer_list<const char*> names) {
  Widget(list)->clearSelection();
  for (int row = 0; row < list.GetItemCount(); ++row)
    for (const char* name : names)
      if (Utf8(list.GetItemText(row, 0)) == name) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// The tree's items from the top, depth first, each indented by its level.
std::vector<std::string> Items(CTreeCtrl& tree) {
  std::vector<std::string> items;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
    items.push_back(std::string(size_t(depth) * 2, ' ') + item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
  };
  QTreeWidget* widget = Widget(tree);
  for (int i = 0; i < widget->topLevelItemCount(); ++i) walk(widget->topLevelItem(i), 0);
  return items;
}

void SelectItem(CTreeCtrl& tree, const char* text) {
  QTreeWidget* widget = Widget(tree);
  const QList<QTreeWidgetItem*> found = widget->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(found.isEmpty()) << text;
  widget->setCurrentItem(found.front());
}

class ReportWizardTest : public ::testing::Test {
protected:
  // Runs the wizard over the report and hands it to `act` once it is open; then cancels.
  template <class Act>
  INT_PTR Run(CReportWrap& wrap, Act act) {
    CReportWizard wizard(wrap, nullptr, nullptr, nullptr, 0, project.get());
    ModalAnswerer<CReportWizard> answerer({[&](CReportWizard& open) {
      act(open);
      if (open.GetSafeHwnd()->isVisible()) open.EndDialog(IDCANCEL);
    }});
    const INT_PTR result = wizard.DoModal();
    EXPECT_EQ(answerer.answered, 1) << "the wizard did not open";
    return result;
  }
  static std::vector<std::string> Tabs(CReportWizard& wizard) {
    std::vector<std::string> tabs;
    auto* bar = wizard.GetSafeHwnd()->findChild<QTabBar*>();
    for (int i = 0; bar && i < bar->count(); ++i) tabs.push_back(bar->tabText(i).toStdString());
    return tabs;
  }
  static void Show(CReportWizard& wizard, CPropertyPage& page) { ASSERT_TRUE(wizard.SetActivePage(wizard.GetPageIndex(&page))); }

  CNullHost host;
  XPtr<XProject> project = ProjectWithFields(host, {{u"Name", efsName}, {u"Title", efsTitle}, {u"Photo", efsPicture},
                                                    {u"Count", efsNumber}, {u"Pay", efsMoney}});
  CReportWrap report{project.get(), u"Report1"};
};

TEST_F(ReportWizardTest, PagesAndOk) {
  Run(report, [&](CReportWizard& wizard) {
    EXPECT_EQ(Tabs(wizard), (std::vector<std::string>{"Select Fields", "Grouping", "Sorting", "Criteria",
                                                      "Report Summary", "Format", "Range"}));
    EXPECT_FALSE(Enabled(&wizard, IDOK)) << "no field and no group";
    SelectNamed(wizard.SelectFields().Available(), {"Name"});
    Button(&wizard.SelectFields(), CSelectFieldsPage::IDC_ADD)->click();
    EXPECT_TRUE(Enabled(&wizard, IDOK));
    EXPECT_TRUE(wizard.GetDlgItem(CReportWizard::IDC_CONSTANTS)->GetSafeHwnd()->isVisible());
    EXPECT_EQ(TooltipOf(wizard.SelectFields().GetDlgItem(CSelectFieldsPage::IDC_ADD_ALL)), "Add all fields");
  });

  CNullHost plain;
  XPtr<XProject> textOnly = ProjectWithFields(plain, {{u"Name", efsName}});
  for (BYTE showDetail : {BYTE(1), BYTE(0)}) {
    CReportWrap wrap(textOnly.get(), u"R");
    wrap.style.showDetail = showDetail;
    CReportWizard wizard(wrap, nullptr, nullptr, nullptr, 0, textOnly.get());
    EXPECT_EQ(wizard.HasSummaryPage(), showDetail == 0) << "summary only always has its page";
  }
}

TEST_F(ReportWizardTest, TabGoesRoundTheButtonsAndThePageTabs) {
  Run(report, [&](CReportWizard& wizard) {
    QWidget* constants = wizard.GetDlgItem(CReportWizard::IDC_CONSTANTS)->GetSafeHwnd();
    QWidget* ok = wizard.GetDlgItem(IDOK)->GetSafeHwnd();
    QWidget* cancel = wizard.GetDlgItem(IDCANCEL)->GetSafeHwnd();
    QWidget* tabs = wizard.GetSafeHwnd()->findChild<QTabBar*>();
    // The keys as the keyboard gives them, to the control with the focus.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      QKeyEvent down(QEvent::KeyPress, key, modifiers);
      QApplication::sendEvent(QApplication::focusWidget(), &down);
    };
    QApplication::setActiveWindow(wizard.GetSafeHwnd());
    constants->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), constants);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cancel) << "a disabled OK is skipped";
    SelectNamed(wizard.SelectFields().Available(), {"Name"});
    wizard.SelectFields().OnAdd();
    ok->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), cancel) << "Shift+Tab on the page tabs";
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), ok);
  });
}

TEST_F(ReportWizardTest, ColumnsRememberTheirLabels) {
  Run(report, [&](CReportWizard& wizard) {
    CSelectFieldsPage& page = wizard.SelectFields();
    EXPECT_EQ(Rows(page.Available()), (std::vector<std::string>{"Name", "Title", "Count", "Pay", "Relationship"}))
        << "no picture field";
    SelectNamed(page.Available(), {"Title", "Relationship"});
    page.OnAdd();
    const auto edit = [&](int row, const WCHAR* text) {
      SelectRows(page.Selected(), {row});
      NMLVDISPINFO notice{{page.Selected().GetSafeHwnd(), CSelectFieldsPage::IDC_SELECTED, LVN_ENDLABELEDIT}, {}};
      notice.item.pszText = const_cast<LPWSTR>(text);
      return page.SendMessage(WM_NOTIFY, CSelectFieldsPage::IDC_SELECTED, LPARAM(&notice));
    };
    EXPECT_TRUE(edit(0, u"Job"));
    EXPECT_TRUE(edit(1, u"Boss"));
    EXPECT_FALSE(edit(0, nullptr)) << "a cancelled edit";
    EXPECT_EQ(Utf8(report.columns[0].title), "Job");

    page.OnRemoveAll();
    SelectNamed(page.Available(), {"Title", "Relationship"});
    page.OnAdd();
    EXPECT_EQ(Rows(page.Selected()), (std::vector<std::string>{"Job", "Relationship"}))
        << "a field comes back with its label, the relationship with its own";
    EXPECT_EQ(Rows(page.Selected(), 1), (std::vector<std::string>{"Title", "<Relationship>"}));

    EXPECT_FALSE(edit(0, u"")) << "an emptied field label";
    EXPECT_EQ(Utf8(report.columns[0].title), "Title");
    EXPECT_EQ(Rows(page.Selected())[0], "Title");
    edit(1, u"");
    EXPECT_EQ(Utf8(report.columns[1].title), "");

    page.Selected().EndDrag(0, 1);
    EXPECT_EQ(report.columns[0].field.get(), nullptr) << "the dragged order";
    EXPECT_EQ(Utf8(report.columns[1].title), "Title");

    page.GetDlgItem(CSelectFieldsPage::IDC_NAME)->SetWindowText(u"Staff list");
    Show(wizard, wizard.Sorting());
    EXPECT_EQ(Utf8(report.name), "Staff list");
  });
}

TEST_F(ReportWizardTest, SortKeysAndTheirDirections) {
  Run(report, [&](CReportWizard& wizard) {
    Show(wizard, wizard.Sorting());
    CSortingPage& page = wizard.Sorting();
    SelectNamed(page.Available(), {"Name", "Title", "Count", "Pay"});
    page.OnAdd();
    ASSERT_EQ(report.sorts.size(), 4u);
    SelectRows(page.Keys(), {1});
    page.SetDirection(true);
    ASSERT_NE(page.Keys().GetImageList(LVSIL_SMALL), nullptr) << "the direction pictures load";
    EXPECT_EQ(page.Keys().GetImageList(LVSIL_SMALL)->GetImageCount(), 2);
    EXPECT_EQ(page.Keys().GetItemImage(1), 1) << "the descending picture";
    EXPECT_EQ(page.Keys().GetItemImage(0), 0) << "the ascending picture";
    SelectRows(page.Keys(), {0, 1});
    Notify(page, CSortingPage::IDC_SORT, LVN_ITEMCHANGED);
    EXPECT_FALSE(Button(&page, CSortingPage::IDC_ASCENDING)->isChecked()) << "mixed directions";
    EXPECT_FALSE(Button(&page, CSortingPage::IDC_DESCENDING)->isChecked());
    SelectRows(page.Keys(), {});
    Notify(page, CSortingPage::IDC_SORT, LVN_ITEMCHANGED);
    EXPECT_FALSE(Enabled(&page, CSortingPage::IDC_ASCENDING)) << "no key selected";

    page.Keys().EndDrag(0, 1);
    EXPECT_EQ(report.sorts[0].flag, 1) << "a dragged key keeps its direction";
    EXPECT_EQ(page.Keys().GetItemImage(0), 1) << "and its picture";
    SelectRows(page.Keys(), {0, 2, 3});
    page.OnRemove();
    ASSERT_EQ(report.sorts.size(), 1u) << "exactly the three selected";
    EXPECT_EQ(Rows(page.Keys()), std::vector<std::string>{"Name"});
  });
}

TEST_F(ReportWizardTest, GroupsAndTheirCounts) {
  Run(report, [&](CReportWizard& wizard) {
    Show(wizard, wizard.Grouping());
    CGroupingPage& page = wizard.Grouping();
    using G = CGroupingPage;
    EXPECT_EQ(Items(page.Tree()), (std::vector<std::string>{"Report Settings", "  Name", "  Title", "  Count", "  Pay",
                                                            "  Relationship"}));
    SelectItem(page.Tree(), "Report Settings");
    EXPECT_TRUE(Enabled(&page, G::IDC_COUNT_NO));
    EXPECT_TRUE(Enabled(&page, G::IDC_COUNT_AFTER));
    EXPECT_FALSE(Enabled(&page, G::IDC_COUNT_BEFORE)) << "never on the root";
    page.SetCount(2);
    EXPECT_EQ(report.detail->style.includeCount, 2u);
    Notify(page, G::IDC_TREE, NM_DBLCLK);
    EXPECT_TRUE(report.groups.empty()) << "a double click on the root";
    EXPECT_FALSE(Enabled(&wizard, IDOK));

    SelectItem(page.Tree(), "Title");
    page.OnAddGroup();
    SelectItem(page.Tree(), "Relationship");
    page.OnAddGroup();
    EXPECT_TRUE(Enabled(&wizard, IDOK)) << "a group enables OK";
    EXPECT_EQ(Items(page.Tree()), (std::vector<std::string>{"Report Settings", "  Title", "    Relationship",
                                                            "      Name", "      Count", "      Pay"}));
    SelectItem(page.Tree(), "Title");
    EXPECT_TRUE(Enabled(&page, G::IDC_COUNT_BEFORE));
    page.SetCount(1);
    page.OnRemoveGroup();
    SelectItem(page.Tree(), "Title");
    page.OnAddGroup();
    EXPECT_EQ(report.groups.back()->style.includeCount, 1u) << "a group comes back as it was";
    EXPECT_EQ(report.groups.front()->GetFieldType(), erftRelation);
  });
}

TEST_F(ReportWizardTest, SummariesPerLevelAndType) {
  XPtr<CRepGroupWrap> byTitle(new CRepGroupWrap(project.get(), erftField));
  byTitle->field = ProjectItems<XChFieldDef>(&XChProject::EnumFieldDefs, project)[1];
  report.groups.push_back(byTitle);
  Run(report, [&](CReportWizard& wizard) {
    Show(wizard, wizard.Summary());
    CSummaryPage& page = wizard.Summary();
    EXPECT_EQ(Rows(page.Fields()), (std::vector<std::string>{"Count", "Pay"}));
    EXPECT_EQ(Items(page.Tree()), (std::vector<std::string>{"Report", "  Title"}));
    SelectItem(page.Tree(), "Report");
    page.Fields().SetCheck(0, TRUE);
    EXPECT_EQ(report.detail->summaries[estTotals].fields.size(), 1u);
    page.Tabs().SetCurSel(1);
    page.ShowLevel();
    EXPECT_FALSE(page.Fields().GetCheck(0)) << "another summary type";
    page.Tabs().SetCurSel(0);
    SelectItem(page.Tree(), "Title");
    EXPECT_FALSE(page.Fields().GetCheck(0)) << "another level";
    Button(&page, CSummaryPage::IDC_SUMMARY_ONLY)->click();
    EXPECT_EQ(report.style.showDetail, 0);
  });
}

TEST_F(ReportWizardTest, CriteriaThatDoNotReadKeepThePage) {
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8(request.text));
    return IDOK;
  });
  Run(report, [&](CReportWizard& wizard) {
    Show(wizard, wizard.Criteria());
    CExpressionCtrl& editor = wizard.Criteria().Editor();
    Button(&editor, CExpressionCtrl::IDC_MANUALLY)->click();
    editor.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Title] = = 1");
    EXPECT_FALSE(wizard.SetActivePage(0));
    EXPECT_FALSE(report.style.selection) << "no criteria until they read";
    editor.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Title] = \"Engineer\"");
    EXPECT_TRUE(wizard.SetActivePage(0));
    EXPECT_TRUE(report.style.selection);
    EXPECT_TRUE(report.style.members & CReportStyle::M_SELECTION);
  });
  EXPECT_FALSE(shown.empty());
}

TEST(ReportRangeTest, TheTopMustBeAboveTheBottom) {
  using R = CRangePage;
  const struct {
    DWORD top;
    int topUp, topDown;
    DWORD bottom;
    int bottomUp, bottomDown;
    bool valid;
  } cases[] = {
      {R::ermLevelUp, 2, 1, R::ermLevelUp, 1, 1, true},      {R::ermLevelUp, 1, 1, R::ermLevelUp, 1, 1, false},
      {R::ermTopOfChart, 1, 1, R::ermLevelUp, 5, 1, true},   {R::ermSelf, 1, 1, R::ermLevelUp, 1, 1, false},
      {R::ermLevelDown, 1, 1, R::ermLevelDown, 1, 2, true},  {R::ermLevelDown, 1, 2, R::ermLevelDown, 1, 2, false},
      {R::ermLevelDown, 1, 1, R::ermSelf, 1, 1, false},      {R::ermSelf, 1, 1, R::ermBottomOfChart, 1, 1, true},
      {R::ermSelf, 1, 1, R::ermLevelDown, 1, 1, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(R::IsValidRange(c.top, c.topUp, c.topDown, c.bottom, c.bottomUp, c.bottomDown), c.valid)
        << c.top << " " << c.topUp << " " << c.topDown << " / " << c.bottom << " " << c.bottomUp << " " << c.bottomDown;
}

TEST_F(ReportWizardTest, TheRangePageStoresAndChecksAsItIsLeft) {
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8(request.text));
    return IDOK;
  });
  using R = CRangePage;
  Run(report, [&](CReportWizard& wizard) {
    Show(wizard, wizard.Range());
    CRangePage& page = wizard.Range();
    const auto choose = [&](int button, int count, const WCHAR* value) {
      Button(&page, button)->click();
      page.GetDlgItem(count)->SetWindowText(value);
    };
    choose(R::IDC_TOP_UP, R::IDC_TOP_UP_COUNT, u"1");
    choose(R::IDC_BOTTOM_UP, R::IDC_BOTTOM_UP_COUNT, u"1");
    EXPECT_FALSE(wizard.SetActivePage(0));
    EXPECT_EQ(shown, std::vector<std::string>{"The top level must be above the bottom level."});
    EXPECT_EQ(report.style.params2, (std::pair<DWORD, DWORD>{R::ermLevelUp, 1u << 16 | 1}));
    EXPECT_TRUE(report.style.members & CReportStyle::M_PARAMS2);

    page.GetDlgItem(R::IDC_TOP_UP_COUNT)->SetWindowText(u"0");
    EXPECT_FALSE(wizard.SetActivePage(0)) << "a count below 1 keeps the page";
    page.GetDlgItem(R::IDC_TOP_UP_COUNT)->SetWindowText(u"2");
    EXPECT_TRUE(wizard.SetActivePage(0));
    EXPECT_EQ(report.style.params2, (std::pair<DWORD, DWORD>{R::ermLevelUp, 2u << 16 | 1}));
    EXPECT_EQ(report.style.params1, (std::pair<DWORD, DWORD>{R::ermLevelUp, 1u << 16 | 1}));
  });
}

// The format sheet of the program, played: it makes the offered text red.
class RedSheet : public IXPropSheetCallBack {
public:
  int runPropSheet(CStdPropList*, CWnd*, UINT) override { return IDCANCEL; }
  int runFullPropSheet(CXPropInfo* info, CWnd*, UINT, CStdPropList*) override {
    std::unique_ptr<CStdPropList> offered(info->createStdPropList(nullptr, true, nullptr));
    if (auto* text = dynamic_cast<CTextStyle*>(offered->Find(EXProperty(4)))) {
      text->color = 0x0000FF;
      info->doSetXProp(dynamic_cast<XProperty*>(text), CTextStyle::M_COLOR);
    }
    return IDOK;
  }
  int runDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT) override { return IDCANCEL; }
  int runFormulasSheet(XProperty*, CWnd*) override { return IDCANCEL; }
};

TEST_F(ReportWizardTest, TheFormatTreeListsThePartsInTheirStyles) {
  const std::vector<XPtr<XChFieldDef>> fields = ProjectItems<XChFieldDef>(&XChProject::EnumFieldDefs, project);
  XPtr<CRepGroupWrap> byTitle(new CRepGroupWrap(project.get(), erftField));
  byTitle->field = fields[1];
  byTitle->summaries[estTotals].Add(fields[3].get());
  byTitle->style.includeCount = 2;
  report.groups.push_back(byTitle);
  report.detail->summaries[estMaximum].Add(fields[3].get());
  CRepSelWrap relationship;
  relationship.title = u"Boss";
  report.columns.push_back(relationship);
  report.headerFont.color = 0x00FF00;
  report.headerFont.members = CTextStyle::M_COLOR;
  RedSheet sheet;
  CXPropInfo::setGlobalPropSheetCallBack(&sheet);
  Run(report, [&](CReportWizard& wizard) {
    Show(wizard, wizard.Format());
    CRepFontTreePg& page = wizard.Format();
    EXPECT_EQ(Items(page.Tree()), (std::vector<std::string>{"Header", "Grouping and Summary", "  Maximum", "  Title",
                                                            "    Totals", "  Count column", "Columns", "  Relationship",
                                                            "Print header", "Print footer"}));
    EXPECT_EQ(report.headerFont.color, COLORREF(0x00FF00)) << "a set field is not overwritten by the defaults";
    const std::pair<const char*, int> pictures[] = {
        {"Header", 2}, {"Grouping and Summary", 4}, {"Title", 1}, {"Totals", 0}, {"Relationship", 3}};
    for (const auto& [text, picture] : pictures) {
      SelectItem(page.Tree(), text);
      int image = -1, selected = -1;
      EXPECT_TRUE(page.Tree().GetItemImage(page.Tree().GetSelectedItem(), image, selected)) << text;
      EXPECT_EQ(image, picture) << text;
    }
    SelectItem(page.Tree(), "Grouping and Summary");
    EXPECT_FALSE(Enabled(&page, CRepFontTreePg::IDC_FORMAT)) << "a folder";
    SelectItem(page.Tree(), "Header");
    ASSERT_TRUE(Enabled(&page, CRepFontTreePg::IDC_FORMAT));
    page.OnFormat();
    EXPECT_EQ(report.headerFont.color, COLORREF(0x0000FF));

    page.OddPicker().SetColor(CBackground::kNoColor);
    page.SendMessage(UM_SELENDOK, 0, CRepFontTreePg::IDC_ODD_COLOR);
    EXPECT_EQ(report.getClrOdd(), CBackground::kNoColor) << "No background";
  });
  CXPropInfo::setGlobalPropSheetCallBack(nullptr);
}

// The holder's Add runs the wizard until the report has a free name; the report it keeps is saved.
TEST_F(ReportWizardTest, TheHolderAsksForANameAndSaves) {
  XReportsHolder holder;
  holder.LoadReports(project.get(), 0);
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8(request.text));
    return IDOK;
  });
  const auto named = [](const char16_t* name) {
    return [name](CReportWizard& wizard) {
      qobject_cast<QLineEdit*>(wizard.SelectFields().GetDlgItem(CSelectFieldsPage::IDC_NAME)->GetSafeHwnd())
          ->setText(QString::fromUtf16(name));
      Button(&wizard, IDOK)->click();
    };
  };
  ModalAnswerer<CReportWizard> answerer({[named](CReportWizard& wizard) {
                                           SelectNamed(wizard.SelectFields().Available(), {"Name", "Title"});
                                           wizard.SelectFields().OnAdd();
                                           named(u"")(wizard);
                                         },
                                         [](CReportWizard& wizard) {
                                           EXPECT_EQ(Rows(wizard.SelectFields().Selected()),
                                                     (std::vector<std::string>{"Name", "Title"}))
                                               << "the wizard opens again with the entries kept";
                                           Button(&wizard, IDCANCEL)->click();
                                         }});
  EXPECT_FALSE(holder.AddItem(nullptr, project.get(), nullptr, nullptr));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(holder.GetSize(), 0) << "Cancel drops the new report";
}

// A report made through every page reaches the project and reads back with what was chosen.
TEST_F(ReportWizardTest, AReportMadeOnThePagesIsSavedAndReadBack) {
  XReportsHolder holder;
  holder.LoadReports(project.get(), 0);
  RecordingApplyer applyer([&] { holder.SaveReports(project.get()); });
  ModalAnswerer<CReportWizard> answerer({[](CReportWizard& wizard) {
    SelectNamed(wizard.SelectFields().Available(), {"Name", "Title"});
    wizard.SelectFields().OnAdd();
    wizard.SelectFields().GetDlgItem(CSelectFieldsPage::IDC_NAME)->SetWindowText(u"Staff");
    ASSERT_TRUE(wizard.SetActivePage(wizard.GetPageIndex(&wizard.Sorting())));
    SelectNamed(wizard.Sorting().Available(), {"Name"});
    wizard.Sorting().OnAdd();
    SelectRows(wizard.Sorting().Keys(), {0});
    wizard.Sorting().SetDirection(true);
    ASSERT_TRUE(wizard.SetActivePage(wizard.GetPageIndex(&wizard.Grouping())));
    SelectItem(wizard.Grouping().Tree(), "Title");
    wizard.Grouping().OnAddGroup();
    SelectItem(wizard.Grouping().Tree(), "Title");
    wizard.Grouping().SetCount(2);
    ASSERT_TRUE(wizard.SetActivePage(wizard.GetPageIndex(&wizard.Range())));
    CRangePage& range = wizard.Range();
    Button(&range, CRangePage::IDC_TOP_UP)->click();
    range.GetDlgItem(CRangePage::IDC_TOP_UP_COUNT)->SetWindowText(u"2");
    Button(&range, CRangePage::IDC_BOTTOM_UP)->click();
    range.GetDlgItem(CRangePage::IDC_BOTTOM_UP_COUNT)->SetWindowText(u"1");
    Button(&wizard, IDOK)->click();
  }});
  ASSERT_TRUE(holder.AddItem(nullptr, project.get(), &applyer, nullptr));
  EXPECT_EQ(applyer.calls, "begin apply end ") << "one step";

  XReportsHolder reread;
  reread.LoadReports(project.get(), 0);
  ASSERT_EQ(reread.GetSize(), 1);
  auto* stored = dynamic_cast<CReportWrap*>(reread.At(0));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(Utf8(stored->name), "Staff");
  std::vector<std::string> columns;
  for (const CRepSelWrap& column : stored->columns) columns.push_back(Utf8(column.title));
  EXPECT_EQ(columns, (std::vector<std::string>{"Name", "Title"}));
  ASSERT_EQ(stored->sorts.size(), 1u);
  EXPECT_EQ(Utf8(FieldLabel(stored->sorts[0].field.get())), "Name");
  EXPECT_EQ(stored->sorts[0].flag, 1) << "descending";
  ASSERT_EQ(stored->groups.size(), 1u);
  EXPECT_EQ(Utf8(FieldLabel(stored->groups[0]->field.get())), "Title");
  EXPECT_EQ(stored->groups[0]->style.includeCount, 2u);
  EXPECT_EQ(stored->style.params2, (std::pair<DWORD, DWORD>{CRangePage::ermLevelUp, 2u << 16 | 1}));
  EXPECT_EQ(stored->style.params1, (std::pair<DWORD, DWORD>{CRangePage::ermLevelUp, 1u << 16 | 1}));
}

}  // namespace
