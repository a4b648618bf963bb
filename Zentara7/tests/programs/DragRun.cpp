// A box dragged with the mouse onto another manager's box, as a user does it, in a process of its
// own on an X display: xdotool moves the real pointer, so the desktop's own drag carries the box.
// The box moves under the manager in "Move boxes", and the saved file keeps it there. Each check
// that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>

#include <optional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/ZTController.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

std::vector<XPtr<XChPosition>> Children(XChPosition* parent) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> below;
  parent->EnumChildren(&below);
  for (XPtr<vlx::XObj> item; below && below->GetNext(&item);)
    if (XPtr<XChPosition> child(item.get()); child) children.push_back(child);
  return children;
}

bool IsChildOf(XChPosition* parent, LONG id) {
  for (const XPtr<XChPosition>& child : Children(parent))
    if (child->GetId() == id) return true;
  return false;
}

class CDragRun {
public:
  CDragRun(CFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_window(view.GetSafeHwnd()) {
    m_document = dynamic_cast<CZentaraDoc*>(view.GetDocument());
  }

  void Run() {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document || !m_document->GetXProject()) return;
    QApplication::setActiveWindow(m_window->window());
    m_window->setFocus();
    Pump();
    const auto [leaf, manager] = LeafAndManager();
    Check(leaf && manager, "a box and another manager in sight");
    if (!leaf || !manager) return;
    const LONG leafId = leaf->GetXPosition()->GetId(), managerId = manager->GetXPosition()->GetId();
    const QPoint from = Centre(leaf);
    const std::optional<QPoint> to = SubordinateZone(manager);
    Check(to.has_value(), "the manager's box has a place for subordinates in sight");
    if (!to) return;
    m_pictures.Take(m_frame, "drag-before.png");
    DragWithThePointer(from, *to);
    XPtr<XChPosition> head(FindBox(managerId));

    Check(head && IsChildOf(head.get(), leafId), "the dropped box is the manager's subordinate");
    Check(UndoText(m_frame) == UndoOf("Move boxes"), "Undo names the move (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "drag-moved.png");
    SaveAndReopen(leafId, managerId);
  }

private:
  // A shown subordinate box and a manager with subordinates that is not its own.
  std::pair<CZTBox*, CZTBox*> LeafAndManager() const {
    CZTBoxList list(false);
    if (CZTChart* chart = m_view.GetZTChart()) chart->GetBoxList(&list, 0);
    CZTBox *leaf = nullptr, *manager = nullptr;
    const CRect client = m_view.GetClientRect();
    for (CZTBox* box : list) {
      XChPosition* position = box->GetXPosition();
      if (!position || !box->IsSelectable() || box->IsIntermediate() || box->GetChildSubChart() ||
          !client.PtInRect(CPoint(Centre(box).x(), Centre(box).y())))
        continue;
      const bool hasChildren = !Children(position).empty();
      if (!leaf && !hasChildren && position->GetKind() == 4 && !(position->GetFlags(0) & 0x4)) leaf = box;
      else if (!manager && hasChildren && box->GetParentBox(true)) manager = box;
    }
    if (leaf && manager && IsChildOf(manager->GetXPosition(), leaf->GetXPosition()->GetId())) manager = nullptr;
    return {leaf, manager};
  }
  QPoint Centre(CZTBox* box) const {
    CDRect rect = box->GetHighlightRect();
    m_view.ABStoDP(rect);
    return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  // The middle of the pixels over the box where a drop makes a subordinate.
  std::optional<QPoint> SubordinateZone(CZTBox* box) const {
    CZTController* tool = m_view.GetViewport().GetController();
    CDRect rect = box->GetHighlightRect();
    m_view.ABStoDP(rect);
    std::vector<QPoint> zone;
    for (int y = int(rect.top); tool && y <= int(rect.bottom); ++y)
      for (int x = int(rect.left); x <= int(rect.right); ++x) {
        CDPoint at(x, y);
        m_view.DPtoABS(at);
        if (box->GetDropAction(at, false) == edaChild && tool->HitBox(CPoint(x, y)) == box) zone.emplace_back(x, y);
      }
    if (zone.empty()) return std::nullopt;
    return zone[zone.size() / 2];
  }
  XChPosition* FindBox(LONG id) const {
    struct Found {
      LONG id;
      XChPosition* box = nullptr;
    } found{id};
    m_document->GetXProject()->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* wanted = static_cast<Found*>(context);
          if (!wanted->box && box->GetId() == wanted->id) wanted->box = box;
        },
        &found);
    return found.box;
  }
  // xdotool presses on the box, moves the pointer in steps beyond the drag distance and over the
  // target, and lets go; meanwhile the program runs its own drag loop.
  void DragWithThePointer(QPoint from, QPoint to) {
    const QPoint start = m_window->mapToGlobal(from), end = m_window->mapToGlobal(to);
    CGesture drag;
    drag.MoveTo(start).Press();
    for (int step = 1; step <= 10; ++step) drag.MoveTo(start + (end - start) * step / 10);
    Check(drag.Release().Play(), "xdotool drags the box");
  }
  void SaveAndReopen(LONG leafId, LONG managerId) {
    m_window->setFocus();
    Key(m_window, Qt::Key_S, Qt::ControlModifier);
    Check(!m_document->IsModified(), "Ctrl+S saves");
    CNullHost host;
    XPtr<XProject> reopened;
    const std::u16string path(m_document->GetPathName().GetString());
    Check(XOpenProjectFile(&reopened, &host, path.c_str(), eflAny, ettNone) == 0 && reopened, "the saved file opens");
    if (!reopened) return;
    struct Found {
      LONG manager, leaf;
      bool under = false;
    } found{managerId, leafId};
    reopened->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* wanted = static_cast<Found*>(context);
          if (box->GetId() == wanted->manager && IsChildOf(box, wanted->leaf)) wanted->under = true;
        },
        &found);
    Check(found.under, "the file keeps the box under the manager");
  }

  CFrameWnd& m_frame;
  CZentaraView& m_view;
  QWidget* m_window;
  CZentaraDoc* m_document = nullptr;
  CPictures m_pictures;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CDragRun(frame, view).Run(); });
}
