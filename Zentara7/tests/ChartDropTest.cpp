// Drags of chart contents between chart windows, replayed through the views' drop targets: in one
// hierarchy boxes move, between documents they are copied, Ctrl copies, refusals change nothing,
// and the outline of the drag leaves no pixel behind.
#include <QImage>
#include <functional>
#include <QWidget>

#include "ChartContentsFixture.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "vlx/IPUPicture.h"
#include "VLZtxx/CopyExports.h"
#include "ZtCommon/SelTrace.h"
#include "document/ScratchDocuments.h"
#include "document/ZTSrvrItem.h"
#include "document/ZentaraDoc.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileHandles.h"
#include "platform/ui/DragDrop.h"

namespace chartwin {
namespace {

// Remembers the effects the drag showed.
class CShownEffects : public COleDropSource {
public:
  void GiveFeedback(DROPEFFECT effect) override { effects.push_back(effect); }
  bool Showed(DROPEFFECT effect) const { return std::find(effects.begin(), effects.end(), effect) != effects.end(); }
  std::vector<DROPEFFECT> effects;
};

class ChartDropTest : public ChartClipboardTest {
protected:
  void TearDown() override {
    SetDragRunner({});
    ChartClipboardTest::TearDown();
  }
  static CSelectController* SelectToolOf(CZentaraView* in) {
    return dynamic_cast<CSelectController*>(in->GetViewport().GetController());
  }
  // A client point of the box where a drop has the action.
  static std::optional<CPoint> PointFor(CZentaraView* in, CZTBox* box, EDropAction action) {
    const CDRect rect = box->GetHighlightRect();
    for (int i = 1; i < 20; ++i)
      for (int j = 1; j < 20; ++j) {
        const CDPoint at(rect.left + (rect.right - rect.left) * i / 20, rect.top + (rect.bottom - rect.top) * j / 20);
        if (box->GetDropAction(at, false) != action) continue;
        CDPoint pixels = at;
        in->ABStoDP(pixels);
        const CPoint point(int(std::lround(pixels.x)), int(std::lround(pixels.y)));
        if (SelectToolOf(in)->HitBox(point) == box) return point;
      }
    return std::nullopt;
  }
  static CPoint Centre(CZentaraView* in, CZTBox* box) {
    CDRect rect = box->GetHighlightRect();
    in->ABStoDP(rect);
    return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  // The pressed box dragged from its view along the steps; the effect of the drop.
  DROPEFFECT Drag(CZentaraView* from, CZTBox* pressed, std::vector<DragStep> steps, CShownEffects* shown = nullptr) {
    return DragFrom(from, Centre(from, pressed), [&] { SelectToolOf(from)->DragSelectedBoxes(pressed); }, std::move(steps), shown);
  }
  DROPEFFECT DragFrom(CZentaraView* from, CPoint press, const std::function<void()>& start, std::vector<DragStep> steps,
                      CShownEffects* shown = nullptr) {
    QTest::mousePress(from->GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(press.x, press.y));
    const DragRunner replay = ReplayingDragRunner(std::move(steps));
    DROPEFFECT effect = DROPEFFECT_NONE;
    SetDragRunner([&, replay](QMimeData* data, DROPEFFECT allowed, COleDropSource& source) {
      effect = replay(data, allowed, shown ? *shown : source);
      return effect;
    });
    start();
    Pump();
    return effect;
  }
  // A shown leaf box other than the manager's children.
  CZTBox* LeafApartFrom(CZTBox* manager) const {
    const auto children = ChildrenOf(manager->GetXPosition());
    for (CZTBox* box : Boxes(view)) {
      XChPosition* position = box->GetXPosition();
      if (!position || !box->IsSelectable() || box == manager || box->GetChildSubChart() ||
          !ChildrenOf(position).empty() || (position->GetFlags(0) & 0x4))
        continue;
      if (std::none_of(children.begin(), children.end(), [&](const auto& c) { return c.get() == position; })) return box;
    }
    return nullptr;
  }
  XChPosition* ParentOf(XChPosition* position) {
    XPtr<XChPosition> parent;
    position->GetParent(&parent);
    return parent.get();
  }
};

TEST_F(ChartDropTest, InOneHierarchyABoxDroppedUnderAnotherMovesAndCtrlCopies) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  CZTBox* leaf = LeafApartFrom(manager);
  ASSERT_TRUE(leaf);
  XPtr<XChPosition> moved(leaf->GetXPosition()), target(manager->GetXPosition());
  const std::optional<CPoint> under = PointFor(view, manager, edaChild);
  ASSERT_TRUE(under);
  const CPoint onItself = Centre(view, leaf);
  struct Case {
    const char* name;
    CPoint drop;
    DWORD keys;
    int steps;
    const char16_t* step;
    int boxes;
    size_t managerChildren;
    bool leavesItsManager;
  } const cases[] = {
      {"moved under the manager", *under, MK_LBUTTON, 1, u"Move boxes", 0, 3, true},
      {"copied with Ctrl", *under, MK_LBUTTON | MK_CONTROL, 1, u"Paste", 1, 3, false},
      {"dropped onto itself", onItself, MK_LBUTTON, 0, nullptr, 0, 2, false},
  };
  for (const Case& c : cases) {
    Select(view, {leaf});
    const int steps = Steps(), boxes = int(Boxes(view).size());
    XPtr<XChPosition> parent(ParentOf(moved.get()));
    const size_t siblings = ChildrenOf(parent.get()).size();
    const DROPEFFECT effect = Drag(view, leaf, {{view, Centre(view, leaf)}, {view, c.drop, c.keys}});
    EXPECT_EQ(effect != DROPEFFECT_NONE, c.steps == 1) << c.name;
    EXPECT_EQ(Steps(), steps + c.steps) << c.name;
    if (c.step) EXPECT_EQ(LastStep(document->GetXProject()), c.step) << c.name;
    EXPECT_EQ(int(Boxes(view).size()), boxes + c.boxes) << c.name;
    EXPECT_EQ(ChildrenOf(target.get()).size(), c.managerChildren) << c.name;
    EXPECT_EQ(ChildrenOf(parent.get()).size(), siblings - (c.leavesItsManager ? 1 : 0)) << c.name;
    if (c.steps) Run(view, kUndo), Pump();
    EXPECT_EQ(ChildrenOf(parent.get()).size(), siblings) << c.name;
    EXPECT_EQ(ChildrenOf(target.get()).size(), 2u) << c.name;
    manager = BoxOf(view, target.get());
    leaf = BoxOf(view, moved.get());
    ASSERT_TRUE(manager && leaf) << c.name;
  }
}

TEST_F(ChartDropTest, ADraggedBoxShowsTheCursorOfWhereItWouldLandCopiedOrMoved) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  CZTBox* leaf = LeafApartFrom(manager);
  ASSERT_TRUE(leaf);
  const std::optional<CPoint> under = PointFor(view, manager, edaChild);
  ASSERT_TRUE(under);
  struct Case {
    const char* name;
    CPoint at;
    DWORD keys;
    UINT cursor;
  };
  // 0: no drop cursor; the box the drag started from takes nothing.
  std::vector<Case> all = {
      {"moved under a box", *under, MK_LBUTTON, 1057},
      {"copied under a box", *under, MK_LBUTTON | MK_CONTROL, 1056},
      {"over the dragged box itself", Centre(view, leaf), MK_LBUTTON, 0},
  };
  // Beside some box: its peers' cursors, moved and copied.
  const struct {
    EDropAction action;
    UINT move, copy;
  } besides[] = {{edaBeforeSide, 1055, 1054}, {edaAfterSide, 1053, 1052}, {edaBeforeAbove, 1050, 1051}, {edaAfterBelow, 1048, 1049}};
  for (CZTBox* box : Boxes(view)) {
    if (box == leaf || !box->IsSelectable() || all.size() > 3) continue;
    for (const auto& side : besides)
      if (const std::optional<CPoint> at = PointFor(view, box, side.action); at && all.size() == 3) {
        all.push_back({"moved beside a box", *at, MK_LBUTTON, side.move});
        all.push_back({"copied beside a box", *at, MK_LBUTTON | MK_CONTROL, side.copy});
      }
  }
  ASSERT_EQ(all.size(), 5u);
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  for (const Case& c : all) {
    Select(view, {leaf});
    const int steps = Steps();
    COleDropTarget* target = COleDropTarget::FromWindow(view);
    ASSERT_TRUE(target) << c.name;
    HCURSOR shown = nullptr;
    // Over the box, then away from every window: nothing is dropped.
    SetDragRunner([&](QMimeData* mime, DROPEFFECT, COleDropSource&) {
      const std::unique_ptr<QMimeData> owned(mime);
      COleDataObject data;
      data.Attach(mime);
      target->DragEnter(data, c.keys, Centre(view, leaf));
      ::SetCursor(arrow);
      target->DragOver(data, c.keys, c.at);
      shown = ::GetCursor();
      target->DragLeave();
      return DROPEFFECT_NONE;
    });
    SelectToolOf(view)->DragSelectedBoxes(leaf);
    Pump();
    EXPECT_EQ(shown, c.cursor ? CZTController::GetToolCursor(c.cursor) : arrow) << c.name;
    EXPECT_EQ(Steps(), steps) << c.name;
    leaf = BoxOf(view, leaf->GetXPosition());
  }
}

TEST_F(ChartDropTest, ABoxCopiedBeforeOrAfterAnotherLandsInFrontOfOrBehindItAmongItsPeers) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  // A subordinate of another manager (an assistant would be pasted as an assistant).
  CZTBox* leaf = nullptr;
  for (CZTBox* box : Boxes(view)) {
    XChPosition* position = box->GetXPosition();
    if (!leaf && position && position->GetKind() == 4 && box->IsSelectable() && ChildrenOf(position).empty() &&
        !box->GetChildSubChart() && !(position->GetFlags(0) & 0x4) && ParentOf(position) != manager->GetXPosition())
      leaf = box;
  }
  ASSERT_TRUE(leaf);
  XPtr<XChPosition> dragged(leaf->GetXPosition());
  const auto peers = ChildrenOf(manager->GetXPosition());
  XPtr<XChPosition> head(manager->GetXPosition()), peer(peers[1]);
  const bool sideways = PointFor(view, BoxOf(view, peer.get()), edaBeforeSide).has_value();
  const struct {
    const char* name;
    EDropAction action;
    size_t at;  // where the copy stands among the manager's children
  } cases[] = {
      {"before", sideways ? edaBeforeSide : edaBeforeAbove, 1},
      {"after", sideways ? edaAfterSide : edaAfterBelow, 2},
  };
  for (const auto& c : cases) {
    Select(view, {leaf});
    const std::optional<CPoint> at = PointFor(view, BoxOf(view, peer.get()), c.action);
    ASSERT_TRUE(at) << c.name;
    const int steps = Steps();
    EXPECT_EQ(Drag(view, leaf, {{view, *at, MK_LBUTTON | MK_CONTROL}, {view, *at, MK_LBUTTON | MK_CONTROL}}),
              DROPEFFECT_COPY) << c.name;
    EXPECT_EQ(Steps(), steps + 1) << c.name;
    const auto children = ChildrenOf(head.get());
    ASSERT_EQ(children.size(), 3u) << c.name;
    EXPECT_EQ(children[0].get(), peers[0].get()) << c.name;
    EXPECT_EQ(children[c.at == 1 ? 2 : 1].get(), peer.get()) << c.name;
    EXPECT_NE(children[c.at].get(), dragged.get()) << c.name;
    EXPECT_TRUE(ChildrenOf(children[c.at].get()).empty()) << c.name;
    Run(view, kUndo);
    Pump();
    EXPECT_EQ(ChildrenOf(head.get()).size(), 2u) << c.name;
    leaf = BoxOf(view, dragged.get());
    ASSERT_TRUE(leaf) << c.name;
  }
}

