// Aligning, binding and moving free objects on a real chart window: the six alignments over three
// text boxes, an object on a free-form box, Bind To, when Align is enabled, the selection moved to
// the cursor, the arrow keys' nudge, Edit and Remove Hyperlink (also of a box's link field), the drawing order, the date format
// of free texts and of a date stamp, and centring the chart on its page.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ToolFixture.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/LinkPropsDlg.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/DateFormatDlg.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "controllers/SelectController.h"
#include "document/DateStampDialog.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"

namespace chartwin {
namespace {

constexpr UINT kSelectCommand = 251, kTextTool = 195, kUndo = 33092, kAnchor = 169, kBottomRight = 33131;

class FreeObjectAlignmentTest : public ToolTest {
protected:
  // A text box drawn with the text tool at an empty place, then moved down by the given inches.
  vlx::XObj* MakeText(int width, double down) {
    const std::optional<QPoint> at = EmptyPlace(width + 8);
    EXPECT_TRUE(at);
    if (!at) return nullptr;
    Choose(kTextTool);
    PressAndDrag(Window(), *at, {*at + QPoint(width / 2, 10), *at + QPoint(width, 24)});
    Choose(kSelectCommand);
    vlx::XObj* made = document->GetModel().GetLastInsertedObject();
    if (CZTFreeObj* object = Find(made); object && down != 0.0) {
      EXPECT_TRUE(Tool()->MoveFreeObject(object, CDPoint(0.0, down)));
      Pump();
    }
    return made;
  }
  // The element of the drawing on the chart as it is now.
  CZTFreeObj* Find(vlx::XObj* drawing) const {
    return drawing ? dynamic_cast<CZTFreeObj*>(view->GetZTChart()->Find(drawing, true)) : nullptr;
  }
  CDRect RectOf(vlx::XObj* drawing) const {
    CZTFreeObj* object = Find(drawing);
    return object ? object->GetDrawRect() : CDRect();
  }
  void SelectAll(std::initializer_list<CZTElement*> elements) {
    CZTElementList list(false);
    for (CZTElement* element : elements) list.AddTail(element);
    view->SelectElements(list, true);
  }
  // The first box of the chart made free-form.
  CZTBox* FreeFormBox() {
    CZTBox* box = Boxes(view).at(1);
    XPtr<XChPosition> position(box->GetXPosition());
    CPosLayout layout(CPosLayout::M_FREE_FORM);
    layout.flags = CPosLayout::F_FREE_FORM;
    {
      CZTTransaction step(&document->GetModel(), u"Free Form Layout");
      EXPECT_TRUE(document->GetModel().DoCommandOnObject(position.get(), MakeProperty(XP_POS_LAYOUT, layout).get(), 6, 0));
    }
    Pump();
    return dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  }
  bool AlignEnabled() { return StateIn(view, 33112).enabled; }
};

TEST_F(FreeObjectAlignmentTest, EachAlignmentMovesTheOthersOntoTheReferenceInOneStep) {
  view->SetZoomLevel(0.5);
  Pump();
  vlx::XObj* texts[] = {MakeText(40, 0.4), MakeText(80, 0.0), MakeText(60, 0.8)};
  for (vlx::XObj* text : texts) ASSERT_TRUE(Find(text));
  // The edge or centre each alignment gives every object.
  struct Case {
    UINT command;
    double (*edge)(const CDRect&);
    double (*reference)(double low, double high);
    bool horizontal;
  } cases[] = {
      {33112, [](const CDRect& r) { return r.left; }, [](double low, double) { return low; }, true},
      {33114, [](const CDRect& r) { return (r.left + r.right) / 2; }, [](double low, double high) { return (low + high) / 2; }, true},
      {33115, [](const CDRect& r) { return r.right; }, [](double, double high) { return high; }, true},
      {33116, [](const CDRect& r) { return r.top; }, [](double low, double) { return low; }, false},
      {33117, [](const CDRect& r) { return (r.top + r.bottom) / 2; }, [](double low, double high) { return (low + high) / 2; }, false},
      {33118, [](const CDRect& r) { return r.bottom; }, [](double, double high) { return high; }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.command);
    double low = 1e9, high = -1e9;
    CDRect before[3];
    for (int i = 0; i < 3; ++i) {
      before[i] = RectOf(texts[i]);
      low = std::min(low, test.horizontal ? before[i].left : before[i].top);
      high = std::max(high, test.horizontal ? before[i].right : before[i].bottom);
    }
    SelectAll({Find(texts[0]), Find(texts[1]), Find(texts[2])});
    ASSERT_TRUE(AlignEnabled());
    const int steps = Steps();
    Run(view, test.command);
    Pump();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoText(), UndoOf("Align floating objects"));
    for (int i = 0; i < 3; ++i) {
      const CDRect after = RectOf(texts[i]);
      EXPECT_NEAR(test.edge(after), test.reference(low, high), 1e-3) << i;
      // Only the aligned axis moves, and sizes stay.
      EXPECT_NEAR(test.horizontal ? after.top : after.left, test.horizontal ? before[i].top : before[i].left, 1e-3);
      EXPECT_NEAR(after.Width(), before[i].Width(), 1e-3);
    }
    // Aligned already: nothing moves and no step is left.
    SelectAll({Find(texts[0]), Find(texts[1]), Find(texts[2])});
    Run(view, test.command);
    Pump();
    EXPECT_EQ(Steps(), steps + 1);
    Run(view, kUndo);
    Pump();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(RectOf(texts[i]).left, before[i].left, 1e-3);
  }
}

TEST_F(FreeObjectAlignmentTest, AnObjectOnAFreeFormBoxEndsFlushWithItsOwnBox) {
  vlx::XObj* other = MakeText(60, 0.0);
  vlx::XObj* bound = MakeText(80, 0.3);
  CZTBox* box = FreeFormBox();
  ASSERT_TRUE(box && Find(bound) && Find(other));
  XPtr<XChPosition> position(box->GetXPosition());
  SelectAll({box, Find(bound)});
  Run(view, kAnchor);
  Pump();
  ASSERT_TRUE(Find(bound)->IsAnchorToFreeFormBox());
  const double width = RectOf(bound).Width();
  SelectAll({Find(other), Find(bound)});
  Run(view, 33112);
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Align floating objects"));
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  ASSERT_TRUE(box);
  EXPECT_NEAR(RectOf(bound).left, box->GetDrawRect().left, 1e-3);
  EXPECT_NEAR(RectOf(bound).Width(), width, 1e-3);
  EXPECT_TRUE(Find(bound)->IsAnchorToFreeFormBox());
}

TEST_F(FreeObjectAlignmentTest, AFreeFormBoxMovesWithTheObjectsItIsAlignedWith) {
  vlx::XObj* text = MakeText(60, 0.0);
  CZTBox* box = FreeFormBox();
  ASSERT_TRUE(box && Find(text));
  XPtr<XChPosition> position(box->GetXPosition());
  const CDRect before = box->GetDrawRect(), textRect = RectOf(text);
  const double right = std::max(before.right, textRect.right);
  SelectAll({box, Find(text)});
  Run(view, 33115);
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Align floating objects"));
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->GetDrawRect().right, right, 1e-3);
  EXPECT_NEAR(box->GetDrawRect().top, before.top, 1e-3);
  EXPECT_NEAR(RectOf(text).right, right, 1e-3);
}

