// The fields tool on the sample's chart: the selected boxes become their fields and come back,
// clicks, Ctrl-clicks and keys choose fields, the status bar names the field under the mouse,
// field values are copied, pasted, deleted and dragged in one step each (never those of formula
// fields), and field fills and borders reach the items of the selected boxes or fields.
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <set>
#include <tuple>

#include "ChartContentsFixture.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/FieldControllers.h"
#include "controllers/FieldValues.h"
#include "controllers/LayoutItems.h"
#include "app/FieldBorders.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "controllers/SelectFieldsDialog.h"
#include "platform/ui/DragDrop.h"

namespace chartwin {
namespace {

constexpr UINT kFieldsTool = 341, kSelectTool = 251, kDelete = 150, kSelectFields = 342;

class FieldsToolTest : public ChartClipboardTest {
protected:
  // The selectable boxes that show fields, in chart order.
  std::vector<CZTBox*> BoxesWithFields() const {
    std::vector<CZTBox*> found;
    for (CZTBox* box : Boxes(view))
      if (box->IsSelectable() && !box->IsIntermediate() && box->GetFirstField() && Shown(box)) found.push_back(box);
    return found;
  }
  bool Shown(CZTElement* element) const {
    CDRect rect = element->GetDrawRect();
    view->ABStoDP(rect);
    return rect.left >= 0 && rect.top >= 0 && rect.right < 880 && rect.bottom < 680;
  }
  static std::vector<CZTField*> FieldsOf(CZTBox* box) {
    CZTElementList list(false);
    CBaseFieldController::CollectFieldsOfBox(box, list, false);
    std::vector<CZTField*> fields;
    for (CZTElement* element : list) fields.push_back(static_cast<CZTField*>(element));
    return fields;
  }
  // The box's first field of the type.
  static CZTField* FieldOfType(CZTBox* box, EFieldType type) {
    for (CZTField* field : FieldsOf(box))
      if (field->GetXField() && field->GetFieldType() == type && !field->IsFormula()) return field;
    return nullptr;
  }
  QPoint Middle(CZTElement* element) const {
    CDRect rect = element->GetDrawRect();
    view->ABStoDP(rect);
    return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  void Click(CZTElement* element, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(Window(), Qt::LeftButton, modifiers, Middle(element));
    Pump();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Window(), key, modifiers);
    Pump();
  }
  // The data fields of the selection, which outlive a rebuilt chart.
  std::set<XChField*> SelectedFields() const {
    std::set<XChField*> fields;
    for (CZTElement* element : view->GetSelection()->GetSelectionList())
      if (auto* field = dynamic_cast<CZTField*>(element)) fields.insert(field->GetXField());
    return fields;
  }
  CZTField* Shown(XChField* field) const { return view->GetZTChart()->FindField(field, 1); }
  CBaseFieldController* FieldsTool() const { return dynamic_cast<CBaseFieldController*>(Tool()); }
};

TEST_F(FieldsToolTest, TheSelectedBoxesBecomeTheirFieldsAndComeBackEachOnce) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 3u);
  Select(view, {boxes[0], boxes[1], boxes[2]});
  std::set<XChField*> expected;
  for (int i = 0; i < 3; ++i)
    for (CZTField* field : FieldsOf(boxes[size_t(i)])) expected.insert(field->GetXField());
  Choose(kFieldsTool);
  ASSERT_EQ(Kind(), CFieldsController::kKind);
  EXPECT_EQ(SelectedFields(), expected);
  EXPECT_EQ(view->GetSelection()->GetSelectMode(), CZTSelection::kFieldsMode);
  const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition()),
      third(boxes[2]->GetXPosition());
  Choose(kSelectTool);
  ASSERT_EQ(Kind(), CZentaraView::ektSelect);
  std::multiset<XChPosition*> selected;
  for (CZTElement* element : view->GetSelection()->GetSelectionList())
    if (auto* box = dynamic_cast<CZTBox*>(element)) selected.insert(box->GetXPosition());
  EXPECT_EQ(selected, (std::multiset<XChPosition*>{first.get(), second.get(), third.get()}));
  EXPECT_EQ(view->GetSelection()->GetSelectMode(), CZTSelection::kBoxesMode);
}