TEST_F(ChartDropTest, ABoxCopiedBesideAMemberOfASideGroupBecomesASubordinateOfTheGroupsManager) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  CZTBox* leaf = LeafApartFrom(manager);
  ASSERT_TRUE(leaf);
  XPtr<XChPosition> head(manager->GetXPosition()), dragged(leaf->GetXPosition()), group, member;
  ASSERT_TRUE(head->CreateGroup(&group, false) && group);
  ASSERT_TRUE(head->Insert(2, &member) && member);
  document->GetXProject()->ClearUndoHistory(true, true);
  Close(view);
  view = Open();
  const auto members = [&head] {
    size_t count = 0;
    for (const XPtr<XChPosition>& side : ChildrenOf(head.get())) count += ChildrenOf(side.get()).size();
    return count;
  };
  const auto groups = ChildrenOf(head.get());
  ASSERT_EQ(groups.size(), 2u);
  const size_t before = members();
  CZTBox* peer = BoxOf(view, ChildrenOf(groups[0].get())[0].get());
  ASSERT_TRUE(peer);
  const std::optional<CPoint> sideways = PointFor(view, peer, edaBeforeSide);
  const std::optional<CPoint> at = sideways ? sideways : PointFor(view, peer, edaBeforeAbove);
  ASSERT_TRUE(at);
  leaf = BoxOf(view, dragged.get());
  ASSERT_TRUE(leaf);
  Select(view, {leaf});
  const int steps = Steps();
  doctest::CShownBoxes shown;
  EXPECT_EQ(Drag(view, leaf, {{view, *at, MK_LBUTTON | MK_CONTROL}, {view, *at, MK_LBUTTON | MK_CONTROL}}),
            DROPEFFECT_COPY);
  EXPECT_TRUE(shown.texts.empty());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste");
  // The copy hangs from the manager, in whatever group the engine gives a new subordinate.
  EXPECT_EQ(members(), before + 1);
  Run(view, kUndo);
  Pump();
  EXPECT_EQ(members(), before);
}