TEST_F(FreeObjectAlignmentTest, BottomRightBindsTheFreeObjectsWhereTheyLieAndLeavesBoxBoundOnes) {
  vlx::XObj* free = MakeText(60, 0.0);
  vlx::XObj* bound = MakeText(80, 0.3);
  CZTBox* box = Boxes(view).at(1);
  SelectAll({box, Find(bound)});
  Run(view, kAnchor);
  Pump();
  ASSERT_TRUE(Find(bound)->IsAnchorToPosition());
  const CDRect freeBefore = RectOf(free), boundBefore = RectOf(bound);
  const CDrawingStyle boundStyle = [&] {
    CDrawingStyle style;
    if (XPtr<XProperty> stored = ReadProperty(bound, XP_DRAWING)) style = dynamic_cast<CDrawingStyle&>(*stored);
    return style;
  }();
  SelectAll({Find(free), Find(bound)});
  EXPECT_FALSE(StateIn(view, kBottomRight).checked);
  Run(view, kBottomRight);
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Change binding"));
  int horizontal = 0, vertical = 0, kind = 0;
  ASSERT_TRUE(Find(free)->GetBinding(horizontal, vertical, kind, nullptr));
  EXPECT_EQ(horizontal, BIND_RIGHT);
  EXPECT_EQ(vertical, BIND_BOTTOM);
  EXPECT_NEAR(RectOf(free).left, freeBefore.left, 1e-3);
  EXPECT_NEAR(RectOf(free).top, freeBefore.top, 1e-3);
  ASSERT_TRUE(Find(bound)->GetBinding(horizontal, vertical, kind, nullptr));
  EXPECT_EQ(kind, BIND_BOX);
  EXPECT_EQ(horizontal, boundStyle.horBinding);
  EXPECT_EQ(vertical, boundStyle.vertBinding);
  EXPECT_NEAR(RectOf(bound).left, boundBefore.left, 1e-3);
  SelectAll({Find(free)});
  EXPECT_TRUE(StateIn(view, kBottomRight).checked);
  EXPECT_FALSE(StateIn(view, kBottomRight - 1).checked);
}

