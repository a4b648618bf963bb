// The persons tool on a real chart window: a person dragged onto another box moves, with Ctrl is
// copied, and released outside the window stays; the keys walk the boxes; Copy, Cut and Paste
// carry persons, into another chart through its field mapping, and a damaged person pastes
// nothing; the drag shows the persons' cursors; a chart without person fields offers no persons
// tool.
#include "ChartContentsFixture.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/PersonsController.h"
#include "platform/ui/DragDrop.h"

namespace chartwin {
namespace {

constexpr UINT kPersonsTool = 32817;

XPtr<XChPerson> HeldPerson(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position || !position->GetOffice(&office) || !office || !office->GetPerson(&person)) person.Release();
  return person;
}

class PersonsToolTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    ASSERT_TRUE(StateIn(view, kPersonsTool).enabled);
    Choose(kPersonsTool);
    ASSERT_EQ(Kind(), CPersonsController::kKind);
    EXPECT_EQ(view->GetSelection()->GetSelectMode(), CZTSelection::kPersonsMode);
    CZTBox* manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    const auto children = ChildrenOf(manager->GetXPosition());
    from = children[0];
    to = children[1];
    ASSERT_TRUE(HeldPerson(from.get()) && HeldPerson(to.get()));
    ASSERT_NE(HeldPerson(from.get()).get(), HeldPerson(to.get()).get());
  }
  void TearDown() override {
    SetDragRunner({});
    from.Release();
    to.Release();
    ChartClipboardTest::TearDown();
  }
  QPoint Centre(XChPosition* position) const {
    CDRect rect = BoxOf(view, position)->GetHighlightRect();
    view->ABStoDP(rect);
    return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  CPoint At(XChPosition* position) const { return CPoint(Centre(position).x(), Centre(position).y()); }
  // The person of the box pressed and dragged with the mouse along the steps; the effect of the
  // drop. ran tells whether a drag started at all.
  DROPEFFECT DragPerson(XChPosition* box, std::vector<DragStep> steps, bool* ran = nullptr) {
    const DragRunner replay = ReplayingDragRunner(std::move(steps));
    DROPEFFECT effect = DROPEFFECT_NONE;
    SetDragRunner([&](QMimeData* data, DROPEFFECT allowed, COleDropSource& source) {
      if (ran) *ran = true;
      return effect = replay(data, allowed, source);
    });
    const QPoint at = Centre(box);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
    MoveHeld(Window(), at + QPoint(6, 6));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at + QPoint(6, 6));
    Pump();
    return effect;
  }
  void Activate(XChPosition* position) { view->SetActiveElement(BoxOf(view, position), true, true, true); }

  XPtr<XChPosition> from, to;
};

TEST_F(PersonsToolTest, APersonDraggedOntoAnotherBoxMovesWithCtrlIsCopiedAndOutsideTheWindowStays) {
  const XPtr<XChPerson> moved = HeldPerson(from.get()), replaced = HeldPerson(to.get());
  struct Case {
    const char* name;
    bool outside;
    DWORD keys;
    DROPEFFECT effect;
    bool sourceKeeps;
  } const cases[] = {
      {"moved", false, MK_LBUTTON, DROPEFFECT_MOVE, false},
      {"copied with Ctrl", false, MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY, true},
      {"released outside the window", true, MK_LBUTTON, DROPEFFECT_NONE, true},
  };
  for (const Case& c : cases) {
    // Undo gives the window the select tool again.
    if (Kind() != CPersonsController::kKind) Choose(kPersonsTool);
    const int steps = Steps();
    const DragStep last = c.outside ? DragStep{nullptr, CPoint(5, 5), c.keys} : DragStep{view, At(to.get()), c.keys};
    EXPECT_EQ(DragPerson(from.get(), {{view, At(from.get())}, last}), c.effect) << c.name;
    const bool dropped = c.effect != DROPEFFECT_NONE;
    EXPECT_EQ(Steps(), steps + (dropped ? 1 : 0)) << c.name;
    EXPECT_EQ(HeldPerson(to.get()).get(), dropped ? moved.get() : replaced.get()) << c.name;
    EXPECT_EQ(HeldPerson(from.get()).get(), c.sourceKeeps ? moved.get() : nullptr) << c.name;
    if (dropped) {
      Run(view, kUndo);
      Pump();
      EXPECT_EQ(view->GetSelection()->GetSelectMode(), CZTSelection::kBoxesMode) << "the select tool is back";
    }
    EXPECT_EQ(HeldPerson(from.get()).get(), moved.get()) << c.name;
    EXPECT_EQ(HeldPerson(to.get()).get(), replaced.get()) << c.name;
  }
}