TEST_F(ChartDropTest, ABoxDroppedOnItsOwnSubChartIsRefusedWithAMessage) {
  CZTBox* split = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!split && box->IsSelectable() && box->GetChildSubChart()) split = box;
  ASSERT_TRUE(split);
  XPtr<XChSubChart> below = split->GetChildSubChart();
  CZentaraView* belowView = Open(below.get());
  CZTBox* top = TopOf(belowView);
  ASSERT_TRUE(top);
  const std::optional<CPoint> under = PointFor(belowView, top, edaChild);
  ASSERT_TRUE(under);
  Select(view, {split});
  const int steps = Steps(), boxes = int(Boxes(belowView).size());
  doctest::CShownBoxes shown;
  EXPECT_EQ(Drag(view, split, {{belowView, *under}, {belowView, *under}}), DROPEFFECT_NONE);
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_EQ(shown.texts[0], "Cannot drop position to its sub-chart");
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(int(Boxes(belowView).size()), boxes);
}

TEST_F(ChartDropTest, AMoveToAnotherDocumentsWindowShowsTheCopyCursorAndCopiesTheBranch) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const auto children = ChildrenOf(manager->GetXPosition());
  Select(view, {manager, BoxOf(view, children[0].get()), BoxOf(view, children[1].get())});
  CZentaraView* target = OpenNewChart();
  CZTBox* top = TopOf(target);
  ASSERT_TRUE(top);
  XPtr<XChPosition> topPosition(top->GetXPosition());
  const std::optional<CPoint> under = PointFor(target, top, edaChild);
  ASSERT_TRUE(under);
  const int sampleSteps = Steps(), sampleBoxes = int(Boxes(view).size()), boxes = int(Boxes(target).size());
  CShownEffects shown;
  EXPECT_EQ(Drag(view, manager, {{view, Centre(view, manager)}, {target, *under}}, &shown), DROPEFFECT_COPY);
  EXPECT_TRUE(shown.Showed(DROPEFFECT_MOVE)) << "over its own window";
  EXPECT_EQ(shown.effects.back(), DROPEFFECT_COPY);
  EXPECT_EQ(int(Boxes(target).size()), boxes + 3);
  EXPECT_EQ(LastStep(otherDocument->GetXProject()), u"Paste");
  ASSERT_EQ(ChildrenOf(topPosition.get()).size(), 1u);
  EXPECT_EQ(ChildrenOf(ChildrenOf(topPosition.get())[0].get()).size(), 2u);
  EXPECT_EQ(Steps(), sampleSteps);
  EXPECT_EQ(int(Boxes(view).size()), sampleBoxes);
}

TEST_F(ChartDropTest, ABranchDroppedWhileAToolThatSelectsNothingIsCurrentLandsWithTheSelectTool) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  CZentaraView* target = OpenNewChart();
  const std::optional<CPoint> under = PointFor(target, TopOf(target), edaChild);
  ASSERT_TRUE(under);
  target->SendMessage(UM_SETTOOL, CZentaraView::ektZoomRect, 0);
  ASSERT_EQ(target->GetToolKind(), CZentaraView::ektZoomRect);
  const int boxes = int(Boxes(target).size());
  EXPECT_EQ(Drag(view, manager, {{target, *under}, {target, *under}}), DROPEFFECT_COPY);
  EXPECT_EQ(target->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_EQ(int(Boxes(target).size()), boxes + 1);
  EXPECT_EQ(LastStep(otherDocument->GetXProject()), u"Paste");
}

