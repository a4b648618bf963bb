// Comments on a real chart window: inserted beside their box and opened for typing, stored as
// one step when the user clicks elsewhere, edited, shown and deleted through the commands.
#include <QKeyEvent>
#include <QTextEdit>
#include <cmath>

#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/CommentController.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

constexpr UINT kInsertComment = 198, kEditComment = 33250, kDeleteComment = 33248, kShowComment = 33259,
               kUndoTyping = 33092;

class SelectCommentsTest : public ToolTest {
protected:
  // A selectable box without a comment, made the active element.
  CZTBox* ChooseBox() {
    for (CZTBox* box : Boxes(view))
      if (box->IsSelectable() && !box->IsIntermediate() && box->GetXPosition() && !XGetKind7Item(box->GetXPosition())) {
        view->SetActiveElement(box, true, true, true);
        return box;
      }
    return nullptr;
  }
  CZTBox* BoxOf(XChPosition* position) const { return dynamic_cast<CZTBox*>(view->GetZTChart()->Find(position, true)); }
  CCommentController* Comments() const { return dynamic_cast<CCommentController*>(Tool()); }
  void Type(const QString& text) {
    ASSERT_TRUE(Comments() && Comments()->GetEditor() && Comments()->GetEditor()->GetControl());
    QWidget* widget = Comments()->GetEditor()->GetControl()->Widget();
    widget->setFocus();
    QApplication::setActiveWindow(widget->window());
    for (const QChar ch : text) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
      QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
      QKeyEvent release(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
      Pump();
    }
  }
  std::string CommentText(XChPosition* position) const {
    CZTComment* comment = BoxOf(position) ? BoxOf(position)->GetComment() : nullptr;
    CString text;
    if (comment) comment->GetViewString(text);
    return ToUtf8(text.str());
  }
  // Clicks where nothing lies.
  void ClickElsewhere() {
    const std::optional<QPoint> empty = EmptyPlace(8);
    ASSERT_TRUE(empty);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, *empty);
    Pump();
  }
  // Inserts a comment on the chosen box, types the word and clicks elsewhere.
  XPtr<XChPosition> CommentedBox(const QString& word) {
    CZTBox* box = ChooseBox();
    EXPECT_TRUE(box);
    if (!box) return {};
    XPtr<XChPosition> position(box->GetXPosition());
    Run(view, kInsertComment);
    Pump();
    Type(word);
    ClickElsewhere();
    return position;
  }
};

// The comment lies right of the box beside its mark, 2.5 by 70/36 inches, and is being typed into.
TEST_F(SelectCommentsTest, InsertCommentPlacesItBesideTheBoxAndAClickElsewhereStoresTheText) {
  CZTBox* box = ChooseBox();
  ASSERT_TRUE(box);
  const XPtr<XChPosition> position(box->GetXPosition());
  EXPECT_TRUE(StateIn(view, kInsertComment).enabled);
  for (UINT id : {kEditComment, kDeleteComment, kShowComment}) EXPECT_FALSE(StateIn(view, id).enabled) << id;
  const int steps = Steps();
  Run(view, kInsertComment);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_EQ(Kind(), CCommentController::kKind);
  ASSERT_TRUE(Comments()->IsEditing());

  const XPtr<XChDrawing> drawing = XGetKind7Item(position.get());
  ASSERT_TRUE(drawing);
  CDrawingStyle style;
  ASSERT_TRUE(drawing->GetDrawingStyle(style));
  EXPECT_EQ(style.drawingType, 7);
  EXPECT_EQ(style.binding, BIND_BOX);
  EXPECT_EQ(style.anchor.get(), static_cast<vlx::XObj*>(position.get()));
  // The chart may have grown around the comment: the box is measured where it is now.
  ASSERT_TRUE(BoxOf(position.get()));
  const CDRect rect = BoxOf(position.get())->GetRect(false), mark = BoxOf(position.get())->GetCommentRect(nullptr);
  const CDPoint origin = CZTFreeObj::GetObjOffsetSt(view->GetZTChart(), style.binding, style.anchor.get(), style.horBinding, style.vertBinding);
  const double top = rect.top - 0.625 + 1.0 / 36 + (mark.bottom - mark.top) / 2;
  EXPECT_NEAR(style.rect.left + origin.x, rect.right + 0.25, 1e-6);
  EXPECT_NEAR(style.rect.top + origin.y, top, 1e-6);
  EXPECT_NEAR(style.rect.right - style.rect.left, 2.5, 1e-6);
  EXPECT_NEAR(style.rect.bottom - style.rect.top, 70.0 / 36, 1e-6);

  Type("Word");
  ClickElsewhere();
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(UndoText(), UndoOf("Change text"));
  EXPECT_NE(CommentText(position.get()).find("Word"), std::string::npos);
  // A box with a comment offers the other commands.
  view->SetActiveElement(BoxOf(position.get()), true, true, true);
  EXPECT_FALSE(StateIn(view, kInsertComment).enabled);
  for (UINT id : {kEditComment, kDeleteComment, kShowComment}) EXPECT_TRUE(StateIn(view, id).enabled) << id;
}