TEST_F(FreeObjectAlignmentTest, AlignIsEnabledForTwoFreeObjectsOrAFreeObjectWithAFreeFormBox) {
  vlx::XObj* first = MakeText(60, 0.0);
  vlx::XObj* second = MakeText(60, 0.3);
  CZTBox* plain = Boxes(view).at(2);
  XPtr<XChPosition> plainPosition(plain->GetXPosition());
  CZTBox* freeForm = FreeFormBox();
  ASSERT_TRUE(freeForm);
  plain = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(plainPosition.get(), 1));
  const struct {
    std::vector<CZTElement*> selected;
    bool enabled;
  } cases[] = {
      {{Find(first)}, false},
      {{Find(first), Find(second)}, true},
      {{Find(first), freeForm}, true},
      {{Find(first), plain}, false},
      {{freeForm}, false},
  };
  for (const auto& test : cases) {
    CZTElementList list(false);
    for (CZTElement* element : test.selected) list.AddTail(element);
    view->SelectElements(list, true);
    EXPECT_EQ(AlignEnabled(), test.enabled) << test.selected.size();
  }
}

TEST_F(FreeObjectAlignmentTest, TheSelectionMovedToAFarCursorStopsAtTheChartsEdge) {
  vlx::XObj* text = MakeText(40, 0.0);
  ASSERT_TRUE(Find(text));
  SelectAll({Find(text)});
  const CDRect before = RectOf(text);
  CRect chart;
  ASSERT_TRUE(Tool()->GetChartRect(chart, false, false));
  // The cursor far to the right and below, the object's top-left corner taken along.
  const QPointF far(chart.right + 400, chart.bottom + 400);
  QMouseEvent move(QEvent::MouseMove, far, Window()->mapToGlobal(far), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Window(), &move);
  Pump();
  const int steps = Steps();
  ASSERT_TRUE(Tool()->MoveSelectionToCursor(view->GetSelection(), CDPoint(before.left, before.top), true));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Move floating object(s)"));
  CDRect after = RectOf(text);
  view->ABStoDP(after);
  EXPECT_NEAR(after.right, chart.right, 2.0);
  EXPECT_NEAR(after.bottom, chart.bottom, 2.0);
}