TEST_F(ChartDropTest, DamagedDropsChangeNothingAndADamagedOutlineOnlyHidesTheOutline) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  Run(view, kCopy);
  const std::vector<BYTE> good = ClipboardChart();
  ASSERT_GT(good.size(), 20u);
  CZentaraView* target = OpenNewChart();
  CZTBox* top = TopOf(target);
  ASSERT_TRUE(top);
  const std::optional<CPoint> under = PointFor(target, top, edaChild);
  ASSERT_TRUE(under);
  const auto flagged = [&good](size_t at, BYTE value) {
    std::vector<BYTE> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const std::vector<BYTE> outline = [] {
    CSelTrace trace;
    trace.Add({CObjTrace::kRectangle, CDRect(1, 1, 2, 2)});
    return trace.Write();
  }();
  struct Case {
    const char* name;
    std::vector<BYTE> chart, outline;
    bool taken;
  } const cases[] = {
      {"cut in half", std::vector<BYTE>(good.begin(), good.begin() + ptrdiff_t(good.size() / 2)), outline, false},
      {"foreign bytes", std::vector<BYTE>(64, 0x5A), outline, false},
      {"a flag of 7", flagged(0, 7), outline, false},
      {"the outline flag without its doubles", flagged(8, 1), outline, false},
      {"an outline whose count exceeds its bytes", good, std::vector<BYTE>(outline.begin(), outline.end() - 8), true},
  };
  for (const Case& c : cases) {
    const int steps = UndoCount(otherDocument->GetXProject()), boxes = int(Boxes(target).size());
    const size_t open = views.size();
    const int documents = OpenDocuments();
    doctest::CShownBoxes shown;
    COleDataSource source;
    source.CacheGlobalData(CZentaraDocBase::m_cfChart, c.chart);
    source.CacheGlobalData(CZentaraDocBase::m_cfSel, c.outline);
    SetDragRunner(ReplayingDragRunner({{target, *under}, {target, *under}}));
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE) != DROPEFFECT_NONE, c.taken) << c.name;
    Pump();
    EXPECT_EQ(shown.Shown("does not hold chart contents"), !c.taken) << c.name;
    EXPECT_EQ(UndoCount(otherDocument->GetXProject()), steps + (c.taken ? 1 : 0)) << c.name;
    EXPECT_EQ(int(Boxes(target).size()), boxes + (c.taken ? 1 : 0)) << c.name;
    EXPECT_EQ(views.size(), open) << c.name;
    EXPECT_EQ(OpenDocuments(), documents) << c.name << ": a scratch document was left open";
    if (c.taken) Run(target, kUndo), Pump();
  }
}

TEST_F(ChartDropTest, AFloatingObjectLandsAtTheDropPointLessWhereItWasGrabbed) {
  CZTFreeObj* shape = DrawRectangle();
  ASSERT_TRUE(shape);
  const XPtr<vlx::XObj> object(shape->GetXObj());
  CZentaraView* target = OpenNewChart();
  CZentaraView* twin = Open();
  // A move keeps the object selected where it was.
  struct Case {
    const char* name;
    CZentaraView* into;
    const char16_t* step;
    bool pastEdge;
    CZentaraView* selects;
  } const cases[] = {
      {"moved in its own window", view, u"Move floating object(s)", false, view},
      {"moved in its own window past the chart's left and top", view, u"Move floating object(s)", true, view},
      {"moved to another window of its chart", twin, u"Move floating object(s)", false, view},
      {"copied into another chart", target, u"Paste floating object(s)", false, target},
  };
  for (const Case& c : cases) {
    shape = dynamic_cast<CZTFreeObj*>(view->GetZTChart()->Find(object.get(), true));
    ASSERT_TRUE(shape) << c.name;
    Select(view, {shape});
    const CDRect original = shape->GetDrawRect();
    CDRect pixels = original;
    view->ABStoDP(pixels);
    // Grabbed well inside, so that the edge case drops it far past the edge.
    const CPoint press(int(pixels.left) + (c.pastEdge ? 25 : 5), int(pixels.top) + (c.pastEdge ? 20 : 5));
    // Over the new chart's only box, well inside that small chart.
    CRect inside;
    ASSERT_TRUE(SelectToolOf(view)->GetChartRect(inside, false, false)) << c.name;
    const CPoint drop = c.pastEdge         ? CPoint(inside.left + 2, inside.top + 2)
                        : c.into != target ? CPoint(press.x + 40, press.y + 30)
                                           : Centre(target, TopOf(target));
    CDPoint grabbed(press.x, press.y), dropped(drop.x, drop.y);
    view->DPtoABS(grabbed);
    c.into->DPtoABS(dropped);
    XProject* project = c.into->GetZentaraDocument()->GetXProject();
    const int steps = UndoCount(project);
    EXPECT_NE(DragFrom(view, press, [&] { SelectToolOf(view)->DragFreeObject(shape); }, {{c.into, drop}, {c.into, drop}}),
              DROPEFFECT_NONE) << c.name;
    EXPECT_EQ(UndoCount(project), steps + 1) << c.name;
    EXPECT_EQ(LastStep(project), c.step) << c.name;
    const CZTElementList& selected = c.selects->GetSelection()->GetSelectionList();
    ASSERT_EQ(selected.GetCount(), 1) << c.name;
    const CDRect landed = selected.GetAt(0)->GetDrawRect();
    // Kept inside the chart it lands in: the new chart is hardly larger than its box.
    const CDSize chart = c.into->GetZTChart()->GetSize();
    const auto kept = [](double at, double size, double room) { return std::max(0.0, std::min(at, room - size)); };
    EXPECT_NEAR(landed.left, kept(original.left + dropped.x - grabbed.x, original.right - original.left, chart.cx), 1e-3)
        << c.name;
    EXPECT_NEAR(landed.top, kept(original.top + dropped.y - grabbed.y, original.bottom - original.top, chart.cy), 1e-3)
        << c.name;
    Run(c.into, kUndo);
    Pump();
  }
}

TEST_F(ChartDropTest, ADraggedFloatingObjectLeavesTheBoxesSelectedWithItBehind) {
  CZTFreeObj* shape = DrawRectangle();
  ASSERT_TRUE(shape);
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  CZentaraView* target = OpenNewChart();
  CZTBox* top = TopOf(target);
  ASSERT_TRUE(top);
  Select(view, {shape, manager});
  CDRect pixels = shape->GetDrawRect();
  view->ABStoDP(pixels);
  const CPoint press(int(pixels.left) + 5, int(pixels.top) + 5), drop = Centre(target, top);
  const int boxes = int(Boxes(target).size()), objects = target->GetZTChart()->GetFreeObjList().GetCount();
  EXPECT_NE(DragFrom(view, press, [&] { SelectToolOf(view)->DragFreeObject(shape); }, {{target, drop}, {target, drop}}),
            DROPEFFECT_NONE);
  EXPECT_EQ(LastStep(otherDocument->GetXProject()), u"Paste floating object(s)");
  EXPECT_EQ(int(Boxes(target).size()), boxes) << "the box dropped on got a copy of the manager";
  EXPECT_EQ(target->GetZTChart()->GetFreeObjList().GetCount(), objects + 1);
}

