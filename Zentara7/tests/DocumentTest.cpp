// The document's links (the hub, its views and frames, the modified flag) and its display switches.
#include "DocumentFixture.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "platform/ui/Frame.h"
#include "vlx/XData.h"

namespace doctest {
namespace {

// A view or a frame that counts the notices it hears.
template <class Window>
class CListening : public Window, public INotifyElement {
public:
  void OnItemsChanged(XUpdator*) override { ++heard; }
  void OnSelectionChanged(ISelectionChange*, CZTView*) override { ++heard; }
  void OnDocumentOpened(XProject*) override { ++heard; }
  void OnDocumentClosed(XProject*) override { ++heard; }
  int heard = 0;
};
using CListeningView = CListening<CView>;
using CListeningFrame = CListening<CFrameWnd>;

TEST_F(DocumentTest, TwoViewsInOneFrameHearEachNoticeAndTheFrameOnce) {
  const auto document = NewDocument();
  const CRect rect(0, 0, 200, 100);
  CListeningFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Chart", 0, rect, nullptr, 0));
  CListeningView first, second;
  ASSERT_TRUE(first.Create(nullptr, u"", WS_CHILD, rect, &frame, 1));
  ASSERT_TRUE(second.Create(nullptr, u"", WS_CHILD, rect, &frame, 2));
  document->AddView(&first);
  document->AddView(&second);
  std::vector<CFrameWnd*> frames;
  document->CollectChildFrames(frames);
  EXPECT_EQ(frames, std::vector<CFrameWnd*>{&frame});

  app.NotifyDocumentOpened(document->GetXProject());
  // A change of the project reaches the document through its model's step.
  ASSERT_TRUE(document->GetModel().SetShowSymbols(!document->GetProjectSwitch(CProjectStyle::M_SHOW_SYMBOLS)));
  EXPECT_EQ(first.heard, 2);
  EXPECT_EQ(second.heard, 2);
  EXPECT_EQ(frame.heard, 2);
  document->RemoveView(&first);
  document->RemoveView(&second);
}

// A chart window that follows the project's ruler switch.
class CRulerFrame : public CFrameWnd, public IRulerFrame {
public:
  void ShowRuler(bool show) override { shown.push_back(show); }
  std::vector<bool> shown;
};

// A change description of the project with the flags of its class.
class CProjectChange : public XUpdator, public vlx::CObj {
public:
  explicit CProjectChange(DWORD flags) { m_classFlags[-48] = flags; }
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}
};

TEST_F(DocumentTest, TheFramesShowRulersByTheProjectsSwitch) {
  const auto document = NewDocument();
  const CRect rect(0, 0, 200, 100);
  CRulerFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Chart", 0, rect, nullptr, 0));
  CView view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD, rect, &frame, 1));
  document->AddView(&view);
  const bool before = document->GetProjectSwitch(CProjectStyle::M_SHOW_RULER);
  Run(*document, CZentaraDoc::ID_SHOW_RULER);
  ASSERT_FALSE(frame.shown.empty());
  EXPECT_EQ(frame.shown.back(), !before);
  // A change of the project's switches tells the frames again; other changes do not.
  for (const DWORD flags : {0x1u, 0x800u}) {
    frame.shown.clear();
    CProjectChange change(flags);
    document->OnItemsChanged(&change);
    EXPECT_EQ(frame.shown, flags == 0x800 ? std::vector<bool>{!before} : std::vector<bool>{}) << flags;
  }
  document->RemoveView(&view);
}

// A change description that hands out type changes of field definitions.
class CTypeChanges : public CProjectChange {
public:
  CTypeChanges() : CProjectChange(0) {}
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>& changes) override {
    for (auto& [field, change] : records) changes[field] = &change;
    return !records.empty();
  }
  std::map<vlx::XObj*, vlx::CTypeChange> records;
};

