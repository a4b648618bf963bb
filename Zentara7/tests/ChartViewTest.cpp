// The chart window of the main program: views of the sample sharing the document's edit charts,
// the layout optimisation a sub-chart was marked for (also when printing), painting of hidden
// tabs, the status texts, profile tooltips, find results, constants written as one step, and the
// view base's selection services (master-page mode, the selection kept over a rebuild).
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ChartWindowFixture.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/FindHolder.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "document/ZTEditSelection.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

TEST_F(ChartWindowTest, ViewsOfOneSubChartShareOneEditChartAndTheLastToCloseDeletesIt) {
  CZentaraView* one = Open();
  CZentaraView* two = Open();
  CZTModel& model = document->GetModel();
  auto* shared = dynamic_cast<CZTEditChart*>(one->GetZTChart());
  ASSERT_TRUE(shared);
  EXPECT_EQ(two->GetZTChart(), shared);
  EXPECT_EQ(shared->GetViewCount(), 2);
  EXPECT_EQ(model.GetEditCharts().GetCount(), 1);
  Close(one);
  EXPECT_EQ(model.FindEditChart(subChart.get()), shared);
  EXPECT_EQ(two->GetZTChart(), shared);
  EXPECT_FALSE(Boxes(two).empty());
  Close(two);
  EXPECT_EQ(model.GetEditCharts().GetCount(), 0);
}

TEST_F(ChartWindowTest, TheFirstViewTakesTheChartLaidOutBeforeItAndDropsOnesNoViewShows) {
  // As the opening of an imported chart leaves it: the sub-chart's chart laid out, with no view yet.
  CZTModel& model = document->GetModel();
  auto* waiting = new CZTEditChart(&model, subChart.get());
  waiting->Init(nullptr);
  model.AddEditChart(waiting);
  CZentaraView* first = Open();
  EXPECT_EQ(first->GetZTChart(), waiting) << "the view lays out no chart of its own";
  EXPECT_EQ(waiting->GetViewCount(), 1);
  // A chart that no view shows does not outlive the next view's opening.
  auto* stray = new CZTEditChart(&model, subChart.get());
  stray->Init(nullptr);
  model.AddEditChart(stray);
  ASSERT_EQ(model.GetEditCharts().GetCount(), 2);
  CZentaraView* second = Open();
  EXPECT_EQ(second->GetZTChart(), waiting);
  EXPECT_EQ(model.GetEditCharts().GetCount(), 1);
  EXPECT_EQ(model.FindEditChart(subChart.get()), waiting);
}

TEST_F(ChartWindowTest, AViewShowsItsSelectionToolAndTheDocumentsModel) {
  CZentaraView* view = Open();
  EXPECT_EQ(view->GetModel(), &document->GetModel());
  EXPECT_TRUE(view->GetEditSelection());
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  ASSERT_TRUE(view->GetViewport().GetController());
  EXPECT_TRUE(view->GetViewport().GetController()->IsSelectionController());
  float least = 0, most = 0;
  view->GetZoomMinMax(least, most);
  EXPECT_FLOAT_EQ(least, 0.01f);
}

class MarkedChartTest : public ChartWindowTest {
protected:
  // Opens the first sub-chart marked for layout optimisation on a page far taller than the
  // chart, in a document modified or not; answers the undo steps it added.
  int OpenMarked(bool modified) {
    XProject* project = document->GetXProject();
    EXPECT_TRUE(document->GetModel().SetSubChartPageSize(subChart.get(), 2.0, 40.0, 0));
    CZTChart::AddSubchartToOptimizeLayout(project, subChart->GetKey64());
    document->SetModifiedFlag(modified);
    const int steps = UndoCount(project);
    Open();
    EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(project, subChart->GetKey64()));
    EXPECT_EQ(document->IsModified() != FALSE, modified);
    return UndoCount(project) - steps;
  }
  // Prints the sub-chart marked for layout optimisation on a page far taller than the chart, in
  // a project with undo steps or without; answers the undo steps the print copy added.
  int PrintMarked(bool withSteps) {
    XProject* project = document->GetXProject();
    CZentaraView* view = Open();
    EXPECT_TRUE(document->GetModel().SetSubChartPageSize(subChart.get(), 2.0, 40.0, 0));
    CZTChart::AddSubchartToOptimizeLayout(project, subChart->GetKey64());
    if (!withSteps) project->ClearUndoHistory(true, true);
    const int steps = UndoCount(project);
    EXPECT_EQ(steps > 0, withSteps);
    std::unique_ptr<CZTChart> copy(view->CreateZTChartForPrint(subChart.get(), nullptr));
    EXPECT_TRUE(copy);
    EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(project, subChart->GetKey64()));
    return UndoCount(project) - steps;
  }
};

