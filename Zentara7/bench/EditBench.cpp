// Editing one box's text in the main program's chart window, on a chart of many boxes: each key
// typed into the in-place editor, the commit as one undo step with the relayout it brings, the
// repaint of the window afterwards, and the selection tool's hover: a mouse move through the
// viewport with the cursor asked for at the element under the pointer.
//
//   edit_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextEdit>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchChart.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "controllers/TextEditController.h"
#include "view/ZentaraView.h"

namespace {


void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void PrintPerCall(const char* name, double seconds, int calls, const char* unit) {
  std::printf("%-40s %10.1f us/%s\n", name, seconds * 1e6 / calls, unit);
}

void PaintFrame(CZentaraView& view) { (void)view.GetSafeHwnd()->grab(); }

CTextEditController* TextTool(CZentaraView& view) {
  return dynamic_cast<CTextEditController*>(view.GetViewport().GetController());
}

// A key as a user types it into the editor's window.
void TypeInto(QWidget* editor, QChar character) {
  QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, QString(character));
  QApplication::sendEvent(editor, &press);
  QKeyEvent release(QEvent::KeyRelease, character.toUpper().unicode(), Qt::NoModifier, QString(character));
  QApplication::sendEvent(editor, &release);
}

// The editor opened on the box's first text field, as typing on a selected box opens it.
QWidget* OpenEditor(CZentaraView& view, CZTBox* box) {
  view.SetActiveElement(box, true, false, true);
  view.SendMessage(WM_CHAR, u'a', 1);
  Pump();
  CTextEditController* tool = TextTool(view);
  CXRichEdit* control = tool && tool->GetEditor() ? tool->GetEditor()->GetControl() : nullptr;
  return control ? control->Widget() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CTreeBenchArgs args;
  if (!args.Read(argc, argv, "edit_bench")) return 2;
  QApplication qt(argc, argv);
  CScratchFolder scratch("editbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  if (!WriteTreeProject(path, args)) return 1;
  CBenchChartWindow chart(app);
  if (!chart.Open(path)) return 1;
  CZentaraView* view = chart.view.get();
  view->DoSetZoomLevel(1.0);

  CZTBoxList boxes(false);
  view->GetZTChart()->GetBoxList(&boxes, 0);
  CZTBox* box = nullptr;
  for (CZTBox* candidate : boxes)
    if (!box && candidate->IsSelectable() && candidate->HasTextFieldOrLabel(nullptr)) box = candidate;
  XPtr<XChPosition> position(box ? box->GetXPosition() : nullptr);
  std::printf("boxes %d, window 1280 x 800 pixels at zoom 1\n", boxes.GetCount());
  if (!position) {
    std::fprintf(stderr, "no box with a text\n");
    return 1;
  }

  constexpr int kRounds = 5, kKeys = 20;
  double typing = 0, commit = 0, repaint = 0;
  for (int round = 0; round < kRounds; ++round) {
    box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
    QWidget* editor = box ? OpenEditor(*view, box) : nullptr;
    if (!editor) {
      std::fprintf(stderr, "the editor did not open\n");
      return 1;
    }
    typing += Seconds([&] {
      for (int key = 0; key < kKeys; ++key) TypeInto(editor, QChar(u'a' + key % 26));
    });
    // The step, its change notice and the chart's relayout all run inside the commit.
    commit += Seconds([&] { TextTool(*view)->EndEdit(true); });
    repaint += Seconds([&] { PaintFrame(*view); });
    view->GetViewport().SetController(CZentaraView::ektSelect, true, false);
  }
  PrintPerCall("key typed into the editor", typing, kRounds * kKeys, "key");
  PrintPerCall("commit with relayout", commit, kRounds, "commit");
  PrintPerCall("repaint after the commit", repaint, kRounds, "frame");

  // The selection tool's hover: each move as the pointer makes it, the cursor asked for at the
  // element under it and then the move itself, over anywhere in the window and over boxes only.
  QWidget* window = view->GetSafeHwnd();
  const auto hover = [&](const std::vector<QPoint>& points) {
    return Seconds([&] {
      for (const QPoint& at : points) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
      }
    });
  };
  std::mt19937 dice(args.seed);
  std::uniform_int_distribution<int> x(0, 1279), y(0, 799);
  constexpr int kMoves = 2000;
  std::vector<QPoint> anywhere, overBoxes;
  for (int i = 0; i < kMoves; ++i) anywhere.emplace_back(x(dice), y(dice));
  // The commits rebuilt the chart's boxes.
  CZTBoxList current(false);
  view->GetZTChart()->GetBoxList(&current, 0);
  for (CZTBox* shown : current) {
    CDRect rect = shown->GetDrawRect();
    view->ABStoDP(rect);
    const QPoint centre(int(rect.CenterPoint().x), int(rect.CenterPoint().y));
    if (centre.x() >= 0 && centre.y() >= 0 && centre.x() < 1280 && centre.y() < 800) overBoxes.push_back(centre);
  }
  if (overBoxes.empty()) {
    std::fprintf(stderr, "no box in the window\n");
    return 1;
  }
  std::vector<QPoint> boxMoves;
  for (int i = 0; i < kMoves; ++i) boxMoves.push_back(overBoxes[size_t(i) % overBoxes.size()]);
  PrintPerCall("hover anywhere in the window", hover(anywhere), kMoves, "move");
  PrintPerCall("hover over a box", hover(boxMoves), kMoves, "move");

  return 0;
}