TEST_F(PersonsToolTest, APressOnABoxWithoutAPersonStartsNoDrag) {
  ASSERT_TRUE(document->GetModel().PutObjectIntoBox(nullptr, from.get()));
  Pump();
  bool ran = false;
  EXPECT_EQ(DragPerson(from.get(), {{view, At(to.get())}}, &ran), DROPEFFECT_NONE);
  EXPECT_FALSE(ran);
}

TEST_F(PersonsToolTest, TheKeysWalkTheBoxesAndStopAtTheEnds) {
  CZTBox* top = TopOf(view);
  ASSERT_TRUE(top);
  XPtr<XChPosition> root(top->GetXPosition()), parent;
  ASSERT_EQ(root->GetParent(&parent) == -1 || !parent || !BoxOf(view, parent.get()), true);
  XPtr<XChPosition> manager;
  from->GetParent(&manager);
  struct Case {
    const char* name;
    XChPosition* start;
    UINT key;
    XChPosition* lands;
  } const cases[] = {
      {"Up on the root", root.get(), VK_UP, root.get()},
      {"Down on a leaf", from.get(), VK_DOWN, from.get()},
      {"Up on a leaf", from.get(), VK_UP, manager.get()},
      {"Down on the manager", manager.get(), VK_DOWN, from.get()},
      {"Right to the next peer", from.get(), VK_RIGHT, to.get()},
  };
  for (const Case& c : cases) {
    Activate(c.start);
    view->SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(view->GetActiveBox(), BoxOf(view, c.lands)) << c.name;
    EXPECT_EQ(view->GetSelection()->GetCount(), 1) << c.name;
  }
}

TEST_F(PersonsToolTest, CopyCutAndPasteCarryThePersonAndPasteTakesAPersonOfThePalette) {
  const XPtr<XChPerson> person = HeldPerson(from.get());
  Activate(from.get());
  ASSERT_TRUE(StateIn(view, kCopy).enabled);
  Run(view, kCut);
  Pump();
  EXPECT_TRUE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfPersons));
  EXPECT_FALSE(HeldPerson(from.get()));
  EXPECT_FALSE(StateIn(view, kCut).enabled) << "the box has no person left to cut";

  Activate(to.get());
  const int steps = Steps();
  ASSERT_TRUE(StateIn(view, kPaste).enabled);
  Run(view, kPaste);
  Pump();
  EXPECT_EQ(HeldPerson(to.get()).get(), person.get());
  EXPECT_EQ(Steps(), steps + 1);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(StateIn(view, kPaste).enabled);
  ASSERT_TRUE(OpenClipboard(nullptr));
  SetClipboardData(RegisterClipboardFormat(u"CF_Zentara5.unassgndPerson"), std::vector<BYTE>(12, 0));
  CloseClipboard();
  EXPECT_TRUE(StateIn(view, kPaste).enabled);
}