TEST_F(FieldsToolTest, AClickChoosesOneFieldAndCtrlClicksAddAndRemove) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 2u);
  Choose(kFieldsTool);
  CZTField* a = FieldsOf(boxes[0]).front();
  CZTField* b = FieldsOf(boxes[1]).front();
  const XPtr<XChField> first(a->GetXField()), second(b->GetXField());
  struct Step {
    XChField* field;
    Qt::KeyboardModifiers modifiers;
    std::set<XChField*> selected;
  } const steps[] = {
      {first.get(), Qt::NoModifier, {first.get()}},
      {second.get(), Qt::ControlModifier, {first.get(), second.get()}},
      {first.get(), Qt::ControlModifier, {second.get()}},
      {first.get(), Qt::NoModifier, {first.get()}},
  };
  for (const Step& step : steps) {
    Click(Shown(step.field), step.modifiers);
    EXPECT_EQ(SelectedFields(), step.selected);
  }
}

TEST_F(FieldsToolTest, KeysWalkTheFieldsIntoTheNextBoxAndCtrlKeepsTheOthers) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_FALSE(boxes.empty());
  Choose(kFieldsTool);
  CZTBox* box = boxes[0];
  CZTBox* next = box->GetNextBox(true);
  ASSERT_TRUE(next && next->GetFirstField());
  const XPtr<XChField> last(box->GetLastField()->GetXField()), firstOfBox(box->GetFirstField()->GetXField()),
      firstOfNext(next->GetFirstField()->GetXField());
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    XChField* from;
    XChField* to;
    size_t count;
  } const cases[] = {
      {"Down off the last field", Qt::Key_Down, Qt::NoModifier, last.get(), firstOfNext.get(), 1},
      {"Tab off the last field", Qt::Key_Tab, Qt::NoModifier, last.get(), firstOfNext.get(), 1},
      {"Ctrl+Down keeps the field", Qt::Key_Down, Qt::ControlModifier, last.get(), firstOfNext.get(), 2},
      {"Home", Qt::Key_Home, Qt::NoModifier, last.get(), firstOfBox.get(), 1},
      {"End", Qt::Key_End, Qt::NoModifier, firstOfBox.get(), last.get(), 1},
  };
  for (const Case& c : cases) {
    view->SetActiveElement(Shown(c.from), true, true, true);
    Key(c.key, c.modifiers);
    auto* active = dynamic_cast<CZTField*>(view->GetSelection()->GetActiveElement());
    ASSERT_TRUE(active) << c.name;
    EXPECT_EQ(active->GetXField(), c.to) << c.name;
    EXPECT_EQ(SelectedFields().size(), c.count) << c.name;
  }
}

TEST_F(FieldsToolTest, ReturnEditsTheActiveFieldAndCtrlReturnDoesNothing) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_FALSE(boxes.empty());
  CZTField* name = FieldOfType(boxes[0], eftName);
  ASSERT_TRUE(name);
  const XPtr<XChField> field(name->GetXField());
  Choose(kFieldsTool);
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int kind;
  } const cases[] = {
      {"Ctrl+Return", Qt::ControlModifier, CFieldsController::kKind},
      {"Return", Qt::NoModifier, CZTViewport::kTextEdit},
  };
  for (const Case& c : cases) {
    view->SetActiveElement(Shown(field.get()), true, true, true);
    Key(Qt::Key_Return, c.modifiers);
    EXPECT_EQ(Kind(), c.kind) << c.name;
    if (c.kind == CFieldsController::kKind) EXPECT_EQ(SelectedFields(), std::set<XChField*>{field.get()}) << c.name;
  }
}

