// The chart window as a user drives it, saved as pictures for a person to look at when
// ZT_VIEW_PICTURES names a folder: the sample, a box selected by a click, the editor open with
// typed text, and the chart after Enter and Undo.
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "ChartWindowFixture.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "controllers/TextEditController.h"

namespace chartwin {
namespace {

class ChartWindowPicturesTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    const char* chosen = std::getenv("ZT_VIEW_PICTURES");
    if (chosen && *chosen) folder = chosen;
    // Where the pictures were drawn, for the person who looks at them.
    RecordProperty("platform", QGuiApplication::platformName().toStdString());
    view = Open();
  }

  QWidget* Window() const { return view->GetSafeHwnd(); }
  CTextEditController* Editor() const { return dynamic_cast<CTextEditController*>(view->GetViewport().GetController()); }
  CXRichEdit* Control() const {
    CTextEditController* editor = Editor();
    return editor && editor->GetEditor() ? editor->GetEditor()->GetControl() : nullptr;
  }
  // Keys go where the focus is, as they do for a user.
  static void Keys(QWidget* fallback, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    Pump();
  }
  // Saves the whole main frame, when pictures are asked for.
  void Picture(const char* name) {
    if (folder.empty()) return;
    Pump();
    std::filesystem::create_directories(folder);
    const QImage shown = frame.GetSafeHwnd()->grab().toImage();
    EXPECT_TRUE(shown.save(QString::fromStdString((folder / name).string()))) << name;
  }

  std::filesystem::path folder;
  CZentaraView* view = nullptr;
};

TEST_F(ChartWindowPicturesTest, SelectTypeCommitAndUndo) {
  Picture("window-sample.png");

  CZTBox* box = nullptr;
  for (CZTBox* candidate : Boxes(view))
    if (!box && candidate->IsSelectable() && !candidate->IsIntermediate() && !candidate->IsMultiRecord() &&
        candidate->HasTextFieldOrLabel(nullptr))
      box = candidate;
  ASSERT_TRUE(box);
  view->ScrollToBox(box, true, false);
  Pump();
  CDRect rect = box->GetDrawRect();
  view->ABStoDP(rect);
  const QPoint inside(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  QApplication::setActiveWindow(Window()->window());
  Window()->setFocus();
  QTest::mouseClick(Window(), Qt::LeftButton, {}, inside);
  Pump();
  ASSERT_TRUE(view->GetSelection()->IsSelect(box));
  Picture("window-selected.png");

  XPtr<XChPosition> position(box->GetXPosition());
  const int stepsBefore = UndoCount(document->GetXProject());
  for (const QChar ch : QString("Zoe")) Keys(Window(), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
  ASSERT_TRUE(Control() && Editor()->GetEditor());
  auto* field = dynamic_cast<CZTField*>(Editor()->GetEditor()->GetElement());
  ASSERT_TRUE(field);
  XPtr<XChField> edited(field->GetXField());
  const std::u16string before = FieldText(edited.get());
  Picture("window-editing.png");

  Keys(Window(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(UndoCount(document->GetXProject()), stepsBefore + 1);
  EXPECT_NE(FieldText(edited.get()), before);
  Keys(Window(), Qt::Key_Escape);
  ASSERT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  // The Undo command, as Ctrl+Z gives it through the menu.
  Run(view, 33092);
  EXPECT_EQ(FieldText(edited.get()), before);
  Picture("window-undone.png");
}

}  // namespace
}  // namespace chartwin
