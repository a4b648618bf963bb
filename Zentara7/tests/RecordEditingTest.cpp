// The records of a multi-record box edited on a real chart window: a click picks a record, a
// double click does nothing, Paste is never offered, a record dragged onto the upper half of the
// first goes first in one step, and Delete takes the record's person along unless Ctrl is held;
// fields chosen in a record go back to the multi-record box when the fields tool is left.
#include <memory>

#include "ChartContentsFixture.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CTextStyle.h"
#include "controllers/FieldControllers.h"
#include "controllers/MRBChildBoxController.h"
#include "document/ModelProperties.h"
#include "platform/ui/DragDrop.h"

namespace chartwin {
namespace {

constexpr UINT kDeleteCommand = 150;

int PersonCount(XChart* chart) {
  XPtr<XChScenario> scenario;
  XPtr<XIterator> persons;
  if (chart->GetScenario(&scenario) < 0 || !scenario) return -1;
  scenario->EnumPersons(&persons);
  int count = 0;
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);) ++count;
  return count;
}

class RecordEditingTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    CZTBox* manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    records = ChildrenOf(manager->GetXPosition());
    for (const XPtr<XChPosition>& record : records) {
      CPosLayout multi(CPosLayout::M_MULTI_RECORD);
      multi.flags = CPosLayout::F_MULTI_RECORD;
      ASSERT_TRUE(document->GetModel().ChangeObjectProperties(record.get(), MakeProperty(XP_POS_LAYOUT, multi).get(), 6, 0));
    }
    document->GetXProject()->ClearUndoHistory(true, true);
    Pump();
    ASSERT_TRUE(Head() && Head()->IsMultiRecord());
    ASSERT_EQ(Head()->GetMRBChildList().GetCount(), 1);
    view->SetActiveElement(Second(), true, true, false);
    view->SendMessage(UM_SETTOOL, CMRBChildBoxController::kKind, 0);
    ASSERT_EQ(Kind(), CMRBChildBoxController::kKind);
  }
  void TearDown() override {
    SetDragRunner({});
    records.clear();
    ChartClipboardTest::TearDown();
  }
  CZTBox* Head() const { return BoxOf(view, records[0].get()); }
  CZTBox* Second() const { return Head()->GetMRBChildList().GetHead(); }
  // A point of the record, its height cut at the fraction from the top.
  QPoint In(CZTBox* record, double down) const {
    CDRect rect = record == Head() ? Head()->GetFirstSubBoxRect() : record->GetRect(false);
    view->ABStoDP(rect);
    return QPoint(int((rect.left + rect.right) / 2), int(rect.top + (rect.bottom - rect.top) * down));
  }
  bool Picked(CZTBox* record) const { return view->GetSelection()->IsSelect(record); }

  std::vector<XPtr<XChPosition>> records;
};

TEST_F(RecordEditingTest, AClickPicksARecordADoubleClickDoesNothingAndPasteIsNeverOffered) {
  const QPoint head = In(Head(), 0.5);
  PressAndDrag(Window(), head, {});
  EXPECT_TRUE(Picked(Head()));
  EXPECT_FALSE(Picked(Second()));
  QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, head);
  Pump();
  EXPECT_EQ(Kind(), CMRBChildBoxController::kKind);
  EXPECT_TRUE(Picked(Head()));
  Run(view, kCopy);
  EXPECT_FALSE(StateIn(view, kPaste).enabled);
}

TEST_F(RecordEditingTest, TheSecondRecordDraggedOntoTheUpperHalfOfTheFirstGoesFirstInOneStep) {
  const QPoint from = In(Second(), 0.5), to = In(Head(), 0.2);
  SetDragRunner(ReplayingDragRunner({{view, CPoint(from.x(), from.y())}, {view, CPoint(to.x(), to.y())}}));
  const int steps = Steps();
  PressAndDrag(Window(), from, {from + QPoint(0, 8), from + QPoint(0, 16)});
  Pump();
  XPtr<XChPosition> manager;
  records[1]->GetParent(&manager);
  const auto order = ChildrenOf(manager.get());
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].get(), records[1].get());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(Kind(), CMRBChildBoxController::kKind) << "the box stays in record editing";
}

TEST_F(RecordEditingTest, DeleteTakesTheRecordsPersonAlongUnlessCtrlIsHeld) {
  for (const bool ctrl : {false, true}) {
    view->SetActiveElement(Second(), true, true, false);
    const int persons = PersonCount(view->GetXChart());
    const int steps = Steps();
    if (ctrl) QTest::keyPress(Window(), Qt::Key_Control);
    Run(view, kDeleteCommand);
    if (ctrl) QTest::keyRelease(Window(), Qt::Key_Control);
    Pump();
    EXPECT_EQ(Steps(), steps + 1) << ctrl;
    EXPECT_EQ(PersonCount(view->GetXChart()), ctrl ? persons : persons - 1) << ctrl;
    Run(view, kUndo);
    Pump();
    EXPECT_EQ(PersonCount(view->GetXChart()), persons) << ctrl;
    if (Kind() != CMRBChildBoxController::kKind) {
      view->SetActiveElement(Second(), true, true, false);
      view->SendMessage(UM_SETTOOL, CMRBChildBoxController::kKind, 0);
    }
  }
}