TEST_F(FieldsToolTest, TextOnTheClipboardIsNotOfferedToPhotosAlone) {
  CZTField* photo = nullptr;
  for (CZTBox* box : BoxesWithFields())
    for (CZTField* field : FieldsOf(box))
      if (!photo && field->IsPicture() && field->GetXField()) photo = field;
  ASSERT_TRUE(photo);
  auto* mime = new QMimeData;
  mime->setText("Plain words");
  QGuiApplication::clipboard()->setMimeData(mime);
  Choose(kFieldsTool);
  const XPtr<XChField> held(photo->GetXField());
  view->SetActiveElement(Shown(held.get()), true, true, true);
  EXPECT_FALSE(FieldsTool()->CanPaste());
  CZTField* text = FieldOfType(Shown(held.get())->GetZTBox(), eftName);
  ASSERT_TRUE(text);
  view->SetActiveElement(text, false, true, true);
  EXPECT_TRUE(FieldsTool()->CanPaste()) << "a text field beside it takes the text";
}

TEST_F(FieldsToolTest, TheStatusBarNamesTheFieldUnderTheMouse) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_FALSE(boxes.empty());
  Choose(kFieldsTool);
  CZTField* field = FieldsOf(boxes[0]).front();
  const std::string name = ToUtf8(field->GetFieldName().str());
  ASSERT_FALSE(name.empty());
  MoveWith(Window(), Middle(field), Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(frame.panes[IStatusPanes::kMessagePane], name);
  if (const std::optional<QPoint> empty = EmptyPlace()) {
    MoveWith(Window(), *empty, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(frame.panes[IStatusPanes::kMessagePane], "");
  }
}

TEST_F(FieldsToolTest, ACopiedNameIsPastedIntoTheSelectedFieldsInOneStepAndDeletedInOne) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 3u);
  Choose(kFieldsTool);
  std::vector<XPtr<XChField>> names;
  for (int i = 0; i < 3; ++i) {
    CZTField* name = FieldOfType(boxes[size_t(i)], eftName);
    ASSERT_TRUE(name);
    names.emplace_back(name->GetXField());
  }
  const std::u16string copied = FieldText(names[0].get());
  ASSERT_FALSE(copied.empty());
  ASSERT_NE(FieldText(names[1].get()), copied);
  view->SetActiveElement(Shown(names[0].get()), true, true, true);
  ASSERT_TRUE(FieldsTool()->CanCopy());
  Run(view, kCopy);
  view->SetActiveElement(Shown(names[1].get()), true, true, true);
  view->SetActiveElement(Shown(names[2].get()), false, true, true);
  ASSERT_TRUE(FieldsTool()->CanPaste());
  int steps = Steps();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste text");
  EXPECT_EQ(FieldText(names[1].get()), copied);
  EXPECT_EQ(FieldText(names[2].get()), copied);

  view->SetActiveElement(Shown(names[1].get()), true, true, true);
  view->SetActiveElement(Shown(names[2].get()), false, true, true);
  ASSERT_TRUE(FieldsTool()->CanDelete());
  steps = Steps();
  Run(view, kDelete);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Delete fields");
  EXPECT_TRUE(FieldText(names[1].get()).empty());
  EXPECT_TRUE(FieldText(names[2].get()).empty());
  Run(view, kUndo);
  Pump();
  EXPECT_EQ(FieldText(names[1].get()), copied);
  EXPECT_EQ(FieldText(names[2].get()), copied);
}

TEST_F(FieldsToolTest, ADraggedValueMovesCopiesWithCtrlAndStaysWhenDroppedOntoItself) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 3u);
  Choose(kFieldsTool);
  std::vector<XPtr<XChField>> names;
  for (int i = 0; i < 3; ++i) {
    CZTField* name = FieldOfType(boxes[size_t(i)], eftName);
    ASSERT_TRUE(name);
    names.emplace_back(name->GetXField());
  }
  XChField* from = names[0].get();
  const std::u16string moved = FieldText(from);
  ASSERT_FALSE(moved.empty());
  struct Case {
    const char* name;
    XChField* onto;
    DWORD keys;
    bool sourceKept;
    int steps;
  } const cases[] = {
      {"onto itself", from, MK_LBUTTON, true, 0},
      {"copied with Ctrl", names[1].get(), MK_LBUTTON | MK_CONTROL, true, 1},
      {"moved", names[2].get(), MK_LBUTTON, false, 1},
  };
  for (const Case& c : cases) {
    const QPoint at = Middle(Shown(c.onto));
    SetDragRunner(ReplayingDragRunner({{view, CPoint(at.x(), at.y()), c.keys}, {view, CPoint(at.x(), at.y()), c.keys}}));
    const int steps = Steps();
    const QPoint start = Middle(Shown(from));
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    MoveHeld(Window(), start + QPoint(6, 0));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(6, 0));
    SetDragRunner({});
    Pump();
    EXPECT_EQ(FieldText(from), c.sourceKept ? moved : u"") << c.name;
    EXPECT_EQ(FieldText(c.onto), moved) << c.name;
    EXPECT_EQ(Steps(), steps + c.steps) << c.name;
  }
  // One Undo brings the moved value back to its source.
  Run(view, kUndo);
  Pump();
  EXPECT_EQ(FieldText(from), moved);
  EXPECT_NE(FieldText(names[2].get()), moved);
}