TEST_F(ChartDropTest, DraggedBoxesLightUpTheBoxUnderTheCursorInTheWindowTheyAreOverAndFreeObjectsDoNot) {
  CZTFreeObj* shape = DrawRectangle();
  ASSERT_TRUE(shape);
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  CZentaraView* target = OpenNewChart();
  CZTBox* top = TopOf(target);
  ASSERT_TRUE(top);
  const std::optional<CPoint> under = PointFor(target, top, edaChild);
  ASSERT_TRUE(under);
  struct Case {
    const char* what;
    std::function<void()> drag;
    bool lit;
  } const cases[] = {
      {"boxes", [&] { Select(view, {manager}), SelectToolOf(view)->DragSelectedBoxes(manager); }, true},
      {"a free object", [&] { Select(view, {shape}), SelectToolOf(view)->DragFreeObject(shape); }, false},
  };
  for (const Case& c : cases) {
    CDRect targetLit, sourceLit, leftLit;
    // Over the new chart's box, then the drag is given up there.
    SetDragRunner([&](QMimeData* mime, DROPEFFECT allowed, COleDropSource& source) {
      const std::unique_ptr<QMimeData> owned(mime);
      COleDataObject data;
      data.Attach(mime);
      COleDropTarget* into = COleDropTarget::FromWindow(target);
      source.GiveFeedback(into->DragEnter(data, MK_LBUTTON, *under) & allowed);
      targetLit = target->GetZTChart()->GetHighlightRect();
      sourceLit = view->GetZTChart()->GetHighlightRect();
      into->DragLeave();
      leftLit = target->GetZTChart()->GetHighlightRect();
      return DROPEFFECT_NONE;
    });
    c.drag();
    Pump();
    EXPECT_TRUE(leftLit.IsRectEmpty()) << c.what << ": the window left behind kept its light";
    EXPECT_EQ(targetLit.IsRectEmpty(), !c.lit) << c.what;
    if (c.lit) EXPECT_EQ(targetLit, top->GetHighlightRect()) << c.what;
    EXPECT_TRUE(sourceLit.IsRectEmpty()) << c.what << ": the window the drag started in lit up";
    EXPECT_TRUE(target->GetZTChart()->GetHighlightRect().IsRectEmpty())
        << c.what << ": the light stayed after the drag";
  }
}

TEST_F(ChartDropTest, ACopyIsMarkedToBeDrawnWithoutItsBackgroundAndADragIsNot) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const auto marked = [](const std::vector<BYTE>& payload) {
    CSrvItemSpecInfo info;
    XPtr<XProject> read;
    CProjectStyle style(CProjectStyle::M_PROJECT_FLAG12);
    EXPECT_TRUE(ChartPayload::Read(payload, AfxGetChartApp(), info, &read));
    return read && read->GetProjectStyle(style) && style.projectFlag12 != 0;
  };
  Select(view, {manager});
  Run(view, kCopy);
  EXPECT_TRUE(marked(ClipboardChart()));
  std::vector<BYTE> dragged;
  SetDragRunner([&](QMimeData* mime, DROPEFFECT, COleDropSource&) {
    const std::unique_ptr<QMimeData> owned(mime);
    COleDataObject data;
    data.Attach(mime);
    data.GetData(CZentaraDocBase::m_cfChart, dragged, CZentaraDocBase::kMaxClipboardContents);
    return DROPEFFECT_NONE;
  });
  SelectToolOf(view)->DragSelectedBoxes(manager);
  Pump();
  EXPECT_FALSE(marked(dragged));
}

TEST_F(ChartDropTest, TextAndPicturesOfOtherProgramsDropAsObjectsAtTheCursor) {
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  const CPoint at(empty->x(), empty->y());
  CDPoint inches(at.x, at.y);
  view->DPtoABS(inches);
  CMetaFileDC recorder;
  const RECT frame{0, 0, 2540, 2540};
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
  recorder.Rectangle(10, 10, 50, 50);
  HENHMETAFILE metafile = recorder.CloseEnhanced();
  ASSERT_TRUE(metafile);
  std::vector<BYTE> emf(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, UINT(emf.size()), emf.data());
  // The same picture as another program offers a Windows metafile, with its placeable header.
  std::vector<BYTE> wmf(Gdiplus::Metafile::EmfToWmfBits(metafile, 0, nullptr, 8, Gdiplus::EmfToWmfBitsFlagsIncludePlaceable));
  ASSERT_FALSE(wmf.empty());
  Gdiplus::Metafile::EmfToWmfBits(metafile, UINT(wmf.size()), wmf.data(), 8, Gdiplus::EmfToWmfBitsFlagsIncludePlaceable);
  DeleteEnhMetaFile(metafile);
  const std::u16string text = u"Dropped";
  std::vector<BYTE> unicode;
  for (char16_t c : text + u'\0') unicode.push_back(BYTE(c)), unicode.push_back(BYTE(c >> 8));
  struct Case {
    const char* name;
    UINT format;
    std::vector<BYTE> bytes;
    const char16_t* step;
    double width;
  } const cases[] = {
      {"text", CF_UNICODETEXT, unicode, u"Paste text object", 1.0},
      {"an enhanced metafile", CF_ENHMETAFILE, emf, u"Paste picture", 1.0},
      {"a Windows metafile", CF_METAFILEPICT, wmf, u"Paste picture", 1.0},
  };
  for (const Case& c : cases) {
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(c.format), c.bytes);
    SetDragRunner(ReplayingDragRunner({{view, at}, {view, at}}));
    const int steps = Steps();
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_COPY) << c.name;
    Pump();
    EXPECT_EQ(Steps(), steps + 1) << c.name;
    EXPECT_EQ(LastStep(document->GetXProject()), c.step) << c.name;
    CZTFreeObj* made = LastMade();
    ASSERT_TRUE(made) << c.name;
    // Where the chart shows it (with its frame): its corner under the cursor.
    const CDRect rect = made->GetDrawRect();
    EXPECT_NEAR(rect.left, inches.x, 0.05) << c.name;
    EXPECT_NEAR(rect.top, inches.y, 0.05) << c.name;
    EXPECT_NEAR(rect.right - rect.left, c.width, 0.1) << c.name;
    // Undone, so that the next drop finds the place empty and not on this picture.
    Run(view, 33092);
    Pump();
  }
  // A Windows metafile cut off inside its records drops nothing and leaves no step.
  COleDataSource cutOff;
  cutOff.CacheGlobalData(CLIPFORMAT(CF_METAFILEPICT), std::vector<BYTE>(wmf.begin(), wmf.end() - 10));
  SetDragRunner(ReplayingDragRunner({{view, at}, {view, at}}));
  const int steps = Steps();
  cutOff.DoDragDrop(DROPEFFECT_COPY);
  Pump();
  EXPECT_EQ(Steps(), steps);
}