// Each arrow press moves the selected free objects 5 pixels in one step and shows where they lie;
// with Shift or Ctrl an arrow moves nothing, and no press moves them past the chart's left edge.
TEST_F(FreeObjectAlignmentTest, ArrowKeysNudgeTheSelectedFreeObjectsAndStopAtTheChartsEdge) {
  vlx::XObj* texts[] = {MakeText(40, 0.0), MakeText(40, 0.5)};
  for (vlx::XObj* text : texts) ASSERT_TRUE(Find(text));
  SelectAll({Find(texts[0]), Find(texts[1])});
  const CDRect before[] = {RectOf(texts[0]), RectOf(texts[1])};
  const CDSize step = view->DPtoABS(5, 5);
  const int steps = Steps();
  QTest::keyClick(Window(), Qt::Key_Right);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Move floating object(s)"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(RectOf(texts[i]).left, before[i].left + step.cx, 1e-6) << i;
    EXPECT_NEAR(RectOf(texts[i]).top, before[i].top, 1e-6) << i;
  }
  // The place of the last one moved, in selection order.
  CZTElement* shown = view->GetSelection()->GetSelectionList().GetTail();
  ASSERT_TRUE(shown);
  const CDRect last = RectOf(shown->GetXObj());
  EXPECT_EQ(frame.panes[IStatusPanes::kCountPane],
            ToUtf8(CZentaraView::FormatRectText(last.left, last.top, last.right, last.bottom, false).str()));
  QTest::keyClick(Window(), Qt::Key_Down);
  Pump();
  EXPECT_NEAR(RectOf(texts[0]).top, before[0].top + step.cy, 1e-6);
  for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier}) {
    const int now = Steps();
    QTest::keyClick(Window(), Qt::Key_Left, held);
    Pump();
    EXPECT_EQ(Steps(), now) << held;
  }
  auto* select = dynamic_cast<CSelectController*>(Tool());
  ASSERT_TRUE(select);
  select->MoveFreeObjectsByKey(-100000, 0);
  Pump();
  const double left = std::min(RectOf(texts[0]).left, RectOf(texts[1]).left);
  EXPECT_NEAR(left, 0.0, 1e-6);
  const int atEdge = Steps();
  QTest::keyClick(Window(), Qt::Key_Left);
  Pump();
  EXPECT_EQ(Steps(), atEdge);
}

