// Boxes dragged with the mouse as a user does it, in a process of its own on an X display: xdotool
// moves the real pointer, so the desktop's own drag carries the box. A box dropped onto another
// manager's box moves under it in "Move boxes", and the saved file keeps it there; a box dropped
// into the window of a second document is copied there and stays where it was. Each check that
// fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QMdiArea>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/ZTController.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

bool IsChildOf(XChPosition* parent, LONG id) {
  for (const XPtr<XChPosition>& child : Children(parent))
    if (child->GetId() == id) return true;
  return false;
}

// A shown subordinate box without subordinates, and a manager in sight that is not its own.
std::pair<CZTBox*, CZTBox*> LeafAndManager(CZentaraView& view) {
  CZTBox *leaf = nullptr, *manager = nullptr;
  for (CZTBox* box : Boxes(view)) {
    XChPosition* position = box->GetXPosition();
    if (!position || !box->IsSelectable() || box->IsIntermediate() || box->GetChildSubChart() || !InSight(view, box))
      continue;
    const bool hasChildren = !Children(position).empty();
    if (!leaf && !hasChildren && position->GetKind() == 4 && !(position->GetFlags(0) & 0x4)) leaf = box;
    else if (!manager && hasChildren && box->GetParentBox(true)) manager = box;
  }
  if (leaf && manager && IsChildOf(manager->GetXPosition(), leaf->GetXPosition()->GetId())) manager = nullptr;
  return {leaf, manager};
}

// The middle of the pixels over the box where a drop makes a subordinate, on the screen.
std::optional<QPoint> SubordinateZone(CZentaraView& view, CZTBox* box) {
  CZTController* tool = view.GetViewport().GetController();
  CDRect rect = box->GetHighlightRect();
  view.ABStoDP(rect);
  std::vector<QPoint> zone;
  for (int y = int(rect.top); tool && y <= int(rect.bottom); ++y)
    for (int x = int(rect.left); x <= int(rect.right); ++x) {
      CDPoint at(x, y);
      view.DPtoABS(at);
      if (box->GetDropAction(at, false) == edaChild && tool->HitBox(CPoint(x, y)) == box) zone.emplace_back(x, y);
    }
  if (zone.empty()) return std::nullopt;
  return view.GetSafeHwnd()->mapToGlobal(zone[zone.size() / 2]);
}

// xdotool presses on the box, moves the pointer in steps beyond the drag distance and over the
// target, and lets go; meanwhile the program runs its own drag loop.
void DragWithThePointer(QPoint start, QPoint end) {
  CGesture drag;
  drag.MoveTo(start).Press();
  for (int step = 1; step <= 10; ++step) drag.MoveTo(start + (end - start) * step / 10);
  Check(drag.Release().Play(), "xdotool drags the box");
}

class CDragRun {
public:
  CDragRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_document(DocumentOf(view)) {}

  void Run() {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document || !m_document->GetXProject()) return;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    MoveUnderAnotherManager();
    CopyIntoASecondWindow();
  }

private:
  void MoveUnderAnotherManager() {
    const auto [leaf, manager] = LeafAndManager(m_view);
    Check(leaf && manager, "a box and another manager in sight");
    if (!leaf || !manager) return;
    const LONG leafId = leaf->GetXPosition()->GetId(), managerId = manager->GetXPosition()->GetId();
    const std::optional<QPoint> to = SubordinateZone(m_view, manager);
    Check(to.has_value(), "the manager's box has a place for subordinates in sight");
    if (!to) return;
    m_pictures.Take(m_frame, "drag-before.png");
    DragWithThePointer(ScreenCentre(m_view, leaf), *to);
    const XPtr<XChPosition> head = FindPosition(m_document->GetXProject(), managerId);

    Check(head && IsChildOf(head.get(), leafId), "the dropped box is the manager's subordinate");
    Check(UndoText(m_frame) == UndoOf("Move boxes"), "Undo names the move (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "drag-moved.png");
    SaveAndReopen(leafId, managerId);
  }

  void SaveAndReopen(LONG leafId, LONG managerId) {
    m_view.GetSafeHwnd()->setFocus();
    Key(m_view.GetSafeHwnd(), Qt::Key_S, Qt::ControlModifier);
    Check(!m_document->IsModified(), "Ctrl+S saves");
    CNullHost host;
    XPtr<XProject> reopened;
    const std::u16string path(m_document->GetPathName().GetString());
    Check(XOpenProjectFile(&reopened, &host, path.c_str(), eflAny, ettNone) == 0 && reopened, "the saved file opens");
    if (!reopened) return;
    const XPtr<XChPosition> head = FindPosition(reopened.get(), managerId);
    Check(head && IsChildOf(head.get(), leafId), "the file keeps the box under the manager");
  }

  // A copy of the project opened as a second document; its window and the first share the main
  // window side by side, as a user arranges them to drag from one into the other.
  CZentaraView* OpenSecondDocument() {
    const std::filesystem::path first(m_document->GetPathName().GetString()),
        second = first.parent_path() / "second.ztx";
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    AfxGetApp()->OpenDocumentFile(second.u16string().c_str());
    Pump();
    auto* child = dynamic_cast<CChildFrame*>(m_frame.MDIGetActive());
    auto* view = child ? dynamic_cast<CZentaraView*>(child->GetActiveView()) : nullptr;
    if (!view || view == &m_view) return nullptr;
    if (auto* area = qobject_cast<QMdiArea*>(m_frame.GetMDIClientWidget())) area->tileSubWindows();
    Pump();
    return view;
  }

  void CopyIntoASecondWindow() {
    CZentaraView* second = OpenSecondDocument();
    Check(second != nullptr, "a second document opens in a chart window of its own");
    if (!second) return;
    CZentaraDoc* target = DocumentOf(*second);
    CZTBox* leaf = LeafAndManager(m_view).first;
    CZTBox* manager = LeafAndManager(*second).second;
    Check(leaf && manager, "a box in the first window and a manager in the second in sight");
    const std::optional<QPoint> to = manager ? SubordinateZone(*second, manager) : std::nullopt;
    Check(to.has_value(), "the second window's manager has a place for subordinates in sight");
    if (!leaf || !to) return;
    const XPtr<XChPosition> moved(leaf->GetXPosition()), head(manager->GetXPosition());
    XPtr<XChPosition> owner;
    moved->GetParent(&owner);
    const std::vector<XPtr<XChPosition>> before = Children(head.get());
    const std::u16string text = FirstText(leaf);
    m_pictures.Take(m_frame, "drag-two-windows.png");
    DragWithThePointer(ScreenCentre(m_view, leaf), *to);

    const XPtr<XChPosition> copy = NewChild(head.get(), before);
    Check(copy && copy->GetId() != moved->GetId(), "the second document's manager gets a new subordinate");
    Check(!text.empty() && copy && BoxShows(target->GetXProject(), copy->GetId(), text), "the copy shows the box's text");
    XPtr<XChPosition> ownerNow;
    moved->GetParent(&ownerNow);
    Check(owner && ownerNow.get() == owner.get(), "the first document keeps the box where it was");
    Check(!m_document->IsModified(), "the first document is not changed");
    m_frame.MDIActivate(dynamic_cast<CMDIChildWnd*>(second->GetParentFrame()));
    Pump();
    Check(UndoText(m_frame) == UndoOf("Paste"), "Undo in the second window names the copy (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "drag-copied.png");
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_document;
  CPictures m_pictures;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CDragRun(frame, view).Run(); });
}
