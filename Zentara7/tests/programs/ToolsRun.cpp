// The chart tools as a user meets them in the program, in a process of its own: the application
// opens the project of the command line, then synthetic mouse and keys insert boxes with the
// Insert menu and F2, name them, move one freely, draw a line, a text box and a rectangle, delete
// a branch, undo, save and reopen. Each check that fails prints "FAIL <what>" on stderr; the exit
// status is the number of failures. With ZT_VIEW_PICTURES the main window is saved as pictures.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "controllers/ZTController.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"

namespace {

using namespace runchecks;

constexpr UINT kSelect = 251, kSubordinate = 186, kFreeForm = 33181, kDiagonalLine = 249, kTextBox = 195,
               kRectangle = 252, kDelete = 150, kUndo = 33092;

LONG DrawingCount(XProject* project) {
  XPtr<XChSubChart> first;
  XPtr<XIterator> drawings;
  if (project && project->GetFirstSubChart(&first) && first) first->EnumDrawings(&drawings);
  return drawings ? drawings->GetSize() : 0;
}

class CToolsRun {
public:
  CToolsRun(CFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_window(view.GetSafeHwnd()) {
    m_document = dynamic_cast<CZentaraDoc*>(view.GetDocument());
    m_project = m_document ? m_document->GetXProject() : nullptr;
  }

  void Run() {
    Check(m_project != nullptr, "the project opens");
    if (!m_project) return;
    QApplication::setActiveWindow(m_window->window());
    m_window->setFocus();
    Pump();
    m_pictures.Take(m_frame, "tools-opened.png");
    InsertWithTheMenu();
    InsertWithF2AndMoveFreely();
    DrawObjects();
    DeleteABranchAndUndo();
    SaveAndReopen();
  }

private:
  void Command(UINT id) {
    m_frame.SendMessage(WM_COMMAND, id);
    Pump();
  }
  CZTBox* BoxOf(XChPosition* position) const {
    CZTChart* chart = m_view.GetZTChart();
    return chart ? dynamic_cast<CZTBox*>(chart->FindBox(position, 0)) : nullptr;
  }
  // A point inside the box, left of its middle, with the box scrolled into sight.
  QPoint Inside(XChPosition* position) {
    if (CZTBox* box = BoxOf(position)) m_view.ScrollToBox(box, true, false);
    Pump();
    CZTBox* box = BoxOf(position);
    if (!box) return {};
    CDRect rect = box->GetDrawRect();
    m_view.ABStoDP(rect);
    return QPoint(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  }
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseMove(m_window, at);
    Pump();
    QTest::mouseClick(m_window, Qt::LeftButton, modifiers, at);
    Pump();
  }
  // A press whose tracking loop gets the moves and the release.
  void Drag(QPoint from, QPoint to) {
    QTest::mouseMove(m_window, from);
    Pump();
    QTimer::singleShot(0, m_window, [=, this] {
      for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), m_window->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_window, &move);
      }
      QTest::mouseRelease(m_window, Qt::LeftButton, {}, to);
    });
    QTest::mousePress(m_window, Qt::LeftButton, {}, from);
    Pump();
  }
  void Type(const QString& text) {
    for (const QChar ch : text) Key(m_window, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
  int BoxCount() const {
    CZTBoxList list(false);
    if (CZTChart* chart = m_view.GetZTChart()) chart->GetBoxList(&list, 0);
    return int(list.GetCount());
  }
  // A box in sight that takes subordinates and is not the one given.
  XPtr<XChPosition> Target(XChPosition* other = nullptr) const {
    CZTBoxList list(false);
    if (CZTChart* chart = m_view.GetZTChart()) chart->GetBoxList(&list, 0);
    for (CZTBox* box : list) {
      XChPosition* position = box->GetXPosition();
      if (position && position != other && box->IsSelectable() && !box->IsIntermediate() && !box->IsMultiRecord() &&
          !box->GetChildSubChart() && !position->HasSubChart() && position->CanInsert(2) && box->HasTextFieldOrLabel(nullptr))
        return XPtr<XChPosition>(position);
    }
    return {};
  }
  // A point of the chart in the window where nothing is hit, with room to its right and below.
  std::optional<QPoint> EmptyPlace(int room) {
    CZTController* tool = m_view.GetViewport().GetController();
    CRect area;
    if (!tool || !tool->GetChartRect(area, false, false)) return std::nullopt;
    area.IntersectRect(area, m_view.GetClientRect());
    const auto free = [&](int x, int y) {
      for (int dy = 0; dy <= room; dy += 4)
        for (int dx = 0; dx <= room; dx += 4) {
          CHitTestInfo hit;
          if (tool->HitTest(CPoint(x + dx, y + dy), hit)) return false;
        }
      return true;
    };
    for (int y = area.top + 8; y + room < area.bottom - 8; y += room / 2 + 8)
      for (int x = area.left + 8; x + room < area.right - 8; x += room / 2 + 8)
        if (free(x, y)) return QPoint(x, y);
    return std::nullopt;
  }

  // Insert > Subordinate, a click on the box, Escape, a name typed: two steps, undone one by one.
  void InsertWithTheMenu() {
    const XPtr<XChPosition> target = Target();
    Check(bool(target), "a box that takes subordinates");
    if (!target) return;
    const std::vector<XPtr<XChPosition>> before = Children(target.get());
    const int boxes = BoxCount();
    Click(Inside(target.get()));
    Command(kSubordinate);
    Check(m_view.GetToolKind() == 15, "Insert > Subordinate chooses the subordinate tool");
    Click(Inside(target.get()));
    const XPtr<XChPosition> made = NewChild(target.get(), before);
    Check(bool(made), "the click inserts a subordinate");
    Key(m_window, Qt::Key_Escape);
    Check(m_view.GetToolKind() == 0, "Escape returns to the select tool");
    Type("Zed");
    Key(m_window, Qt::Key_Return, Qt::NoModifier, "\r");
    if (m_view.GetToolKind() != 0) Key(m_window, Qt::Key_Escape);
    Check(made && BoxShows(m_project, made->GetId(), u"Zed"), "the new box shows the typed name");
    m_pictures.Take(m_frame, "tools-subordinate.png");
    Check(UndoText(m_frame) == UndoOf("Change text"), "Undo names the typing (" + UndoText(m_frame) + ")");
    Command(kUndo);
    Check(UndoText(m_frame) == UndoOf("Insert subordinate(s)"), "then the insertion (" + UndoText(m_frame) + ")");
    Command(kUndo);
    Check(Children(target.get()).size() == before.size() && BoxCount() == boxes, "two Undos leave the chart as it was");
  }

  // F2 at the clicked box inserts a subordinate and the select tool is current again; the typing
  // names the new box, which the free-form tool then moves and Undo puts back.
  void InsertWithF2AndMoveFreely() {
    const XPtr<XChPosition> target = Target();
    if (!target) return;
    const std::vector<XPtr<XChPosition>> before = Children(target.get());
    Click(Inside(target.get()));
    Key(m_window, Qt::Key_F2);
    const XPtr<XChPosition> made = NewChild(target.get(), before);
    Check(bool(made), "F2 inserts a subordinate");
    Check(m_view.GetToolKind() == 0, "the select tool is current after F2");
    Type("Kim");
    Key(m_window, Qt::Key_Return, Qt::NoModifier, "\r");
    if (m_view.GetToolKind() != 0) Key(m_window, Qt::Key_Escape);
    Check(made && BoxShows(m_project, made->GetId(), u"Kim"), "the typing goes into the new box");
    if (!made) return;
    const auto freeForm = [&] {
      CPosLayout layout(CPosLayout::M_FREE_FORM);
      return made->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_FREE_FORM) != 0;
    };
    Command(kFreeForm);
    const QPoint from = Inside(made.get());
    Drag(from, from + QPoint(60, 40));
    Check(freeForm(), "the free-form tool moves the box freely");
    m_pictures.Take(m_frame, "tools-moved.png");
    Command(kUndo);
    Check(!freeForm(), "Undo puts the box back into the layout");
    Command(kSelect);
  }

  void DrawObjects() {
    const LONG drawings = DrawingCount(m_project);
    m_drawingsBefore = drawings;
    Command(kDiagonalLine);
    if (const std::optional<QPoint> at = EmptyPlace(60)) Drag(*at, *at + QPoint(50, 40));
    Check(DrawingCount(m_project) == drawings + 1, "the line tool draws a line");
    Command(kTextBox);
    if (const std::optional<QPoint> at = EmptyPlace(40)) Click(*at);
    Type("Note");
    Command(kSelect);
    Check(DrawingCount(m_project) == drawings + 2, "the text tool makes a text box");
    Command(kRectangle);
    if (const std::optional<QPoint> at = EmptyPlace(30)) Drag(*at, *at);  // its press tracks until the release
    Check(DrawingCount(m_project) == drawings + 3, "the rectangle tool makes a rectangle");
    m_pictures.Take(m_frame, "tools-drawn.png");
  }

  // A manager selected alone goes with its branch; one Undo brings the branch back.
  void DeleteABranchAndUndo() {
    Command(kSelect);
    XPtr<XChPosition> manager;
    CZTBoxList list(false);
    if (CZTChart* chart = m_view.GetZTChart()) chart->GetBoxList(&list, 0);
    for (CZTBox* box : list)
      if (!manager && box->GetXPosition() && box->GetParentBox(true) && box->IsSelectable() && !box->GetChildSubChart() &&
          !Children(box->GetXPosition()).empty() && !box->IsIntermediate())
        manager = XPtr<XChPosition>(box->GetXPosition());
    Check(bool(manager), "a manager to delete");
    if (!manager) return;
    m_manager = manager->GetId();
    m_branch = Children(manager.get()).size();
    const int boxes = BoxCount();
    Click(Inside(manager.get()));
    Command(kDelete);
    Check(BoxCount() < boxes && !BoxOf(manager.get()), "Delete takes the manager and its branch");
    m_pictures.Take(m_frame, "tools-deleted.png");
    Command(kUndo);
    Check(BoxCount() == boxes && BoxOf(manager.get()), "one Undo brings the branch back");
  }

  void SaveAndReopen() {
    Key(m_window, Qt::Key_S, Qt::ControlModifier);
    Check(!m_document->IsModified(), "Ctrl+S saves");
    CNullHost host;
    XPtr<XProject> reopened;
    const std::u16string path(m_document->GetPathName().GetString());
    Check(XOpenProjectFile(&reopened, &host, path.c_str(), eflAny, ettNone) == 0 && reopened, "the saved file opens");
    if (!reopened) return;
    Check(DrawingCount(reopened.get()) == m_drawingsBefore + 3, "the drawn objects are in the file");
    struct Found {
      LONG id;
      size_t children = 0;
      bool found = false;
    } found{m_manager};
    reopened->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* wanted = static_cast<Found*>(context);
          if (box->GetId() != wanted->id) return;
          wanted->found = true;
          wanted->children = Children(box).size();
        },
        &found);
    Check(found.found && found.children == m_branch, "the branch is in the file");
  }

  CFrameWnd& m_frame;
  CZentaraView& m_view;
  QWidget* m_window;
  CZentaraDoc* m_document = nullptr;
  XProject* m_project = nullptr;
  CPictures m_pictures;
  LONG m_drawingsBefore = 0;
  LONG m_manager = -1;
  size_t m_branch = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CToolsRun(frame, view).Run(); });
}