TEST_F(ChartDropTest, APictureDroppedOnAPictureObjectOrAPictureFieldBecomesItsPicture) {
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  const CPoint at(empty->x() + 10, empty->y() + 10);
  const auto metafile = [](int side) {
    CMetaFileDC recorder;
    const RECT frame{0, 0, side, side};
    EXPECT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
    recorder.Rectangle(10, 10, 50, 50);
    HENHMETAFILE made = recorder.CloseEnhanced();
    std::vector<BYTE> bits(GetEnhMetaFileBits(made, 0, nullptr));
    GetEnhMetaFileBits(made, UINT(bits.size()), bits.data());
    DeleteEnhMetaFile(made);
    return bits;
  };
  const auto drop = [&](const std::vector<BYTE>& bits) {
    COleDataSource source;
    source.CacheGlobalData(CF_ENHMETAFILE, bits);
    SetDragRunner(ReplayingDragRunner({{view, at}, {view, at}}));
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY);
    Pump();
    return effect;
  };
  const auto pictureOf = [](vlx::XObj* drawing) {
    XVariant value;
    if (auto* data = dynamic_cast<XObject*>(drawing)) data->GetValue(&value);
    return value.Tag() == XVariant::kObject ? value.GetObject() : nullptr;
  };
  ASSERT_EQ(drop(metafile(2540)), DROPEFFECT_COPY);
  CZTFreeObj* made = LastMade();
  ASSERT_TRUE(made);
  const XPtr<vlx::XObj> object(made->GetXObj());
  vlx::XObj* first = pictureOf(object.get());
  ASSERT_TRUE(first);
  const int objects = FreeObjects(), steps = Steps();
  EXPECT_EQ(drop(metafile(3810)), DROPEFFECT_COPY);
  EXPECT_EQ(FreeObjects(), objects);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_NE(pictureOf(object.get()), first);
  EXPECT_NE(pictureOf(object.get()), nullptr);

  // A box's picture field takes it as its value.
  CZTField* photo = nullptr;
  CPoint on;
  for (CZTBox* box : Boxes(view))
    for (CZTLabel* label = box->IsSelectable() ? box->GetFirstField() : nullptr; label && !photo; label = label->GetNext()) {
      auto* field = dynamic_cast<CZTField*>(label);
      if (!field || !field->IsPicture() || !field->GetXField()) continue;
      CDRect rect = field->GetDrawRect();
      view->ABStoDP(rect);
      on = CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
      if (rect.Width() > 2 && rect.Height() > 2 && SelectToolOf(view)->GetFieldAt(on) == field) photo = field;
    }
  ASSERT_TRUE(photo);
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(photo->GetXField()->GetFieldVal(&value) && value);
  vlx::XObj* before = pictureOf(value.get());
  COleDataSource source;
  source.CacheGlobalData(CF_ENHMETAFILE, metafile(2540));
  SetDragRunner(ReplayingDragRunner({{view, on}, {view, on}}));
  EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_COPY);
  Pump();
  EXPECT_EQ(FreeObjects(), objects);
  EXPECT_NE(pictureOf(value.get()), before);
  EXPECT_NE(pictureOf(value.get()), nullptr);
}

TEST_F(ChartDropTest, TextDroppedOnATextFieldGoesIntoIt) {
  CZTField* target = nullptr;
  CPoint at;
  for (CZTBox* box : Boxes(view)) {
    for (CZTLabel* label = box->IsSelectable() ? box->GetFirstField() : nullptr; label && !target; label = label->GetNext()) {
      auto* field = dynamic_cast<CZTField*>(label);
      if (!field || !field->GetXField() || field->GetFieldType() != eftText || field->IsFormula()) continue;
      CDRect rect = field->GetDrawRect();
      view->ABStoDP(rect);
      at = CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
      if (SelectToolOf(view)->GetFieldAt(at) == field) target = field;
    }
    if (target) break;
  }
  ASSERT_TRUE(target);
  const XPtr<XChField> field(target->GetXField());
  std::vector<BYTE> unicode;
  for (char16_t c : std::u16string(u"Dropped name")) unicode.push_back(BYTE(c)), unicode.push_back(BYTE(c >> 8));
  unicode.insert(unicode.end(), {0, 0});
  COleDataSource source;
  source.CacheGlobalData(CF_UNICODETEXT, unicode);
  SetDragRunner(ReplayingDragRunner({{view, at}, {view, at}}));
  const int steps = Steps(), objects = FreeObjects();
  EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_COPY);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(FreeObjects(), objects);
  EXPECT_EQ(FieldText(field.get()), u"Dropped name");
}