TEST_F(FreeObjectAlignmentTest, RemoveHyperlinkEmptiesTheLinkOfTheSelectedFreeObjectOnly) {
  constexpr UINT kRemoveHyperlink = 33220;
  vlx::XObj* text = MakeText(40, 0.0);
  ASSERT_TRUE(Find(text));
  CDrawingStyle link(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  link.linkTitle.SetString(u"Home");
  link.linkAddress.SetString(u"https://example.org/");
  ASSERT_TRUE(document->GetModel().DoCommandOnObject(text, MakeProperty(XP_DRAWING, link).get(), 6, 0));
  Pump();
  // A box selected has no link to remove.
  SelectAll({Boxes(view).front()});
  EXPECT_FALSE(StateIn(view, kRemoveHyperlink).enabled);
  SelectAll({Find(text)});
  ASSERT_TRUE(StateIn(view, kRemoveHyperlink).enabled);
  Run(view, kRemoveHyperlink);
  Pump();
  XPtr<XProperty> read;
  ASSERT_TRUE(XCreateProp(&read, XP_DRAWING));
  read->SetMembers(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  ASSERT_TRUE(GetObjectProp(text, read.get()));
  const auto& style = dynamic_cast<const CDrawingStyle&>(*read);
  for (const XVariant* field : {&style.linkTitle, &style.linkAddress})
    EXPECT_TRUE(field->Tag() != XVariant::kText || CString(field->GetText()).IsEmpty());
  SelectAll({Find(text)});
  EXPECT_FALSE(StateIn(view, kRemoveHyperlink).enabled);
}

// Edit Hyperlink shows the selected free object's link and title; OK writes what was typed in one
// "Edit Hyperlink" step and Cancel writes nothing; a box alone has no link to edit here.
TEST_F(FreeObjectAlignmentTest, EditHyperlinkWritesTheTypedLinkAndTitleOfTheSelectedFreeObject) {
  constexpr UINT kEditHyperlink = 32813, kInsertHyperlink = 33218;
  vlx::XObj* text = MakeText(40, 0.0);
  ASSERT_TRUE(Find(text));
  CDrawingStyle link(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  link.linkTitle.SetString(u"Home");
  link.linkAddress.SetString(u"https://example.org/");
  ASSERT_TRUE(document->GetModel().DoCommandOnObject(text, MakeProperty(XP_DRAWING, link).get(), 6, 0));
  Pump();
  SelectAll({Boxes(view).front()});
  EXPECT_FALSE(StateIn(view, kEditHyperlink).enabled);
  const auto linkOf = [&] {
    CDrawingStyle now(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
    EXPECT_TRUE(Find(text) && Find(text)->GetXDrawing()->GetDrawingStyle(now));
    return std::pair(std::u16string(now.linkAddress.GetText()), std::u16string(now.linkTitle.GetText()));
  };
  for (const bool confirm : {false, true}) {
    SelectAll({Find(text)});
    ASSERT_TRUE(StateIn(view, kEditHyperlink).enabled);
    EXPECT_TRUE(StateIn(view, kInsertHyperlink).enabled);
    const int steps = Steps();
    std::pair<CString, CString> shown;
    QTimer::singleShot(0, [&shown, confirm] {
      auto* dialog = dynamic_cast<CLinkPropsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->GetWindowText(shown.first);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->GetWindowText(shown.second);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->SetWindowText(u"https://example.org/team");
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->SetWindowText(u"Team");
      dialog->SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    });
    Run(view, kEditHyperlink);
    Pump();
    EXPECT_EQ(shown, std::pair(CString(u"https://example.org/"), CString(u"Home")));
    EXPECT_EQ(Steps(), confirm ? steps + 1 : steps);
    EXPECT_EQ(linkOf(), confirm ? std::pair(std::u16string(u"https://example.org/team"), std::u16string(u"Team"))
                                : std::pair(std::u16string(u"https://example.org/"), std::u16string(u"Home")));
  }
  EXPECT_EQ(UndoText(), UndoOf("Edit Hyperlink"));
}

// On a box whose field is a link, Edit Hyperlink edits that field's address and shown text, even
// with a linked free object selected too; OK writes what changed in one step, the address trimmed.
TEST_F(FreeObjectAlignmentTest, EditHyperlinkOnABoxEditsItsLinkFieldBeforeAnySelectedFreeObject) {
  constexpr UINT kEditHyperlink = 32813;
  vlx::XObj* text = MakeText(40, 0.0);
  ASSERT_TRUE(Find(text));
  CDrawingStyle objectLink(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  objectLink.linkTitle.SetString(u"Home");
  objectLink.linkAddress.SetString(u"https://example.org/");
  ASSERT_TRUE(document->GetModel().DoCommandOnObject(text, MakeProperty(XP_DRAWING, objectLink).get(), 6, 0));
  XPtr<XChPosition> position(Boxes(view).front()->GetXPosition());
  CZTField* shown = Boxes(view).front()->GetFirstField();
  ASSERT_TRUE(shown && shown->GetXField() && !shown->GetPicture());
  XPtr<XChField> field(shown->GetXField());
  XPtr<XChFieldDef> definition;
  ASSERT_TRUE(field->GetFieldDef(&definition) && definition);
  CFieldDefStyle linked(CFieldDefStyle::M_HYPERLINKED);
  linked.flags = CFieldDefStyle::F_HYPERLINKED;
  XProject* project = document->GetXProject();
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, linked).get(), definition.get()));
  CFieldValStyle address(CFieldValStyle::M_VALUE);
  address.value.SetString(u"https://example.org/staff");
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_VAL, address).get(), static_cast<vlx::XObj*>(field.get())));
  project->ClearUndoHistory(true, true);
  Pump();
  const CString oldText = GetFieldDisplayText(field.get());
  const auto linkOf = [&field] {
    XPtr<XChFieldVal> value;
    CFieldValStyle now(CFieldValStyle::M_VALUE);
    EXPECT_TRUE(field->GetFieldVal(&value) && value && value->GetFieldValStyle(now) && now.value.Tag() == XVariant::kText);
    return std::pair(CString(now.value.GetText()), GetFieldDisplayText(field.get()));
  };
  for (const bool confirm : {false, true}) {
    CZTBox* box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
    ASSERT_TRUE(box);
    SelectAll({box, Find(text)});
    view->SetActiveElement(box, false, false, false);
    ASSERT_TRUE(StateIn(view, kEditHyperlink).enabled);
    const int steps = Steps();
    std::pair<CString, CString> offered;
    QTimer::singleShot(0, [&offered, confirm] {
      auto* dialog = dynamic_cast<CLinkPropsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->GetWindowText(offered.first);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->GetWindowText(offered.second);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->SetWindowText(u"  https://example.org/team ");
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->SetWindowText(u"Team page");
      dialog->SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    });
    Run(view, kEditHyperlink);
    Pump();
    EXPECT_EQ(offered, std::pair(CString(u"https://example.org/staff"), oldText));
    EXPECT_EQ(Steps(), confirm ? steps + 1 : steps);
    EXPECT_EQ(linkOf(), confirm ? std::pair(CString(u"https://example.org/team"), CString(u"Team page"))
                                : std::pair(CString(u"https://example.org/staff"), oldText));
  }
  EXPECT_EQ(UndoText(), UndoOf("Edit Hyperlink"));
  CDrawingStyle kept(CDrawingStyle::M_LINK_ADDRESS);
  ASSERT_TRUE(Find(text) && Find(text)->GetXDrawing()->GetDrawingStyle(kept));
  EXPECT_EQ(std::u16string(kept.linkAddress.GetText()), u"https://example.org/");
}