TEST_F(RecordEditingTest, ATextColourIsAppliedToThePickedRecordsInOneStepAndNothingPickedTakesNone) {
  CTextStyle font(CTextStyle::M_COLOR);
  font.color = RGB(0, 120, 0);
  const XPtr<XProperty> property = MakeProperty(XP_TEXT, font);
  view->ClearSelection(true, true);
  EXPECT_FALSE(Tool()->setXProp(property.get(), CTextStyle::M_COLOR));
  view->SetActiveElement(Second(), true, true, false);
  const int steps = Steps();
  EXPECT_TRUE(Tool()->setXProp(property.get(), CTextStyle::M_COLOR));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(property->GetMembers(), LONG(CTextStyle::M_COLOR));
  EXPECT_EQ(Kind(), CMRBChildBoxController::kKind);
}

TEST_F(RecordEditingTest, TheSelectToolEntersRecordEditingAndAClickOnAPickedRecordsTextEditsIt) {
  view->SendMessage(UM_SETTOOL, 0, 0);
  view->SetActiveElement(Head(), true, true, true);
  PressAndDrag(Window(), In(Second(), 0.5), {});
  Pump();
  ASSERT_EQ(Kind(), CMRBChildBoxController::kKind);
  EXPECT_TRUE(Picked(Second()));
  CZTElementList fields(false);
  CSelectController::CollectSelectedFields(*view->GetSelection(), fields);
  ASSERT_FALSE(fields.IsEmpty());
  CDRect rect = fields.GetHead()->GetDrawRect();
  view->ABStoDP(rect);
  PressAndDrag(Window(), QPoint(int(rect.left + 3), int((rect.top + rect.bottom) / 2)), {});
  Pump();
  EXPECT_EQ(Kind(), 10) << "the text editor";
}

TEST_F(RecordEditingTest, ARecordDraggedOverTheUpperOrLowerHalfOfAnotherShowsWhereItGoes) {
  const QPoint from = In(Second(), 0.5);
  const std::pair<double, UINT> cases[] = {{0.2, 1050}, {0.8, 1048}};
  for (const auto& [down, cursor] : cases) {
    const QPoint over = In(Head(), down);
    HCURSOR shown = nullptr;
    SetDragRunner([&](QMimeData* mime, DROPEFFECT, COleDropSource& source) {
      const std::unique_ptr<QMimeData> owned(mime);
      COleDataObject data;
      data.Attach(mime);
      COleDropTarget* target = COleDropTarget::FromWindow(view);
      const DROPEFFECT effect = target->DragEnter(data, MK_LBUTTON, CPoint(over.x(), over.y()));
      source.DragMoved(effect);
      shown = ::GetCursor();
      target->DragLeave();
      return DROPEFFECT_NONE;
    });
    PressAndDrag(Window(), from, {from + QPoint(0, 8), from + QPoint(0, 16)});
    Pump();
    EXPECT_EQ(shown, CZTController::GetToolCursor(cursor)) << down;
  }
}

TEST_F(RecordEditingTest, FieldsOfARecordAndOfItsHeadGoBackToTheMultiRecordBoxOnce) {
  const XPtr<XChPosition> head(records[0]);
  view->SendMessage(UM_SETTOOL, CFieldsController::kKind, 0);
  Pump();
  ASSERT_EQ(Kind(), CFieldsController::kKind);
  CZTElementList fields(false);
  CBaseFieldController::CollectFieldsOfBox(Second(), fields, false);
  CBaseFieldController::CollectFieldsOfBox(Head(), fields, true);
  ASSERT_GE(fields.GetCount(), 2);
  bool first = true;
  for (CZTElement* field : fields) {
    view->SetActiveElement(field, first, true, true);
    first = false;
  }
  view->SendMessage(UM_SETTOOL, CZentaraView::ektSelect, 0);
  Pump();
  const auto selected = [this] {
    std::vector<XChPosition*> positions;
    for (CZTElement* element : view->GetSelection()->GetSelectionList())
      if (auto* box = dynamic_cast<CZTBox*>(element)) positions.push_back(box->GetXPosition());
    return positions;
  };
  const std::vector<XChPosition*> back = selected();
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.front(), head.get());
  // As the multi-record box selected on its own.
  view->SetActiveElement(BoxOf(view, head.get()), true, true, true);
  EXPECT_EQ(back, selected());
}

}  // namespace
}  // namespace chartwin
