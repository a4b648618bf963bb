// The find window over a real chart view: the Find page's standard and advanced finds, selecting
// every box found or stepping through the occurrences with the wrap question, the messages of a
// request without contents or matches, and the holder's life with the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <set>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "controls/find/AdvancedFindDlg.h"
#include "controls/find/FindHolderImpl.h"
#include "controls/find/FindPropSheet.h"
#include "controls/find/FndReplace.h"
#include "platform/CaseFold.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

class CFindWindowApp : public CWinApp, public CChartAppImpl {
public:
  CFindWindowApp() : CWinApp(u"FindWindowTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// An update of the project that marks the chart as changed throughout.
class CChartRebuilt : public XUpdator, public vlx::CAutoObj {
public:
  CChartRebuilt(XProject* project, vlx::XObj* chart) : m_project(project), m_chart(chart) {}
  DWORD GetObjectFlags(vlx::XObj* object) override { return object == m_chart ? 0x8000 : 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  vlx::XObj* m_chart;
};

class FindWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    CFindHolder::SetMaker(&CFindHolderImpl::Make);
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 700)));
    view.Init(subChart.get(), nullptr, nullptr);
  }
  void TearDown() override {
    if (CFindHolderImpl* made = Holder()) made->DestroyFind();
    EXPECT_FALSE(app.isFindRegister());
    view.DestroyWindow();
    frame.DestroyWindow();
  }
  CFindHolderImpl* Holder() { return dynamic_cast<CFindHolderImpl*>(app.getFindHolder()); }
  // The find window as Ctrl+F opens it, on its Find page.
  CAdvancedFindDlg& Page() {
    if (!Holder()) view.ShowFindDialog(true, nullptr, true);
    QApplication::processEvents();
    return *Holder()->getFnd();
  }
  void Set(int id, const WCHAR* text) { Page().GetDlgItem(id)->SetWindowText(text); }
  void Click(int id, bool on = true) {
    CButton button(Page().GetDlgItem(id)->GetSafeHwnd());
    button.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    Page().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  void Choose(int id, const WCHAR* text) {
    auto* list = qobject_cast<QComboBox*>(Page().GetDlgItem(id)->GetSafeHwnd());
    list->setCurrentIndex(list->findText(QString::fromUtf16(text)));
  }
  // Runs the page's action, answering each box with `answer` and noting its text.
  void Run(int answer = IDOK) {
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      asked.push_back(request.text);
      return answer;
    });
    Page().OnOK();
  }
  void Next(int answer = IDYES, bool forward = true) {
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      asked.push_back(request.text);
      return answer;
    });
    if (forward) view.FindNext();
    else view.FindPrev();
  }
  // The boxes of the view's sub-chart whose title or name holds the word.
  std::set<XChPosition*> BoxesWith(const WCHAR* word) {
    std::set<XChPosition*> found;
    CZTBoxList boxes(false);
    view.GetZTChart()->GetBoxList(&boxes, 0);
    for (int i = 0; i < boxes.GetCount(); ++i) {
      XPtr<XIterator> all;
      boxes.GetAt(i)->GetXPosition()->EnumFields(&all);
      for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) {
        auto* field = dynamic_cast<XChField*>(item.get());
        if (field && FindFieldText(field, nullptr).Find(word) >= 0) found.insert(boxes.GetAt(i)->GetXPosition());
      }
    }
    return found;
  }
  std::set<XChPosition*> Selected() {
    std::set<XChPosition*> selected;
    for (CZTElement* element : view.GetSelection()->GetSelectionList())
      if (auto* box = dynamic_cast<CZTBox*>(element)) selected.insert(box->GetXPosition());
    return selected;
  }
  XChPosition* Active() {
    CZTBox* box = view.GetSelection()->GetActiveBox();
    return box ? box->GetXPosition() : nullptr;
  }
  // The marked characters of the field the view shows.
  CString Marked() {
    XChField* field = view.GetHighlightedField();
    CZTField* element = field ? view.GetZTChart()->FindField(field, 1) : nullptr;
    int first = 0, count = 0;
    if (!element || !element->GetEliminateSymbols(first, count)) return CString();
    return FindFieldText(field, nullptr).Mid(first, count);
  }

  CFindWindowApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CWnd frame;
  CZTExtView view;
  std::vector<CString> asked;
};