// Runs the script on the Select Fields dialog once it is shown.
void WhenSelectFieldsShown(std::function<void(CSelectFieldsDialog&)> script) {
  QTimer::singleShot(0, [script] {
    auto* dialog = dynamic_cast<CSelectFieldsDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_TRUE(dialog);
    script(*dialog);
  });
}

TEST_F(FieldsToolTest, SelectFieldsSelectsEveryFieldOfTheTickedDefinitionsFromAnyTool) {
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  ASSERT_TRUE(StateIn(view, kSelectFields).enabled);
  WhenSelectFieldsShown([](CSelectFieldsDialog& dialog) {
    CWnd* item = dialog.GetDlgItem(CCheckListDialog::IDC_LIST);
    auto* list = item ? qobject_cast<QListWidget*>(item->GetSafeHwnd()) : nullptr;
    ASSERT_TRUE(list);
    const QList<QListWidgetItem*> titles = list->findItems("Title", Qt::MatchExactly);
    ASSERT_EQ(titles.size(), 1);
    titles.front()->setCheckState(Qt::Checked);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, kSelectFields);
  Pump();
  ASSERT_EQ(Kind(), CFieldsController::kKind);
  ASSERT_EQ(document->GetSelectedFieldIds().size(), 1u);
  const LONG title = document->GetSelectedFieldIds().front();
  int expected = 0;
  for (CZTBox* box : Boxes(view))
    if (!box->IsIntermediate())
      for (CZTField* field : FieldsOf(box)) expected += field->GetXField() && field->GetXField()->GetId() == title;
  ASSERT_GT(expected, 1);
  EXPECT_EQ(int(SelectedFields().size()), expected);
  for (XChField* field : SelectedFields()) EXPECT_EQ(field->GetId(), title);

  // Nothing ticked: the document keeps no field and nothing is selected.
  WhenSelectFieldsShown([](CSelectFieldsDialog& dialog) {
    dialog.SendMessage(WM_COMMAND, CCheckListDialog::IDC_CLEAR_ALL, 0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, kSelectFields);
  Pump();
  EXPECT_TRUE(document->GetSelectedFieldIds().empty());
  EXPECT_TRUE(view->GetSelection()->IsEmpty());
}

TEST_F(FieldsToolTest, TheFieldsOfAFindAreSelectedExactlyInTheFieldsTool) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 2u);
  CXFieldArray found;
  found.AddItemRef(FieldsOf(boxes[0]).front()->GetXField());
  found.AddItemRef(FieldsOf(boxes[1]).back()->GetXField());
  const std::set<XChField*> expected{found.GetAt(0), found.GetAt(1)};
  view->SelectFindFieldArray(found);
  Pump();
  EXPECT_EQ(Kind(), CFieldsController::kKind);
  EXPECT_EQ(SelectedFields(), expected);
}

TEST_F(FieldsToolTest, AFieldOffersItsValueByTypeAndADateTakesTheExactValue) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 2u);
  CZTField* name = FieldOfType(boxes[0], eftName);
  ASSERT_TRUE(name);
  COleDataSource text;
  ASSERT_TRUE(FieldToDataSource(&text, name));
  text.SetClipboard();
  COleDataObject offered;
  offered.AttachClipboard();
  EXPECT_TRUE(offered.IsDataAvailable(CF_UNICODETEXT));
  EXPECT_TRUE(offered.IsDataAvailable(CLIPFORMAT(CChartAppImpl::m_cfRTF)));
  EXPECT_FALSE(offered.IsDataAvailable(CLIPFORMAT(CChartAppImpl::m_cfDate)));

  // Two text fields of one definition become dates: the copied value is the exact one.
  CZTField* first = FieldOfType(boxes[0], eftText);
  ASSERT_TRUE(first);
  XPtr<XChFieldDef> definition;
  ASSERT_TRUE(first->GetXField()->GetFieldDef(&definition));
  const LONG id = definition->GetId();
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA);
  kind.schema = efsDate;
  document->GetXProject()->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), definition.get()));
  document->GetXProject()->ClearUndoHistory(true, true);
  view->GetZentaraDocument()->UpdateAllViews(nullptr);
  Pump();
  std::vector<XPtr<XChField>> dates;
  for (CZTBox* box : BoxesWithFields())
    for (CZTField* field : FieldsOf(box))
      if (field->GetXField() && field->GetXField()->GetId() == id && dates.size() < 2) dates.emplace_back(field->GetXField());
  ASSERT_EQ(dates.size(), 2u);
  constexpr double kDay = 45291.75;
  ASSERT_TRUE(Tool()->SetFieldDate(Shown(dates[0].get()), kDay));
  Choose(kFieldsTool);
  view->SetActiveElement(Shown(dates[0].get()), true, true, true);
  Run(view, kCopy);
  view->SetActiveElement(Shown(dates[1].get()), true, true, true);
  const int steps = Steps();
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste date");
  XVariant pasted;
  ASSERT_TRUE(dynamic_cast<XObject*>(dates[1].get())->GetValue(&pasted));
  EXPECT_EQ(pasted.Tag(), XVariant::kDate);
  EXPECT_EQ(pasted.GetDouble(), kDay);

  // Dragged with Ctrl onto the other date field, the value arrives exactly too.
  constexpr double kOtherDay = 45300.25;
  ASSERT_TRUE(Tool()->SetFieldDate(Shown(dates[0].get()), kOtherDay));
  Pump();
  view->SetActiveElement(Shown(dates[0].get()), true, true, true);
  const QPoint onto = Middle(Shown(dates[1].get())), start = Middle(Shown(dates[0].get()));
  SetDragRunner(ReplayingDragRunner({{view, CPoint(onto.x(), onto.y()), MK_LBUTTON | MK_CONTROL},
                                     {view, CPoint(onto.x(), onto.y()), MK_LBUTTON | MK_CONTROL}}));
  QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
  MoveHeld(Window(), start + QPoint(6, 0));
  QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(6, 0));
  SetDragRunner({});
  Pump();
  XVariant dropped;
  ASSERT_TRUE(dynamic_cast<XObject*>(dates[1].get())->GetValue(&dropped));
  EXPECT_EQ(dropped.Tag(), XVariant::kDate);
  EXPECT_EQ(dropped.GetDouble(), kOtherDay);
}