TEST_F(DocumentTest, TheSplitConditionFollowsTheFieldTypeChanges) {
  const auto document = NewDocument();
  XPtr<XIterator> fields;
  document->GetXProject()->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> field;
  ASSERT_TRUE(fields && fields->GetNext(&field) && field);
  const auto refersToField = [&] {
    XPtr<XIterator> referred;
    XPtr<vlx::XObj> first;
    document->GetSplitInfo().m_pLevelCondition->GetFieldDefs(&referred);
    return referred && referred->GetNext(&first) && first == field;
  };
  document->GetSplitInfo().m_pLevelCondition = new CExpression(new expression::CExprValueNode(field.get()), nullptr);
  ASSERT_TRUE(refersToField());
  CTypeChanges change;
  // Another field's change leaves it; a removed field leaves the condition.
  XPtr<vlx::XObj> other;
  ASSERT_TRUE(fields->GetNext(&other) && other);
  change.records.emplace(other.get(), vlx::CTypeChange(XVariant())).first->second.SetRemoved(true);
  document->OnItemsChanged(&change);
  EXPECT_TRUE(refersToField());
  change.records.emplace(field.get(), vlx::CTypeChange(XVariant())).first->second.SetRemoved(true);
  document->OnItemsChanged(&change);
  EXPECT_FALSE(refersToField());
  // Without a condition nothing is asked.
  document->GetSplitInfo().m_pLevelCondition = nullptr;
  document->OnItemsChanged(&change);
}

TEST_F(DocumentTest, OnlyADocumentForUsersAnnouncesItsClosing) {
  for (const bool internal : {false, true}) {
    CCountingPanel panel;
    app.RegisterNotify(&panel, false);
    auto* document = new CZentaraDoc;
    ASSERT_TRUE(document->OnNewDocument());
    document->SetInternal(internal);
    document->OnCloseDocument();
    EXPECT_EQ(panel.closed, internal ? 0 : 1) << internal;
    app.UnregisterNotify(&panel);
  }
}

TEST_F(DocumentTest, TheDocumentIsModifiedWhenItsModelIs) {
  const auto document = NewDocument();
  EXPECT_FALSE(document->IsModified());
  document->GetModel().SetModified(1);
  EXPECT_TRUE(document->IsModified());
  document->SetModifiedFlag(FALSE);
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(document->GetModel().IsModified());
  ASSERT_TRUE(document->GetModel().SetShowSymbols(!document->GetProjectSwitch(CProjectStyle::M_SHOW_SYMBOLS)));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentTest, EachDisplaySwitchIsOneNamedUndoStep) {
  struct Case {
    UINT command;
    LONG member;
    const char16_t* onName;
    const char16_t* offName;
    bool checkedWhenOn;
  };
  const Case cases[] = {
      {CZentaraDoc::ID_SHOW_HIDDEN_BOXES, CProjectStyle::M_SHOW_HIDDEN_BOXES, u"Show hidden boxes", u"Do not show hidden boxes", true},
      {CZentaraDoc::ID_SHOW_HIDDEN_LINES, CProjectStyle::M_SHOW_HIDDEN_LINES, u"Show hidden lines", u"Do not show hidden lines", true},
      {CZentaraDoc::ID_SHOW_HIDDEN_FIELDS, CProjectStyle::M_SHOW_HIDDEN_FIELDS, u"Show hidden fields", u"Do not show hidden fields", true},
      {CZentaraDoc::ID_SHOW_PAGE_LINES, CProjectStyle::M_SHOW_PAGE_LINES, u"Show page lines", u"Hide page lines", true},
      {CZentaraDoc::ID_SHOW_SYMBOLS, CProjectStyle::M_SHOW_SYMBOLS, u"Show symbols", u"Do not show symbols", true},
      {CZentaraDoc::ID_SHOW_GRID, CProjectStyle::M_SHOW_GRID, u"Show Grid", u"Show Grid", true},
      {CZentaraDoc::ID_SHOW_RULER, CProjectStyle::M_SHOW_RULER, u"Show Ruler", u"Show Ruler", true},
      {CZentaraDoc::ID_SHOW_COMMENTS, CProjectStyle::M_HIDE_COMMENTS, u"Show Comments", u"Show Comments", false},
      {CZentaraDoc::ID_AUTO_RECALCULATE, CProjectStyle::M_AUTO_RECALC_OFF, u"Change autorecalculate state",
       u"Change autorecalculate state", false},
  };
  for (const Case& test : cases) {
    const auto document = NewDocument();
    XProject* project = document->GetXProject();
    for (int pass = 0; pass < 2; ++pass) {
      const bool before = document->GetProjectSwitch(test.member);
      const int steps = UndoCount(project);
      Run(*document, test.command);
      EXPECT_NE(document->GetProjectSwitch(test.member), before) << test.command;
      EXPECT_EQ(UndoCount(project), steps + 1) << test.command;
      EXPECT_EQ(LastStep(project), before ? test.offName : test.onName) << test.command;
      EXPECT_EQ(StateOf(*document, test.command).checked, (!before == test.checkedWhenOn) ? 1 : 0) << test.command;
    }
    ASSERT_TRUE(document->GetModel().Undo());
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(UndoCount(project), 0) << test.command;
  }
}