TEST_F(ChartDropTest, TextDroppedOnATextBoxOrTheTitleBecomesItsText) {
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  const auto unicodeOf = [](const std::u16string& text) {
    std::vector<BYTE> bytes;
    for (char16_t c : text + u'\0') bytes.push_back(BYTE(c)), bytes.push_back(BYTE(c >> 8));
    return bytes;
  };
  const auto drop = [&](const std::u16string& text, CPoint at) {
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, unicodeOf(text));
    SetDragRunner(ReplayingDragRunner({{view, at}, {view, at}}));
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY);
    Pump();
    return effect;
  };
  const auto textOf = [](vlx::XObj* object) {
    XVariant value;
    if (auto* data = dynamic_cast<XObject*>(object)) data->GetValue(&value);
    CString text(value.Tag() == XVariant::kText ? value.GetText() : u"");
    CRichHelper::ConvertRTFToText(text);
    return std::u16string(text.GetString());
  };
  const auto centreOf = [&](CZTElement* element) {
    CDRect rect = element->GetDrawRect();
    view->ABStoDP(rect);
    return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  };
  ASSERT_EQ(drop(u"First", CPoint(empty->x(), empty->y())), DROPEFFECT_COPY);
  CZTFreeObj* textBox = LastMade();
  CZTElement* title = view->GetZTChart()->GetTitle(0);
  ASSERT_TRUE(textBox);
  ASSERT_TRUE(title);
  struct Case {
    const char* name;
    CZTElement* target;
  } const cases[] = {{"a text box", textBox}, {"the title", title}};
  for (const Case& c : cases) {
    const XPtr<vlx::XObj> target(c.target->GetXObj());
    const int steps = Steps(), objects = FreeObjects();
    EXPECT_EQ(drop(u"Dropped on it", centreOf(c.target)), DROPEFFECT_COPY) << c.name;
    EXPECT_EQ(Steps(), steps + 1) << c.name;
    EXPECT_EQ(FreeObjects(), objects) << c.name;
    EXPECT_EQ(textOf(target.get()), u"Dropped on it") << c.name;
  }
}

TEST_F(ChartDropTest, RichTextDroppedOnATextBoxOrTheTitleIsStoredAsPlainText) {
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  ASSERT_TRUE(CChartAppImpl::m_cfRTF);
  const auto drop = [&](UINT format, const std::string& bytes, CPoint at) {
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(format), std::vector<BYTE>(bytes.begin(), bytes.end() + 1));
    SetDragRunner(ReplayingDragRunner({{view, at}, {view, at}}));
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY);
    Pump();
    return effect;
  };
  const auto storedOf = [](vlx::XObj* object) {
    XVariant value;
    if (auto* data = dynamic_cast<XObject*>(object)) data->GetValue(&value);
    return std::u16string(value.Tag() == XVariant::kText ? value.GetText() : u"");
  };
  const auto centreOf = [&](CZTElement* element) {
    CDRect rect = element->GetDrawRect();
    view->ABStoDP(rect);
    return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  };
  ASSERT_EQ(drop(CF_TEXT, "First", CPoint(empty->x(), empty->y())), DROPEFFECT_COPY);
  CZTFreeObj* textBox = LastMade();
  CZTElement* title = view->GetZTChart()->GetTitle(0);
  ASSERT_TRUE(textBox && title);
  struct Case {
    const char* name;
    CZTElement* target;
  } const cases[] = {{"a text box", textBox}, {"the title", title}};
  for (const Case& c : cases) {
    const XPtr<vlx::XObj> target(c.target->GetXObj());
    EXPECT_EQ(drop(CChartAppImpl::m_cfRTF, "{\\rtf1\\ansi Quarterly {\\b review}}", centreOf(c.target)), DROPEFFECT_COPY)
        << c.name;
    CString plain(u"{\\rtf1\\ansi Quarterly {\\b review}}");
    CRichHelper::ConvertRTFToText(plain);
    EXPECT_EQ(storedOf(target.get()), std::u16string(plain.GetString())) << c.name;
    EXPECT_FALSE(plain.IsEmpty()) << c.name;
  }
}

TEST_F(ChartDropTest, APictureFieldsLinkedPictureIsTakenAsTheSameLinkAndAStoredOneIsNoLink) {
  // A picture object to take the link.
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  CMetaFileDC recorder;
  const RECT frame{0, 0, 2540, 2540};
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
  recorder.Rectangle(10, 10, 50, 50);
  HENHMETAFILE metafile = recorder.CloseEnhanced();
  std::vector<BYTE> emf(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, UINT(emf.size()), emf.data());
  DeleteEnhMetaFile(metafile);
  COleDataSource source;
  source.CacheGlobalData(CF_ENHMETAFILE, emf);
  SetDragRunner(ReplayingDragRunner({{view, CPoint(empty->x(), empty->y())}, {view, CPoint(empty->x(), empty->y())}}));
  ASSERT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_COPY);
  Pump();
  ASSERT_TRUE(LastMade());
  const XPtr<vlx::XObj> drawing(LastMade()->GetXObj());
  // Found anew after every change: a change may build the chart's fields anew.
  const auto photoField = [&]() -> CZTField* {
    for (CZTBox* box : Boxes(view))
      for (CZTLabel* label = box->IsSelectable() ? box->GetFirstField() : nullptr; label; label = label->GetNext())
        if (auto* field = dynamic_cast<CZTField*>(label); field && field->IsPicture() && field->GetXField()) return field;
    return nullptr;
  };
  ASSERT_TRUE(photoField());
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(photoField()->GetXField()->GetFieldVal(&value) && value);
  CSelectController* tool = SelectToolOf(view);
  const CString path(u"/pictures/linked.png");
  struct Refused {
    const char* name;
    CString path;
    LONG kind;
  } const refused[] = {{"a stored picture's kind", path, 3}, {"no kind", path, 0}, {"no path", CString(), 1}};
  for (const Refused& r : refused) {
    const int steps = Steps();
    EXPECT_FALSE(tool->SetPictureFromLink(value.get(), r.path, r.kind)) << r.name;
    EXPECT_EQ(Steps(), steps) << r.name;
  }
  ASSERT_TRUE(tool->SetPictureFromLink(value.get(), path, 1));
  CString linked;
  LONG kind = 0;
  ASSERT_TRUE(CZTController::GetFieldPictureLink(photoField(), linked, kind));
  EXPECT_EQ(linked, path);
  EXPECT_EQ(kind, 1);

  // A picture object takes the same link.
  ASSERT_TRUE(tool->SetPictureFromLink(drawing.get(), linked, kind));
  XVariant held;
  ASSERT_TRUE(dynamic_cast<XObject*>(drawing.get())->GetValue(&held));
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(held.Tag() == XVariant::kObject ? held.GetObject() : nullptr);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetKind(), 1);
  EXPECT_EQ(dynamic_cast<XObject*>(picture)->GetName(), path);

  // The field given the dropped bytes holds a stored picture: no link.
  source.SetClipboard();
  COleDataObject clipboard;
  clipboard.AttachClipboard();
  ASSERT_TRUE(tool->SetPictureFromData(value.get(), clipboard));
  EXPECT_FALSE(CZTController::GetFieldPictureLink(photoField(), linked, kind));
}