TEST_F(PersonsToolTest, APersonDragShowsTheMoveCopyAndNoDropCursors) {
  CPersonOleDropSource feedback;
  const std::pair<DROPEFFECT, UINT> cases[] = {{DROPEFFECT_MOVE, 1031}, {DROPEFFECT_COPY, 1032}, {DROPEFFECT_NONE, 1035}};
  for (const auto& [effect, cursor] : cases) {
    feedback.GiveFeedback(effect);
    ASSERT_TRUE(CZTController::GetToolCursor(cursor)) << cursor;
    EXPECT_EQ(::GetCursor(), CZTController::GetToolCursor(cursor)) << cursor;
  }
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

TEST_F(PersonsToolTest, InsertNewPersonAddsOnePersonWithoutABoxInOneStep) {
  constexpr UINT kInsertNewPerson = 189;
  XPtr<XChScenario> scenario;
  ASSERT_GE(view->GetXChart()->GetScenario(&scenario), 0);
  const auto count = [&] {
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    int n = 0;
    for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);) ++n;
    return n;
  };
  const int persons = count(), steps = Steps();
  ASSERT_TRUE(StateIn(view, kInsertNewPerson).enabled);
  Run(view, kInsertNewPerson);
  Pump();
  EXPECT_EQ(count(), persons + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"New person");
}

}  // namespace
}  // namespace chartwin
namespace chartwin {
namespace {

XPtr<XChFieldDef> FieldDefNamed(XProject* project, const char16_t* name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get()); named && named->GetName() == CString(name))
      return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
  return {};
}

XPtr<XChFieldDef> NewPersonField(XProject* project, const char16_t* name, EFieldSchema schema) {
  XPtr<XChFieldDef> field;
  if (project->CreateFieldDef(&field, -1) < 0 || !field) return field;
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = schema;
  kind.owner = efoPerson;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), field.get()));
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  return field;
}

// The person's value of the field, as text; empty when it has none.
std::u16string PersonValue(XChPerson* person, XChFieldDef* field) {
  XPtr<XChFieldVal> value;
  if (!person || !field || !person->GetFieldVal(field->GetId(), &value) || !value) return {};
  return GetFieldValText(value.get()).str();
}

TEST_F(PersonsToolTest, APersonPastedIntoAChartWhoseFieldsDifferTakesTheMappedValuesAndNothingItsFieldsCannotTake) {
  XProject* source = document->GetXProject();
  const XPtr<XChPerson> copied = HeldPerson(from.get());
  const XPtr<XChFieldDef> name = FieldDefNamed(source, u"Name"), title = FieldDefNamed(source, u"Title"),
                          photo = FieldDefNamed(source, u"Photo");
  ASSERT_TRUE(name && title && photo);
  const std::u16string copiedName = PersonValue(copied.get(), name.get());
  ASSERT_FALSE(copiedName.empty());
  ASSERT_FALSE(PersonValue(copied.get(), title.get()).empty());
  // The copied person has a nickname, which the other chart has no field for.
  const XPtr<XChFieldDef> nickname = NewPersonField(source, u"Nickname", efsGeneral);
  ASSERT_TRUE(nickname);
  XPtr<XChField> shown;
  ASSERT_TRUE(from->GetField(nickname->GetId(), &shown) && shown);
  XVariant chip;
  chip.SetString(u"Chip");
  ASSERT_TRUE(document->GetModel().ChangeContents(chip, shown.get(), 6, 0));
  ASSERT_EQ(PersonValue(copied.get(), nickname.get()), u"Chip");
  Activate(from.get());
  Run(view, kCopy);

  // The other chart has Name and Title, no Photo, and a date of its own.
  CZentaraView* pasted = OpenNewChart(false);
  XProject* into = otherDocument->GetXProject();
  const XPtr<XChFieldDef> start = NewPersonField(into, u"Start", efsDate);
  ASSERT_TRUE(start);
  CZTBox* target = TopOf(pasted);
  ASSERT_TRUE(target);
  const XPtr<XChPosition> box(target->GetXPosition());
  const XPtr<XChPerson> held = HeldPerson(box.get());
  ASSERT_TRUE(held);
  XPtr<XChField> started;
  ASSERT_TRUE(box->GetField(start->GetId(), &started) && started);
  XVariant date;
  date.Reset(XVariant::kDate);
  date.SetDouble(45000.0);
  ASSERT_TRUE(otherDocument->GetModel().ChangeContents(date, started.get(), 6, 0));
  const std::u16string startText = PersonValue(held.get(), start.get()), heldTitle = PersonValue(held.get(), FieldDefNamed(into, u"Title").get());
  ASSERT_FALSE(startText.empty());
  into->ClearUndoHistory(true, true);
  Pump();

  pasted->SendMessage(UM_SETTOOL, CPersonsController::kKind, 0);
  Pump();
  ASSERT_EQ(pasted->GetToolKind(), CPersonsController::kKind);
  pasted->SetActiveElement(BoxOf(pasted, box.get()), true, true, true);
  ASSERT_TRUE(StateIn(pasted, kPaste).enabled);
  bool opened = false;
  WhenMapFieldsShows(
      [&](CMapFieldDlg& dialog) {
        // Photo and Nickname come along as new fields; Title is put onto the date, which cannot take a text.
        dialog.MapSourceAt(-1, photo.get());
        dialog.MapSourceAt(-1, nickname.get());
        for (int row = 0; row < dialog.GetProjectRowCount(); ++row)
          if (dialog.GetRowProject(row) == start.get()) dialog.MapSourceAt(row, title.get());
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
      },
      &opened);
  doctest::CShownBoxes replace({IDYES});
  Run(pasted, kPaste);
  Pump();
  ASSERT_TRUE(opened);
  EXPECT_EQ(UndoCount(into), 1);
  EXPECT_EQ(LastStep(into), u"Paste person");
  const XPtr<XChPerson> now = HeldPerson(box.get());
  ASSERT_TRUE(now);
  EXPECT_EQ(PersonValue(now.get(), FieldDefNamed(into, u"Name").get()), copiedName);
  const XPtr<XChFieldDef> newPhoto = FieldDefNamed(into, u"Photo");
  EXPECT_TRUE(newPhoto) << "the photo came along as a new field";
  const XPtr<XChFieldDef> newNickname = FieldDefNamed(into, u"Nickname");
  ASSERT_TRUE(newNickname) << "the nickname came along as a new field";
  EXPECT_EQ(PersonValue(now.get(), newNickname.get()), u"Chip");
  EXPECT_EQ(PersonValue(now.get(), start.get()), startText) << "the date keeps its value";
  EXPECT_EQ(PersonValue(now.get(), FieldDefNamed(into, u"Title").get()), heldTitle) << "Title took nothing";
}

