// The persons tool on a real chart window: a person dragged onto another box moves, with Ctrl is
// copied, and released outside the window stays; the keys walk the boxes; Copy, Cut and Paste
// carry persons; the drag shows the persons' cursors.
#include "ChartContentsFixture.h"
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
    if (dropped) Run(view, kUndo), Pump();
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