TEST(FieldsDropSourceTest, ADraggedTextOrPictureShowsItsOwnCursorForEachEffect) {
  struct Case {
    int type;
    DROPEFFECT effect;
    UINT cursor;
  } const cases[] = {
      {eftName, DROPEFFECT_NONE, 1045},   {eftDate, DROPEFFECT_COPY, 1047},   {eftText, DROPEFFECT_MOVE, 1046},
      {eftPicture, DROPEFFECT_NONE, 1042}, {eftPicture, DROPEFFECT_COPY, 1044}, {eftPicture, DROPEFFECT_MOVE, 1043},
      {eftNone, DROPEFFECT_MOVE, 0},       {eftText, DROPEFFECT_LINK, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CFieldsOleDropSource(c.type).CursorOf(c.effect), c.cursor) << c.type << " " << c.effect;
  for (UINT id : {758u, 1042u, 1043u, 1044u, 1045u, 1046u, 1047u}) EXPECT_TRUE(CZTController::GetToolCursor(id)) << id;
}

TEST_F(FieldsToolTest, APastedValueAFieldCannotTakeLeavesItAsItWas) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 2u);
  CZTField* text = FieldOfType(boxes[0], eftText);
  CZTField* name = FieldOfType(boxes[1], eftName);
  ASSERT_TRUE(text && name);
  const XPtr<XChField> number(text->GetXField()), person(name->GetXField());
  // The text field's definition becomes a number.
  XPtr<XChFieldDef> definition;
  ASSERT_TRUE(number->GetFieldDef(&definition));
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA);
  kind.schema = efsNumber;
  document->GetXProject()->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), definition.get()));
  document->GetXProject()->ClearUndoHistory(true, true);
  document->UpdateAllViews(nullptr);
  Pump();
  XVariant before;
  before.Reset(XVariant::kNumber);
  before.SetDouble(42.0);
  ASSERT_TRUE(document->GetModel().ChangeContents(before, number.get(), 6, 0));
  Pump();
  Choose(kFieldsTool);
  // A name on the clipboard: the number field keeps its value and no step is left.
  view->SetActiveElement(Shown(person.get()), true, true, true);
  Run(view, kCopy);
  view->SetActiveElement(Shown(number.get()), true, true, true);
  const int steps = Steps();
  Run(view, kPaste);
  Pump();
  XVariant after;
  dynamic_cast<XObject*>(number.get())->GetValue(&after);
  ASSERT_EQ(after.Tag(), XVariant::kNumber);
  EXPECT_EQ(after.GetDouble(), 42.0);
  // Nothing was pasted into a field: the text goes where the chart takes text of other programs.
  EXPECT_LE(Steps(), steps + 1);
  EXPECT_NE(LastStep(document->GetXProject()), u"Paste text");

}