TEST_F(PersonsToolTest, ThePersonsToolIsOfferedOnlyWhereTheChartDefinesPersonFields) {
  CZentaraView* other = OpenNewChart(false);
  XProject* project = otherDocument->GetXProject();
  ASSERT_TRUE(StateIn(other, kPersonsTool).enabled);
  // Without its fields the chart's boxes hold no person data.
  std::vector<XPtr<vlx::XObj>> fields;
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) fields.push_back(next);
  ASSERT_FALSE(fields.empty());
  for (const XPtr<vlx::XObj>& field : fields) project->ExecuteCommand(XCommand(field.get()));
  EXPECT_FALSE(StateIn(other, kPersonsTool).enabled);
  EXPECT_TRUE(StateIn(view, kPersonsTool).enabled) << "the sample's fields still hold person data";
}

TEST_F(PersonsToolTest, ADamagedPersonOnTheClipboardChangesNothing) {
  Activate(from.get());
  Run(view, kCopy);
  std::vector<BYTE> whole;
  ASSERT_TRUE(GetClipboardBytes(CZentaraDocBase::m_cfPersons, whole, CZentaraDocBase::kMaxClipboardContents));
  ASSERT_GT(whole.size(), 16u);
  const std::vector<BYTE> cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
  } cases[] = {{"empty", {}}, {"noise", std::vector<BYTE>(64, 0xFF)}, {"cut in half", cut}};
  const XPtr<XChPerson> kept = HeldPerson(to.get());
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CZentaraDocBase::m_cfPersons, c.bytes);
    CloseClipboard();
    Activate(to.get());
    const int steps = Steps();
    doctest::CShownBoxes said;
    Run(view, kPaste);
    Pump();
    EXPECT_EQ(Steps(), steps) << c.name;
    EXPECT_EQ(HeldPerson(to.get()).get(), kept.get()) << c.name;
  }
}

}  // namespace
}  // namespace chartwin