TEST_F(FindWindowTest, SelectAllFindsEveryMatchingBoxAtOnce) {
  const std::set<XChPosition*> expected = BoxesWith(u"Director");
  ASSERT_EQ(expected.size(), 2u);
  CAdvancedFindDlg& page = Page();
  EXPECT_TRUE(Holder()->IsReplaceExist());
  EXPECT_FALSE(Holder()->isGlimmetFind());
  CString caption;
  Holder()->GetFindPropSheet()->GetWindowText(caption);
  EXPECT_EQ(caption, CString(u"Find and Replace"));
  Click(CAdvancedFindDlg::IDC_SELECT_ALL);
  Click(CAdvancedFindDlg::IDC_GO_TO_FIRST, false);
  // Selecting every box leaves the chart's other sub-charts out.
  EXPECT_FALSE(page.GetDlgItem(CAdvancedFindDlg::IDC_ENTIRE_CHART)->IsWindowEnabled());
  EXPECT_EQ(page.GetDlgItem(IDOK)->GetWindowText(), CString(u"&Find All"));
  Set(12957, u"director");
  Run();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Selected(), expected);
  EXPECT_FALSE(Holder()->IsBusy());
  // Stepping is off while every box is selected.
  EXPECT_FALSE(page.IsEnableFindAction(true));
  // Match case: the lower-case word is nowhere.
  Click(CAdvancedFindDlg::IDC_MATCH_CASE);
  Run();
  EXPECT_EQ(asked, std::vector<CString>{u"No boxes matching the search criteria were found."});
}

TEST_F(FindWindowTest, GoToFirstStepsThroughEachOccurrenceAndAsksToWrap) {
  const std::set<XChPosition*> expected = BoxesWith(u"Manager");
  ASSERT_GE(expected.size(), 2u);
  Page();
  Set(12957, u"manager");
  Run();
  ASSERT_TRUE(asked.empty());
  std::set<XChPosition*> shown{Active()};
  EXPECT_EQ(Marked(), CString(u"Manager"));
  // The same request again steps on.
  Run();
  shown.insert(Active());
  EXPECT_EQ(shown.size(), 2u);
  while (asked.empty() && shown.size() < expected.size() + 1) {
    Next(IDNO);
    if (asked.empty()) shown.insert(Active());
  }
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], CString(u"You have reached the bottom of the chart. Do you want to continue from the top?"));
  // No clears the mark; Yes starts again from the first occurrence.
  EXPECT_EQ(view.GetHighlightedField(), nullptr);
  asked.clear();
  Next(IDYES);
  EXPECT_EQ(asked.size(), 1u);
  const XChPosition* first = Active();
  Next(IDYES);
  const XChPosition* second = Active();
  EXPECT_NE(second, first);
  // Back: the step turns round the occurrence shown last.
  Next(IDYES, false);
  EXPECT_EQ(Active(), first);
}

TEST_F(FindWindowTest, AdvancedRowsJoinedByAndFindOnlyBoxesMatchingBoth) {
  CAdvancedFindDlg& page = Page();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CAdvancedFindDlg::IDC_ADVANCED, BN_CLICKED), 0);
  ASSERT_TRUE(page.IsAdvanced());
  EXPECT_EQ(page.GetDlgItem(CAdvancedFindDlg::IDC_ADVANCED)->GetWindowText(), CString(u"Stan&dard..."));
  EXPECT_FALSE(page.GetDlgItem(CAdvancedFindDlg::kFieldLists[1])->IsWindowEnabled());
  Click(CAdvancedFindDlg::IDC_SELECT_ALL);
  Click(CAdvancedFindDlg::IDC_GO_TO_FIRST, false);
  // An enabled row without contents stops the find.
  Choose(CAdvancedFindDlg::kLinkLists[0], u"and");
  EXPECT_TRUE(page.GetDlgItem(CAdvancedFindDlg::kContents[1])->IsWindowEnabled());
  Set(CAdvancedFindDlg::kContents[0], u"Sales");
  Run();
  EXPECT_EQ(asked, std::vector<CString>{u"Please, enter contents"});
  asked.clear();
  Set(CAdvancedFindDlg::kContents[1], u"North");
  Run();
  EXPECT_TRUE(asked.empty());
  std::set<XChPosition*> both;
  for (XChPosition* box : BoxesWith(u"Sales"))
    if (BoxesWith(u"North").count(box)) both.insert(box);
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(Selected(), both);
  // A comparison without contents turns the contents edit off.
  Choose(CAdvancedFindDlg::kComparisonLists[1], u"is empty");
  EXPECT_FALSE(page.GetDlgItem(CAdvancedFindDlg::kContents[1])->IsWindowEnabled());
  // A blank link turns the rows after it off.
  Choose(CAdvancedFindDlg::kLinkLists[0], u"         ");
  EXPECT_FALSE(page.GetDlgItem(CAdvancedFindDlg::kFieldLists[1])->IsWindowEnabled());
}