// Each selected object moves on its own, past its own neighbour; one past the end goes to the end.
TEST_F(FreeObjectAlignmentTest, TheOrderCommandsMoveEachSelectedObjectInOneStep) {
  constexpr UINT kToFront = 382, kToBack = 383, kForward = 32911, kBackward = 32912;
  vlx::XObj* texts[] = {MakeText(30, 0.0), MakeText(30, 0.3), MakeText(30, 0.6), MakeText(30, 0.9)};
  for (vlx::XObj* text : texts) ASSERT_TRUE(Find(text));
  // The four texts' indexes, back to front.
  const auto order = [&] {
    std::vector<int> found;
    for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList())
      for (int i = 0; i < 4; ++i)
        if (object->GetXObj() == texts[i]) found.push_back(i);
    return found;
  };
  ASSERT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
  const struct {
    UINT command;
    std::vector<int> selected;
    std::vector<int> after;
  } cases[] = {
      {kForward, {0, 2}, {1, 0, 3, 2}},
      {kForward, {3}, {0, 1, 2, 3}},
      {kBackward, {1, 3}, {1, 0, 3, 2}},
      // Behind the chart's other drawings.
      {kBackward, {0}, {0, 1, 2, 3}},
      {kToFront, {1}, {0, 2, 3, 1}},
      {kToBack, {2}, {2, 0, 1, 3}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.command);
    CZTElementList list(false);
    for (int i : test.selected) list.AddTail(Find(texts[i]));
    view->SelectElements(list, true);
    ASSERT_TRUE(StateIn(view, test.command).enabled);
    const int steps = Steps();
    Run(view, test.command);
    Pump();
    EXPECT_EQ(order(), test.after);
    // The topmost already in front: nothing to do.
    if (test.command == kForward && test.after == std::vector<int>{0, 1, 2, 3}) {
      EXPECT_EQ(Steps(), steps);
      continue;
    }
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoText(), UndoOf("Change order"));
    Run(view, kUndo);
    Pump();
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
  }
  SelectAll({Boxes(view).front()});
  for (UINT command : {kToFront, kToBack, kForward, kBackward}) EXPECT_FALSE(StateIn(view, command).enabled) << command;
}

// The dialog opens on the active text's first format; OK gives the chosen one to every selected
// text's date tags in one step, Cancel changes nothing.
TEST_F(FreeObjectAlignmentTest, FormatDateGivesTheChosenFormatToTheSelectedTextsDateTags) {
  constexpr UINT kFormatDate = 32990;
  constexpr int kChosenRow = 19, kChosenDate = 13;
  vlx::XObj* texts[] = {MakeText(60, 0.0), MakeText(60, 0.4), MakeText(60, 0.8)};
  for (vlx::XObj* text : texts) {
    ASSERT_TRUE(Find(text));
    CString tag, format;
    GetTagString(aatToday, tag);
    CHFTarget::GetTagFormat(format, 12);
    CString rtf = CString(u"On ") + tag + format;
    CTextStyle style(CTextStyle::M_FACE_NAME);
    style.SetFaceName(u"Arial");
    CRichHelper::ConvertTextToRTF(rtf, style);
    XVariant value;
    value.SetString(rtf.GetString());
    ASSERT_TRUE(document->GetModel().ChangeContents(value, text, 7, 0));
    Pump();
  }
  const auto dateOf = [&](vlx::XObj* text) {
    WORD format = 0;
    auto* box = dynamic_cast<CZTFreeObjBox*>(Find(text));
    return box && box->GetFirstDateFormat(format) ? format & 0x7F : -1;
  };
  ASSERT_EQ(dateOf(texts[0]), 12);
  SelectAll({Boxes(view).front()});
  EXPECT_FALSE(StateIn(view, kFormatDate).enabled);
  for (const bool confirm : {false, true}) {
    SelectAll({Find(texts[0]), Find(texts[1])});
    ASSERT_TRUE(StateIn(view, kFormatDate).enabled);
    const int steps = Steps();
    QTimer::singleShot(0, [confirm] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      auto* dates = qobject_cast<QListWidget*>(dialog->GetDlgItem(CDateFormatDlg::IDC_DATE_LIST)->GetSafeHwnd());
      ASSERT_NE(dates, nullptr);
      dates->setCurrentRow(kChosenRow);
      dialog->SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    });
    Run(view, kFormatDate);
    Pump();
    EXPECT_EQ(Steps(), confirm ? steps + 1 : steps);
    EXPECT_EQ(dateOf(texts[0]), confirm ? kChosenDate : 12);
    EXPECT_EQ(dateOf(texts[1]), confirm ? kChosenDate : 12);
    EXPECT_EQ(dateOf(texts[2]), 12);
  }
  EXPECT_EQ(UndoText(), UndoOf("Change date format"));
}