TEST_F(DocumentTest, CommandsNotStartedYetAreDisabled) {
  const auto document = NewDocument();
  for (const UINT command : {CZentaraDoc::ID_NOT_STARTED, CZentaraDoc::ID_REPORT_SETTINGS})
    EXPECT_FALSE(StateOf(*document, command).enabled) << command;
}

TEST_F(DocumentTest, RecalculationIsOfferedWhileItIsManual) {
  const auto document = NewDocument();
  ASSERT_FALSE(document->GetProjectSwitch(CProjectStyle::M_AUTO_RECALC_OFF));
  EXPECT_FALSE(StateOf(*document, CZentaraDoc::ID_RECALCULATE).enabled);
  Run(*document, CZentaraDoc::ID_AUTO_RECALCULATE);
  EXPECT_TRUE(StateOf(*document, CZentaraDoc::ID_RECALCULATE).enabled);
  // Switching back on recalculates inside the same step.
  const int steps = UndoCount(document->GetXProject());
  Run(*document, CZentaraDoc::ID_AUTO_RECALCULATE);
  EXPECT_EQ(UndoCount(document->GetXProject()), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Change autorecalculate state");
  EXPECT_FALSE(StateOf(*document, CZentaraDoc::ID_RECALCULATE).enabled);
}

TEST_F(DocumentTest, HidingCommentsTakesBackCommentsShownOnDemand) {
  const auto document = NewDocument();
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP |
                      CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  style.drawingType = 7;
  style.rect = CDoubleRect{1.0, 1.0, 2.0, 2.0};
  XPtr<XProperty> property = MakeProperty(XP_DRAWING, style);
  CXPropList list(property.get());
  ASSERT_TRUE(document->GetModel().InsertFloatingObject(&list, subChart.get(), 0, 0));
  auto* comment = dynamic_cast<XObject*>(document->GetModel().GetLastInsertedObject());
  ASSERT_TRUE(comment);
  comment->SetMarks(0x100, true);
  if (document->GetProjectSwitch(CProjectStyle::M_HIDE_COMMENTS)) Run(*document, CZentaraDoc::ID_SHOW_COMMENTS);
  EXPECT_NE(comment->GetMarks() & 0x100, 0u);
  Run(*document, CZentaraDoc::ID_SHOW_COMMENTS);
  EXPECT_TRUE(document->GetProjectSwitch(CProjectStyle::M_HIDE_COMMENTS));
  EXPECT_EQ(comment->GetMarks() & 0x100, 0u);
}

TEST_F(DocumentTest, SplitChartsWaitForTheirLayoutWhenTheOptionAsks) {
  for (const bool optimize : {false, true}) {
    app.options.optimizeLayoutMode = optimize;
    const auto document = NewDocument();
    XProject* project = document->GetXProject();
    XPtr<XChSubChart> old;
    XPtr<XChart> chart;
    ASSERT_TRUE(project->GetFirstSubChart(&old));
    old->GetChart(&chart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    ASSERT_TRUE(tree && tree->GetRootPosition());
    XPtr<XIterator> children;
    tree->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(children && children->GetNext(&first));
    XPtr<XChPosition> top(first.get()), manager, below;
    top->InsertSubordinate(&manager, -1, true);
    manager->InsertSubordinate(&below, -1, true);
    XChSubChart* made = document->GetModel().InsertSubChartBreak(manager.get(), false, nullptr, 1);
    ASSERT_TRUE(made) << optimize;
    EXPECT_EQ(CZTChart::IsSubchartToOptimizeLayout(project, old->GetKey64()), optimize);
    EXPECT_EQ(CZTChart::IsSubchartToOptimizeLayout(project, made->GetKey64()), optimize);
  }
}

TEST_F(DocumentTest, ReconnectingASubChartTreeJoinsTheDeepestFirstInOneStep) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  XPtr<XChSubChart> top;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&top) && top->GetChart(&chart));
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  XPtr<XIterator> children;
  tree->GetRootPosition()->EnumChildren(&children);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(children && children->GetNext(&first));
  XPtr<XChPosition> box(first.get());
  std::vector<XPtr<XChPosition>> chain;
  for (int level = 0; level < 4; ++level) {
    XPtr<XChPosition> below;
    ASSERT_TRUE(box->InsertSubordinate(&below, -1, true));
    chain.push_back(below);
    box = below;
  }
  const auto subCharts = [&] {
    XPtr<XIterator> all;
    chart->EnumSubCharts(&all);
    return all ? all->GetSize() : 0;
  };
  // The first break holds the second.
  XChSubChart* outer = document->GetModel().InsertSubChartBreak(chain[0].get(), false, nullptr, 0);
  XChSubChart* inner = document->GetModel().InsertSubChartBreak(chain[2].get(), false, nullptr, 0);
  ASSERT_TRUE(outer && inner);
  ASSERT_EQ(subCharts(), 3);

  // A window that shows the inner one shows the outer one instead, in front.
  const CRect rect(0, 0, 400, 300);
  CMDIFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"Main", 0, rect, nullptr, 0));
  app.m_pMainWnd = &main;
  CMDIChildWnd child;
  ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, rect, &main, 1));
  CZTView view;
  ASSERT_TRUE(view.CreateView(&child, rect));
  view.Init(inner, nullptr, nullptr);
  document->AddView(&view);
  document->GetModel().AddEditChart(new CZTEditChart(&document->GetModel(), inner));
  EXPECT_TRUE(document->ReconnectSubchart(inner));
  EXPECT_EQ(view.GetXSubChart(), outer);
  EXPECT_EQ(main.MDIGetActive(), &child);
  document->RemoveView(&view);
  app.m_pMainWnd = nullptr;
  ASSERT_TRUE(document->GetModel().Undo());
  ASSERT_EQ(subCharts(), 3);
  project->ClearUndoHistory(true, true);

  EXPECT_TRUE(document->ReconnectSubchartTree(top.get()));
  EXPECT_EQ(subCharts(), 1);
  EXPECT_EQ(UndoCount(project), 1);
  EXPECT_EQ(LastStep(project), u"Reconnect sub-chart(s)");
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(subCharts(), 3);
  // Nothing below: nothing to do, and no step.
  project->ClearUndoHistory(true, true);
  EXPECT_TRUE(document->ReconnectSubchartTree(top.get()));
  EXPECT_FALSE(document->ReconnectSubchartTree(top.get()));
  EXPECT_EQ(UndoCount(project), 1);
}

}  // namespace
}  // namespace doctest