TEST_F(FindWindowTest, AChangedScopeSearchesAgain) {
  CAdvancedFindDlg& page = Page();
  Set(12957, u"Engineer");
  Run();
  const int inSubChart = view.getPositionArray().GetSize();
  Click(CAdvancedFindDlg::IDC_ACTIVE_SUBCHART, false);
  Click(CAdvancedFindDlg::IDC_ENTIRE_CHART);
  Run();
  // The split-off platform branch holds engineers of its own.
  EXPECT_GT(view.getPositionArray().GetSize(), inSubChart);
  EXPECT_EQ(page.GetScope(), CAdvancedFindDlg::kEntireChart);
}

TEST_F(FindWindowTest, TheViewersWindowHasOnePageAndClosingTheDocumentClosesIt) {
  view.ShowFindDialog(false, nullptr, true);
  ASSERT_TRUE(Holder());
  EXPECT_TRUE(Holder()->isGlimmetFind());
  EXPECT_FALSE(Holder()->IsCreatedFndRplc());
  // Closing hides the window; the holder and its results stay.
  Holder()->GetFindPropSheet()->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(Holder()->GetFindPropSheet()->IsWindowVisible());
  XPtr<XProject> other;
  ASSERT_EQ(XOpenProjectFile(&other, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  app.NotifyDocumentClosed(other.get());
  EXPECT_TRUE(app.isFindRegister());
  app.NotifyDocumentClosed(project.get());
  EXPECT_FALSE(app.isFindRegister());
}

TEST_F(FindWindowTest, AChangedChartSearchesAgainAndAMovedSelectionFollowsItsSubChart) {
  Page();
  Set(12957, u"manager");
  Run();
  const XChPosition* first = Active();
  Next(IDNO);
  ASSERT_TRUE(asked.empty());
  ASSERT_NE(Active(), first);
  // Another project's change leaves the steps alone; a change of this chart starts them again.
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  XPtr<XProject> other;
  ASSERT_EQ(XOpenProjectFile(&other, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  CChartRebuilt elsewhere(other.get(), chart.get()), here(project.get(), chart.get());
  app.NotifyItemsChanged(&elsewhere);
  Next(IDNO);
  const XChPosition* third = Active();
  EXPECT_NE(third, first);
  app.NotifyItemsChanged(&here);
  Next(IDNO);
  EXPECT_EQ(Active(), first);

  // The view went on to another sub-chart: the active sub-chart searched is that one.
  XPtr<XIterator> children;
  ASSERT_TRUE(subChart->EnumChildSubCharts(&children) && children);
  XPtr<vlx::XObj> item;
  ASSERT_TRUE(children->GetNext(&item) && item);
  auto* branch = dynamic_cast<XChSubChart*>(item.get());
  ASSERT_TRUE(branch);
  const auto results = [&] {
    std::set<XChPosition*> found;
    for (int i = 0; i < view.getPositionArray().GetSize(); ++i) found.insert(view.getPositionArray().GetAt(i));
    return found;
  };
  Set(12957, u"Engineer");
  Run();
  const std::set<XChPosition*> inFirst = results();
  view.Init(branch, nullptr, nullptr);
  app.NotifySelectionChanged(&view, &view);
  asked.clear();
  Run();
  const std::set<XChPosition*> inBranch = results();
  EXPECT_FALSE(inBranch.empty());
  EXPECT_NE(inBranch, inFirst);
  for (XChPosition* position : inBranch) {
    XPtr<XChSubChart> owner;
    position->GetSubChart(&owner);
    EXPECT_EQ(owner.get(), branch);
  }
}

}  // namespace