TEST_F(ChartDropTest, TheOutlineShowsWhileOverTheViewAndNoPixelOfItStaysAfterLeaveOrDrop) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  const CPoint at = Centre(view, manager);
  // Rendered at once: a pass through the event loop would start the press's text editor.
  const auto image = [this] { return view->GetSafeHwnd()->grab().toImage(); };
  QTest::mousePress(view->GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  const QImage before = image();
  QImage during, afterLeave;
  COleDropTarget* target = COleDropTarget::FromWindow(view);
  ASSERT_TRUE(target);
  // Over the view, away, back, then dropped onto itself: nothing moves.
  SetDragRunner([&](QMimeData* mime, DROPEFFECT, COleDropSource&) {
    const std::unique_ptr<QMimeData> owned(mime);
    COleDataObject data;
    data.Attach(mime);
    target->DragEnter(data, MK_LBUTTON, CPoint(at.x + 30, at.y + 30));
    during = image();
    target->DragLeave();
    afterLeave = image();
    target->DragEnter(data, MK_LBUTTON, at);
    return target->Drop(data, DROPEFFECT_MOVE, at) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
  });
  const int steps = Steps();
  SelectToolOf(view)->DragSelectedBoxes(manager);
  EXPECT_NE(during, before);
  EXPECT_EQ(afterLeave, before);
  EXPECT_EQ(image(), before);
  EXPECT_EQ(Steps(), steps);
}

// A scroll would carry a drawn outline along with the picture: one that is really done erases the
// outline first, a scroll only asked about leaves it.
TEST_F(ChartDropTest, AScrollDuringADragErasesTheDrawnOutlineFirst) {
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  Select(view, {manager});
  const CPoint at = Centre(view, manager);
  QTest::mousePress(view->GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  COleDropTarget* target = COleDropTarget::FromWindow(view);
  ASSERT_TRUE(target);
  std::vector<bool> drawn;
  SetDragRunner([&](QMimeData* mime, DROPEFFECT, COleDropSource&) {
    const std::unique_ptr<QMimeData> owned(mime);
    COleDataObject data;
    data.Attach(mime);
    const auto shown = [this] { return view->GetDragTrace(nullptr, false) && view->GetDragTrace(nullptr, false)->m_drawn != 0; };
    target->DragEnter(data, MK_LBUTTON, CPoint(at.x + 30, at.y + 30));
    drawn.push_back(shown());
    view->OnScrollBy(CSize(0, 8), FALSE);
    drawn.push_back(shown());
    view->OnScrollBy(CSize(0, 8), TRUE);
    drawn.push_back(shown());
    target->DragLeave();
    return DROPEFFECT_NONE;
  });
  SelectToolOf(view)->DragSelectedBoxes(manager);
  EXPECT_EQ(drawn, (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

XPtr<XChPerson> PersonHeldBy(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position || !position->GetOffice(&office) || !office || !office->GetPerson(&person)) person.Release();
  return person;
}

// Copied persons as the persons format carries them: the project of the copy alone.
std::vector<BYTE> PersonsPayload(XChPerson* person) {
  XPtr<XProject> copied;
  std::vector<BYTE> bytes;
  if (XCopyPersons(&copied, person) >= 10 || !copied) return bytes;
  copied->AddRef();
  const CScratchDocPtr scratch = CreateScratchDocForProject(copied.get(), true);
  if (scratch) CZTSrvrItem(scratch.get(), false, false, true, CZentaraDocBase::m_cfPersons, nullptr).Serialize(bytes);
  return bytes;
}

TEST_F(ChartDropTest, ACopiedPersonOfAnotherChartDropsOntoTheBoxUnderTheCursorAndNowhereElse) {
  CMessageBoxScript replaceAll([](const MessageBoxRequest&) { return IDYES; });
  CZTBox* manager = ManagerOfTwo();
  ASSERT_TRUE(manager);
  const XPtr<XChPerson> person = PersonHeldBy(manager->GetXPosition());
  ASSERT_TRUE(person);
  const std::vector<BYTE> payload = PersonsPayload(person.get());
  ASSERT_FALSE(payload.empty());
  CZentaraView* target = OpenNewChart();
  CZTBox* top = TopOf(target);
  ASSERT_TRUE(top);
  const XPtr<XChPosition> topPosition(top->GetXPosition());
  const XPtr<XChPerson> before = PersonHeldBy(topPosition.get());
  const int steps = UndoCount(otherDocument->GetXProject());
  const auto drag = [&](const std::vector<BYTE>& bytes, CPoint at) {
    COleDataSource source;
    source.CacheGlobalData(CZentaraDocBase::m_cfPersons, bytes);
    SetDragRunner(ReplayingDragRunner({{target, at}, {target, at}}));
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    Pump();
    return effect;
  };

  // Beside the box, and with bytes that hold no project, nothing changes.
  EXPECT_EQ(drag(payload, CPoint(2, 2)), DROPEFFECT_NONE);
  {
    doctest::CShownBoxes shown;
    EXPECT_EQ(drag(std::vector<BYTE>(64, 0x5A), Centre(target, top)), DROPEFFECT_NONE);
    EXPECT_TRUE(shown.Shown("does not hold chart contents"));
  }
  EXPECT_EQ(UndoCount(otherDocument->GetXProject()), steps);
  EXPECT_EQ(PersonHeldBy(topPosition.get()).get(), before.get());

  EXPECT_EQ(drag(payload, Centre(target, TopOf(target))), DROPEFFECT_COPY);
  const XPtr<XChPerson> dropped = PersonHeldBy(topPosition.get());
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dynamic_cast<XObject*>(dropped.get())->GetName(), dynamic_cast<XObject*>(person.get())->GetName());
  EXPECT_TRUE(CZentaraView::PersonsHaveEqualData(dropped.get(), person.get()));
  EXPECT_EQ(LastStep(otherDocument->GetXProject()), u"Paste person");
}

}  // namespace
}  // namespace chartwin