TEST_F(FieldsToolTest, FieldPropertiesForTheWholeProjectReachEveryFieldInOneStep) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 2u);
  const XPtr<XChField> first(FieldsOf(boxes[0]).front()->GetXField()), last(FieldsOf(boxes.back()).back()->GetXField());
  Choose(kFieldsTool);
  view->SetActiveElement(Shown(first.get()), true, true, true);
  CTextStyle red(CTextStyle::M_COLOR);
  red.color = RGB(200, 0, 0);
  CStdPropList list;
  list.Add(MakeProperty(XP_TEXT, red).get());
  auto* tool = dynamic_cast<CFieldsController*>(Tool());
  ASSERT_TRUE(tool);
  CString caption;
  tool->getPropsDescription(caption);
  EXPECT_EQ(caption, CString(u"Fields Properties"));
  const int steps = Steps();
  EXPECT_TRUE(tool->setStdPropList(&list, eamChart));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Change field properties");
  for (XChField* field : {first.get(), last.get()}) {
    const XPtr<XProperty> read = ReadProperty(field, XP_TEXT);
    ASSERT_TRUE(read);
    EXPECT_EQ(dynamic_cast<CTextStyle&>(*read).color, RGB(200, 0, 0));
  }
  EXPECT_FALSE(tool->setStdPropList(&list, EApplyMode(eamAllSubCharts)));
}

TEST_F(FieldsToolTest, ABandSelectsTheFieldsItEnclosesAndAnEmptyOneClearsUnlessCtrlIsHeld) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_FALSE(boxes.empty());
  Choose(kFieldsTool);
  CDRect rect = boxes[0]->GetDrawRect();
  view->ABStoDP(rect);
  const QPoint corner(int(rect.left) - 3, int(rect.top) - 3), across(int(rect.right) + 3, int(rect.bottom) + 3);
  CHitTestInfo hit;
  ASSERT_FALSE(Tool()->HitTest(CPoint(corner.x(), corner.y()), hit));
  PressAndDrag(Window(), corner, {corner + QPoint(20, 20), across});
  std::set<XChField*> enclosed;
  for (CZTField* field : FieldsOf(boxes[0])) enclosed.insert(field->GetXField());
  EXPECT_EQ(SelectedFields(), enclosed);
  const std::optional<QPoint> empty = EmptyPlace(30);
  ASSERT_TRUE(empty);
  PressAndDrag(Window(), *empty, {*empty + QPoint(10, 10), *empty + QPoint(25, 25)}, Qt::ControlModifier);
  EXPECT_EQ(SelectedFields(), enclosed);
  PressAndDrag(Window(), *empty, {*empty + QPoint(10, 10), *empty + QPoint(25, 25)});
  EXPECT_TRUE(view->GetSelection()->IsEmpty());
}