TEST_F(MarkedChartTest, OpeningItInAnUnmodifiedDocumentRecordsNoStep) {
  // A change made without a step also ends the steps before it.
  EXPECT_LE(OpenMarked(false), 0);
  EXPECT_NE(LastStep(document->GetXProject()), u"Optimize Branch Style");
}

TEST_F(MarkedChartTest, OpeningItInAModifiedDocumentRecordsTheStep) {
  EXPECT_EQ(OpenMarked(true), 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Optimize Branch Style");
}

// A view that is a hidden tab, and counts what it draws.
class CHiddenTabView : public CZentaraView {
public:
  bool IsActiveTabPage() const override { return shown; }
  void OnDraw(CDC* dc) override {
    ++drawn;
    CZentaraView::OnDraw(dc);
  }
  bool shown = false;
  int drawn = 0;
};

TEST_F(ChartWindowTest, AHiddenTabDoesNotPaintAndPaintsOnceShown) {
  auto* view = new CHiddenTabView();
  views.emplace_back(view);
  document->AddView(view);
  view->SetStartSubChart(subChart.get());
  ASSERT_TRUE(view->CreateView(&child, CRect(0, 0, 400, 300)));
  view->GetSafeHwnd()->grab();
  EXPECT_EQ(view->drawn, 0);
  view->shown = true;
  view->GetSafeHwnd()->grab();
  EXPECT_EQ(view->drawn, 1);
}

TEST_F(ChartWindowTest, TheCountPaneShowsHowManyBoxesAreSelected) {
  CZentaraView* view = Open();
  const std::vector<CZTBox*> boxes = Boxes(view);
  ASSERT_GE(boxes.size(), 3u);
  CZTElementList three(false);
  for (size_t i = 0; i < 3; ++i) three.AddTail(boxes[i]);
  view->SelectElements(three, true);
  int total = 0;
  subChart->ForEachBox([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &total, true, false);
  EXPECT_EQ(frame.panes[IStatusPanes::kCountPane], "3 of " + std::to_string(total) + " boxes selected");
  view->ClearSelection(true, true);
  EXPECT_EQ(frame.panes[IStatusPanes::kCountPane], "0 of " + std::to_string(total) + " boxes selected");
  view->drawStatusString(u"Ready");
  EXPECT_EQ(frame.panes[IStatusPanes::kMessagePane], "Ready");
}

TEST_F(ChartWindowTest, InMasterPageModeOnlyWhatIsNoBoxOrLineBetweenBoxesIsSelected) {
  CZentaraView* view = Open();
  CZTChart* chart = view->GetZTChart();
  CZTElement* title = chart->GetTitle(0);
  ASSERT_TRUE(title);
  CZTElementList both(false);
  both.AddTail(Boxes(view).front());
  both.AddTail(title);
  document->GetXProject()->SetMode(2);
  view->SelectElements(both, true);
  EXPECT_FALSE(view->IsSelected(Boxes(view).front()));
  EXPECT_TRUE(view->IsSelected(title));
  document->GetXProject()->SetMode(0);
  view->SelectElements(both, true);
  EXPECT_TRUE(view->IsSelected(Boxes(view).front()));
}

TEST_F(ChartWindowTest, TheSelectionKeptOverARebuildLosesOnlyWhatWasDeleted) {
  CZentaraView* view = Open();
  // Three boxes without subordinates, so that deleting one deletes nothing else.
  CZTElementList three(false);
  std::vector<XPtr<XChPosition>> leaves;
  for (CZTBox* box : Boxes(view)) {
    if (leaves.size() == 3 || !box->GetXPosition() || box->GetFirstChild(false)) continue;
    leaves.emplace_back(box->GetXPosition());
    three.AddTail(box);
  }
  ASSERT_EQ(leaves.size(), 3u);
  view->SelectElements(three, true);
  ASSERT_TRUE(view->SaveZTSelection());
  EXPECT_EQ(view->GetSavedSelectionCount(), 3);
  EXPECT_TRUE(view->GetSelection()->IsEmpty());
  EXPECT_TRUE(view->RestoreZTSelection());
  EXPECT_EQ(view->GetSelection()->GetCount(), 3);
  EXPECT_EQ(view->GetSavedSelectionCount(), 0);
  // The rebuild after the deletion keeps the selection over it: the deleted box is not found.
  XPtr<CStdListIterator> deleted(new CStdListIterator);
  deleted->push_back(XPtr<vlx::XObj>(leaves[1].get()));
  ASSERT_TRUE(document->GetModel().DeleteObjects(deleted.get(), 0, nullptr));
  EXPECT_EQ(view->GetSelection()->GetCount(), 2);
  EXPECT_FALSE(view->GetSelection()->IsSelect(static_cast<vlx::XObj*>(leaves[1].get())));
}

TEST_F(MarkedChartTest, APrintCopyOptimisesWithoutAStepInAProjectWithoutSteps) {
  EXPECT_EQ(PrintMarked(false), 0);
}

TEST_F(MarkedChartTest, APrintCopyOptimisesAsAStepInAProjectWithSteps) {
  EXPECT_EQ(PrintMarked(true), 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Optimize Branch Style");
}

// Records the profile tooltips it is asked for and the messages it sees.
class CRecordingTooltips : public CTooltipManager {
public:
  static inline CRecordingTooltips* s_last = nullptr;
  static CTooltipManager* Make() { return s_last = new CRecordingTooltips(); }
  void SetZTChart(CZTChart* shown) override { chart = shown; }
  CZTChart* GetZTChart() const override { return chart; }
  void SetEnabled(bool) override {}
  bool IsEnabled() const override { return true; }
  bool Init(ETooltipType kind, CWnd*, CZTBox* shown, const CRect& where) override {
    type = kind, box = shown, rect = where;
    return true;
  }
  bool Init(ETooltipType kind, CWnd*, const CBoxHitTestInfo* hit) override {
    type = kind, box = hit->GetElement()->GetZTBox();
    return true;
  }
  void SetTopLeftPoint(const CPoint& point) override { topLeft = point; }
  void HideTooltip() override {}
  void ClearTooltip() override {}
  bool HasWindow() const override { return false; }
  void OnWndMsg(const MSG& message) override { seen.push_back(message.message); }

  CZTChart* chart = nullptr;
  ETooltipType type = ETooltipType(0);
  CZTBox* box = nullptr;
  CRect rect;
  CPoint topLeft{-1, -1};
  std::vector<UINT> seen;
};

class TooltipTest : public ChartWindowTest {
protected:
  void SetUp() override {
    CTooltipManager::SetMaker(&CRecordingTooltips::Make);
    ChartWindowTest::SetUp();
  }
  void TearDown() override {
    ChartWindowTest::TearDown();
    CTooltipManager::SetMaker(nullptr);
  }
};

TEST_F(TooltipTest, AProfileTooltipShowsBesideTheBoxOnlyInTheSelectionTool) {
  CZentaraView* view = Open();
  CRecordingTooltips* tooltips = CRecordingTooltips::s_last;
  ASSERT_EQ(view->GetTooltipManager(), tooltips);
  CZTBox* box = Boxes(view).front();
  CBoxHitTestInfo hit(ehtNone);
  hit.SetElement(box->GetFirstField());
  EXPECT_TRUE(view->ActivateProfileTooltip(&hit));
  EXPECT_TRUE(tooltips->IsShowing());
  EXPECT_EQ(tooltips->type, ettProfileTooltip);
  EXPECT_EQ(tooltips->box, box);
  EXPECT_EQ(tooltips->chart, view->GetZTChart());
  // Beside the box's inner right edge, in the middle of its height.
  CDRect edge = box->GetRect(false);
  edge.right = std::min(edge.right, box->GetInnerRect().right);
  view->ABStoDP(edge);
  POINT corners[2] = {{int(std::lround(edge.left)), int(std::lround(edge.top))},
                      {int(std::lround(edge.right)), int(std::lround(edge.bottom))}};
  for (POINT& corner : corners) view->ClientToScreen(&corner);
  EXPECT_EQ(tooltips->topLeft, CPoint(corners[1].x, (corners[0].y + corners[1].y) / 2));
  EXPECT_FALSE(view->ActivateProfileTooltip(nullptr));
  EXPECT_FALSE(tooltips->IsShowing());
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  EXPECT_FALSE(view->ActivateProfileTooltip(&hit));
  EXPECT_FALSE(tooltips->IsShowing());
  // The tooltips see the view's messages first.
  tooltips->seen.clear();
  view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(5, 5));
  EXPECT_EQ(tooltips->seen, std::vector<UINT>{WM_MOUSEMOVE});
}

TEST_F(ChartWindowTest, FoundBoxesAreSelectedWithTheSelectionToolAndAFoundTextInTheEditor) {
  CZentaraView* view = Open();
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  view->SendMessage(UM_FIND_FINISH, 0, 0);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  CZTField* field = Boxes(view).front()->GetFirstField();
  ASSERT_TRUE(field);
  view->SelectInEditMode(field, 1, 2);
  Pump();
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  EXPECT_EQ(view->GetViewport().startMode, 4);
  EXPECT_EQ(view->GetViewport().extra1, 1);
  EXPECT_EQ(view->GetViewport().extra2, 2);
}

TEST_F(ChartWindowTest, ConstantsAreWrittenInOneNamedStep) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  const int steps = UndoCount(project);
  CZTTransaction* step = view->beginConstantChange(u"Define Constants");
  ASSERT_TRUE(step);
  ASSERT_TRUE(document->GetModel().SetSubChartPageSize(subChart.get(), 3.0, 30.0, 0));
  ASSERT_TRUE(document->GetModel().SetSubChartPageSize(subChart.get(), 4.0, 30.0, 0));
  view->endConstantChange(step);
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Define Constants");
  view->endConstantChange(nullptr);
}

XPtr<XChConstant> ConstantNamed(XProject* project, const WCHAR* name, XVariant& value) {
  XPtr<XChConstant> constant;
  value.Reset();
  if (!project->FindConstant(name, &value, &constant)) constant = nullptr;
  return constant;
}

TEST_F(ChartWindowTest, ConstantsAreMadeRenamedRetypedAssignedAndDeletedThroughTheProject) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  const int steps = UndoCount(project);
  XVariant number;
  number.SetDouble(1000);
  CZTTransaction* step = view->beginConstantChange(u"Constants");
  view->changeConstant(nullptr, u"Budget", number);
  view->endConstantChange(step);
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Constants");
  XVariant value;
  XPtr<XChConstant> budget = ConstantNamed(project, u"Budget", value);
  ASSERT_TRUE(budget);
  EXPECT_EQ(value.Tag(), DWORD(XVariant::kNumber));
  EXPECT_EQ(value.GetDouble(), 1000);

  // A new name and a value of another type: the constant takes both.
  XVariant text;
  text.SetString(u"North");
  step = view->beginConstantChange(u"Constants");
  view->changeConstant(budget.get(), u"Region", text);
  view->endConstantChange(step);
  EXPECT_FALSE(ConstantNamed(project, u"Budget", value));
  ASSERT_EQ(ConstantNamed(project, u"Region", value), budget);
  EXPECT_EQ(value.Tag(), DWORD(XVariant::kText));
  EXPECT_EQ(std::u16string(value.GetText()), u"North");

  // A rename without a value keeps the value.
  step = view->beginConstantChange(u"Constants");
  view->changeConstant(budget.get(), u"Area", XVariant());
  view->endConstantChange(step);
  ASSERT_EQ(ConstantNamed(project, u"Area", value), budget);
  EXPECT_EQ(std::u16string(value.GetText()), u"North");

  step = view->beginConstantChange(u"Constants");
  view->changeConstant(budget.get(), u"", XVariant());
  view->endConstantChange(step);
  EXPECT_FALSE(ConstantNamed(project, u"Area", value));
  EXPECT_EQ(UndoCount(project), steps + 4);
}

// Data > Define Constants...: the dialog over the view; an added constant goes in as one step.
TEST_F(ChartWindowTest, DefineConstantsAddsAConstantInOneStep) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  EXPECT_TRUE(StateIn(view, 33174).enabled);
  const int steps = UndoCount(project);
  bool shown = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<CDefineConstantDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!dialog || shown) return;
    shown = true;
    dialog->OnAdd();
    CDefineConstantTbl* table = dialog->GetTable();
    table->CancelEditing();
    const CGXStyle name = CGXStyle().SetValue(u"Budget");
    table->StoreStyleRowCol(table->GetRowCount(), CDefineConstantTbl::ecnName, &name, gxOverride);
    if (auto* ok = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())) ok->click();
  });
  answer.start(5);
  Run(view, 33174);
  EXPECT_TRUE(shown);
  XVariant value;
  EXPECT_TRUE(ConstantNamed(project, u"Budget", value));
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Constants");
}

}  // namespace
}  // namespace chartwin