// A date stamp, a free text whose value is the kind of date it shows, gets the date stamp dialog:
// OK gives it the chosen kind and format in one step.
TEST_F(FreeObjectAlignmentTest, FormatDateOnADateStampChangesItsKindAndFormat) {
  constexpr UINT kFormatDate = 32990;
  vlx::XObj* stamp = MakeText(60, 0.0);
  ASSERT_TRUE(Find(stamp));
  // The text box becomes a date drawing, whose value is a date kind.
  CDrawingStyle kind(CDrawingStyle::M_DRAWING_TYPE);
  kind.drawingType = 5;
  {
    CZTTransaction step(&document->GetModel(), u"date");
    ASSERT_TRUE(document->GetModel().ChangeProperties(stamp, MakeProperty(XP_DRAWING, kind).get(), 6, 0));
  }
  Pump();
  ASSERT_TRUE(document->GetModel().ChangeDateFormat(stamp, CDateStampDlg::kLastPrint, u"<Prefix>dd.MM.yyyy\n"));
  Pump();
  const auto state = [&] {
    XVariant value;
    auto* object = dynamic_cast<XObject*>(stamp);
    const XPtr<XProperty> property = ReadProperty(stamp, XP_DATE_TIME);
    auto* style = dynamic_cast<CDateTimeStyle*>(property.get());
    const LONG kind = object && object->GetValue(&value) && value.Tag() == XVariant::kLong ? value.GetLong() : -1;
    return std::pair{kind, CString(style ? style->dateTimeFormat.GetText() : u"")};
  };
  SelectAll({Find(stamp)});
  ASSERT_TRUE(StateIn(view, kFormatDate).enabled);
  const int steps = Steps();
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CDateStampDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(dialog, nullptr);
    auto* dates = qobject_cast<QListWidget*>(dialog->GetDlgItem(CDateStampDlg::IDC_DATES)->GetSafeHwnd());
    EXPECT_EQ(dates->currentRow(), 0);
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(CDateStampDlg::IDC_MODIFICATION)->GetSafeHwnd())->click();
    dates->setCurrentRow(5);
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, kFormatDate);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(state(), (std::pair{LONG(CDateStampDlg::kLastModification), CString(u"<Prefix>\nHH:mm:ss")}));
  EXPECT_EQ(UndoText(), UndoOf("Change date format"));
}

TEST_F(FreeObjectAlignmentTest, CenteringTurnsItsOwnBitOfTheSubChartOverAndShowsIt) {
  for (const auto& [command, bit] : {std::pair{32943u, CSubChartStyle::F_CENTER_HORIZONTALLY},
                                     std::pair{32942u, CSubChartStyle::F_CENTER_VERTICALLY}}) {
    const auto flags = [&] {
      CSubChartStyle style(CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY);
      EXPECT_TRUE(view->GetXSubChart()->GetSubChartStyle(style));
      return style.pageFlags;
    };
    const DWORD before = flags();
    ASSERT_TRUE(StateIn(view, command).enabled) << command;
    EXPECT_EQ(StateIn(view, command).checked, (before & bit) ? 1 : 0) << command;
    Run(view, command);
    Pump();
    EXPECT_EQ(flags(), before ^ bit) << command;
    EXPECT_EQ(StateIn(view, command).checked, (before & bit) ? 0 : 1) << command;
    Run(view, command);
    Pump();
    EXPECT_EQ(flags(), before) << command;
  }
}

}  // namespace
}  // namespace chartwin