// Where an item lies in its box's layout: row, column and index.
using CItemSpot = std::tuple<LONG, LONG, LONG>;

CItemSpot SpotOf(vlxl6::ILSItem* item) {
  LONG row = -9, column = -9;
  if (auto* cell = dynamic_cast<vlxl6::ILSCell*>(item->GetParent())) cell->GetPosition(&row, &column);
  return {row, column, item->GetIndex()};
}

// The spots of the items of the layout the box shows that the test holds for.
std::set<CItemSpot> SpotsWhere(XChPosition* position, const std::function<bool(vlxl6::ILSItem*)>& test) {
  std::set<CItemSpot> spots;
  XPtr<vlxl6::ILSBoxLayout> shown;
  if (GetBoxFieldLayout(position, &shown) <= 0) return spots;
  CCellWalk walk(shown.get());
  for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next())
    if (test(item)) spots.insert(SpotOf(item));
  return spots;
}

TEST_F(FieldsToolTest, FieldFillAndBordersReachEveryItemOfTheSelectedBoxesOrJustTheSelectedFieldInOneStep) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 3u);
  const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition()),
      third(boxes[2]->GetXPosition());
  constexpr COLORREF kRed = RGB(200, 10, 10);
  CBackground red;
  red.SetStyle(CBackground::STYLE_SIMPLE);
  red.color = kRed;
  const auto filled = [](vlxl6::ILSItem* item) {
    CBoxStyle fill(CBoxStyle::M_BACKGROUND);
    return item->GetBackground(fill) && fill.background.color == kRed;
  };
  const auto bordered = [](vlxl6::ILSItem* item) {
    CBoxStyle line(CBoxStyle::M_STYLE);
    return item->GetEdgeStyle(EDGE_TOP, line) && line.style != BORDER_NONE;
  };
  const auto any = [](vlxl6::ILSItem*) { return true; };
  const std::set<CItemSpot> all = SpotsWhere(first.get(), any);
  ASSERT_FALSE(all.empty());
  ASSERT_TRUE(SpotsWhere(first.get(), filled).empty());
  ASSERT_TRUE(SpotsWhere(first.get(), bordered).empty());
  const auto collected = [this] {
    CLayoutItemMap items;
    CollectLayoutItemsOfSelection(view->GetSelection()->GetSelectionList(), items);
    return items;
  };

  // Two boxes in the select tool: every item of each, and a third box sharing their layout keeps it.
  Select(view, {boxes[0], boxes[1]});
  int steps = Steps();
  ASSERT_TRUE(ApplyFieldFillToBoxes(&document->GetModel(), collected(), red));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"field fill color");
  EXPECT_EQ(SpotsWhere(first.get(), filled), all);
  EXPECT_EQ(SpotsWhere(second.get(), filled), SpotsWhere(second.get(), any));
  EXPECT_TRUE(SpotsWhere(third.get(), filled).empty());
  Run(view, kUndo);
  Pump();
  EXPECT_TRUE(SpotsWhere(first.get(), filled).empty());

  // One field in the fields tool: only its item, in the box's own copy of the layout.
  Choose(kFieldsTool);
  // The steps built the chart anew.
  CZTField* name = FieldOfType(BoxOf(view, first.get()), eftName);
  ASSERT_TRUE(name && name->GetLSItem());
  const CItemSpot spot = SpotOf(name->GetLSItem());
  view->SetActiveElement(name, true, true, true);
  const CLayoutItemMap one = collected();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->first, first.get());
  steps = Steps();
  ASSERT_TRUE(ApplyFieldBorderToBoxes(&document->GetModel(), one, 6));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"field border");
  EXPECT_EQ(SpotsWhere(first.get(), bordered), std::set<CItemSpot>{spot});
  EXPECT_TRUE(SpotsWhere(second.get(), bordered).empty());

  // Nothing selected: nothing to collect.
  view->ClearSelection(true, true);
  EXPECT_TRUE(collected().empty());
}