TEST_F(SelectCommentsTest, UndoWhileEditingUndoesTheTypingNotTheLastStep) {
  const XPtr<XChPosition> position = CommentedBox("One");
  ASSERT_TRUE(position);
  view->SetActiveElement(BoxOf(position.get()), true, true, true);
  Run(view, kEditComment);
  Pump();
  ASSERT_EQ(Kind(), CCommentController::kKind);
  const int steps = Steps();
  Type("Two");
  ASSERT_TRUE(StateIn(view, kUndoTyping).enabled);
  Run(view, kUndoTyping);
  Pump();
  EXPECT_EQ(Kind(), CCommentController::kKind);
  EXPECT_EQ(Steps(), steps);
  EXPECT_NE(CommentText(position.get()).find("One"), std::string::npos);
}

TEST_F(SelectCommentsTest, WithCommentsHiddenLeavingHidesTheCommentAndSelectsItsBox) {
  const XPtr<XChPosition> position = CommentedBox("Note");
  ASSERT_TRUE(position);
  if (view->GetZTChart()->IsShowComments()) document->OnCmdMsg(CZentaraDoc::ID_SHOW_COMMENTS, 0, nullptr, nullptr);
  Pump();
  ASSERT_FALSE(view->GetZTChart()->IsShowComments());
  view->SetActiveElement(BoxOf(position.get()), true, true, true);
  Run(view, kEditComment);
  Pump();
  ASSERT_EQ(Kind(), CCommentController::kKind);
  Tool()->ReturnToSelect();
  Pump();
  EXPECT_EQ(Kind(), 0);
  const CZTElementList& selected = view->GetSelection()->GetSelectionList();
  ASSERT_EQ(selected.GetCount(), 1);
  EXPECT_EQ(selected.GetHead(), BoxOf(position.get()));
}

// Hiding comments takes a selected one out of the selection and tells the change; with none
// left to take out nothing is told.
TEST_F(SelectCommentsTest, HidingCommentsTakesThemOutOfTheSelectionAndTellsOnlyThen) {
  struct CSelectionListener : INotifyElement {
    CZTView* watched = nullptr;
    int changes = 0;
    void OnItemsChanged(XUpdator*) override {}
    void OnSelectionChanged(ISelectionChange*, CZTView* view) override { changes += view == watched; }
    void OnDocumentOpened(XProject*) override {}
    void OnDocumentClosed(XProject*) override {}
  } listener;
  listener.watched = view;
  const XPtr<XChPosition> position = CommentedBox("Seen");
  ASSERT_TRUE(position);
  if (!view->GetZTChart()->IsShowComments()) document->OnCmdMsg(CZentaraDoc::ID_SHOW_COMMENTS, 0, nullptr, nullptr);
  Pump();
  CZTComment* comment = BoxOf(position.get())->GetComment();
  ASSERT_TRUE(comment);
  view->SetActiveElement(BoxOf(position.get()), true, true, true);
  view->SetActiveElement(comment, false, true, true);
  ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
  listener.RegisterIn(AfxGetChartApp());
  document->OnCmdMsg(CZentaraDoc::ID_SHOW_COMMENTS, 0, nullptr, nullptr);
  Pump();
  ASSERT_FALSE(view->GetZTChart()->IsShowComments());
  const CZTElementList& selected = view->GetSelection()->GetSelectionList();
  ASSERT_EQ(selected.GetCount(), 1);
  EXPECT_EQ(selected.GetHead(), BoxOf(position.get()));
  EXPECT_GE(listener.changes, 1);
  const int told = listener.changes;
  view->RemoveCommentsFromSelection();
  EXPECT_EQ(listener.changes, told);
  listener.UnregisterFrom(AfxGetChartApp());
}

TEST_F(SelectCommentsTest, DeleteCommentIsOneStepAndWithoutACommentNothing) {
  const XPtr<XChPosition> position = CommentedBox("Gone");
  ASSERT_TRUE(position);
  view->SetActiveElement(BoxOf(position.get()), true, true, true);
  const int steps = Steps();
  Run(view, kDeleteComment);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Delete comment"));
  EXPECT_FALSE(XGetKind7Item(position.get()));
  EXPECT_FALSE(BoxOf(position.get())->GetComment());
  view->SetActiveElement(BoxOf(position.get()), true, true, true);
  EXPECT_FALSE(StateIn(view, kDeleteComment).enabled);
  Tool()->DeleteComment();
  EXPECT_EQ(Steps(), steps + 1);
  // The chart makes the element of a drawing that comes back.
  Run(view, kUndoTyping);
  Pump();
  ASSERT_TRUE(BoxOf(position.get()));
  EXPECT_TRUE(BoxOf(position.get())->GetComment());
}

}  // namespace
}  // namespace chartwin