TEST_F(FieldsToolTest, AFormulaFieldIsNeverPastedIntoDeletedOrEmptiedByAMove) {
  const std::vector<CZTBox*> boxes = BoxesWithFields();
  ASSERT_GE(boxes.size(), 2u);
  CZTField* name = FieldOfType(boxes[1], eftName);
  ASSERT_TRUE(name);
  const XPtr<XChField> plain(name->GetXField());
  const XPtr<XChPosition> position(boxes[0]->GetXPosition());
  // Every box shows its name in capitals, a formula field.
  XPtr<XChFieldDef> named, shout;
  ASSERT_TRUE(plain->GetFieldDef(&named) && named);
  XProject* project = document->GetXProject();
  ASSERT_GE(project->CreateFieldDef(&shout, -1), 0);
  // The formula makes it a formula field.
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA);
  kind.schema = efsGeneral;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), shout.get()));
  CFormula6 upper(CFormula6::M_FUNCTION);
  upper.function = ef6Upr;
  upper.range = ef6RangeSlf;
  XVariant argument;
  argument.SetObject(named.get());
  upper.arguments = {{0, argument}};
  project->ExecuteCommand(XCommand(MakeProperty(XP_FORMULA6, upper).get(), shout.get()));
  document->AddFieldToBoxes(shout.get(), 3);
  project->ClearUndoHistory(true, true);
  document->UpdateAllViews(nullptr);
  Pump();
  XPtr<XChField> formula;
  ASSERT_TRUE(position->GetField(shout->GetId(), &formula) && formula);
  ASSERT_TRUE(Shown(formula.get()) && Shown(formula.get())->IsFormula());
  const std::u16string kept = FieldText(formula.get());
  ASSERT_FALSE(kept.empty());
  Choose(kFieldsTool);
  view->SetActiveElement(Shown(plain.get()), true, true, true);
  Run(view, kCopy);

  // Alone it takes neither; beside a plain field only the plain one changes.
  view->SetActiveElement(Shown(formula.get()), true, true, true);
  EXPECT_FALSE(StateIn(view, kPaste).enabled);
  EXPECT_FALSE(StateIn(view, kDelete).enabled);
  CZTField* other = FieldOfType(BoxOf(view, position.get()), eftName);
  ASSERT_TRUE(other);
  const XPtr<XChField> neighbour(other->GetXField());
  view->SetActiveElement(Shown(neighbour.get()), false, true, true);
  EXPECT_FALSE(StateIn(view, kPaste).enabled) << "a selection with a formula field takes no paste";
  ASSERT_TRUE(StateIn(view, kDelete).enabled);
  Run(view, kDelete);
  Pump();
  EXPECT_TRUE(FieldText(neighbour.get()).empty());
  EXPECT_EQ(FieldText(formula.get()), kept);
  EXPECT_FALSE(DeleteFieldValue(Tool(), Shown(formula.get())));
  EXPECT_EQ(FieldText(formula.get()), kept);

  // Its value dragged onto the emptied field is copied, not moved.
  view->SetActiveElement(Shown(formula.get()), true, true, true);
  const QPoint onto = Middle(Shown(neighbour.get())), start = Middle(Shown(formula.get()));
  SetDragRunner(ReplayingDragRunner({{view, CPoint(onto.x(), onto.y()), MK_LBUTTON}, {view, CPoint(onto.x(), onto.y()), MK_LBUTTON}}));
  QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
  MoveHeld(Window(), start + QPoint(6, 0));
  QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(6, 0));
  SetDragRunner({});
  Pump();
  EXPECT_EQ(FieldText(neighbour.get()), kept);
  EXPECT_EQ(FieldText(formula.get()), kept);
}

}  // namespace
}  // namespace chartwin
