#pragma once
// Drag and drop between windows over the desktop's. A data source drags its formats through the
// drag runner: by default the desktop's drag loop, which stands still until the drop; tests
// install one that replays the mouse's way through the same drop targets. A drop target routes
// the drags over its window to its own OnDragEnter, OnDragOver, OnDragLeave, OnDrop and
// OnDropEx, with the client point and the MK_ key state; by default those go to the window's
// view (OnDragEnter, OnDragOver, OnDragLeave and OnDrop of a CView). Before enter and over it
// asks OnDragScroll: an answer with DROPEFFECT_SCROLL is the effect, and enter or over is not
// asked. A list's or tree's target hears the drags over its rows too (client coordinates).
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Frame.h"

class QMimeData;
class QObject;

constexpr UINT MK_ALT = 0x0020;

// Told of the effect a drag would have wherever it changes.
class COleDropSource {
public:
  virtual ~COleDropSource() = default;
  // The desktop shows the effect's own cursor unless this sets another.
  virtual void GiveFeedback(DROPEFFECT /*effect*/) {}
  // Told after every move of its drag over a drop target of this program, with the target's
  // effect; the cursor is where the move went.
  virtual void DragMoved(DROPEFFECT /*effect*/) {}
};

class COleDropTarget {
public:
  COleDropTarget();
  virtual ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;
  // Drags over the window reach the target; FALSE without a window or when registered.
  BOOL Register(CWnd* window);
  void Revoke();
  // The target of a window, or null.
  static COleDropTarget* FromWindow(const CWnd* window);
  CWnd* GetWindow() const { return m_view; }

  // Near an edge of the window (within the inset, in pixels) a drag may scroll it: the first
  // time after the delay, then after each interval (milliseconds).
  static int nScrollInset, nScrollDelay, nScrollInterval;

  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* window);
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);
  // (DROPEFFECT)-1: not handled, OnDrop is asked.
  virtual DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                              CPoint point);
  virtual DROPEFFECT OnDragScroll(CWnd* window, DWORD keyState, CPoint point);

  // The way of a drag into, over, out of and onto the window; an effect the view does not know
  // is none.
  DROPEFFECT DragEnter(const COleDataObject& data, DWORD keyState, CPoint point);
  DROPEFFECT DragOver(const COleDataObject& data, DWORD keyState, CPoint point);
  void DragLeave();
  BOOL Drop(const COleDataObject& data, DROPEFFECT effect, CPoint point);

protected:
  // The data of the drag being entered or moved, while OnDragScroll, OnDragEnter or OnDragOver runs.
  COleDataObject* m_pDataObject = nullptr;

private:
  CWnd* m_view = nullptr;
  std::unique_ptr<QObject> m_filter;
};

// Runs a drag of the data, which it takes over, until the drop or the cancel; answers the
// effect of the drop.
using DragRunner = std::function<DROPEFFECT(QMimeData* data, DROPEFFECT allowed, COleDropSource& source)>;
// Installs a runner; an empty one brings back the desktop's. Answers the one it replaces.
DragRunner SetDragRunner(DragRunner runner);

// A place on a replayed drag: the window under the mouse (null: over no drop target), the point
// in its client area and the MK_ key state.
struct DragStep {
  CWnd* window = nullptr;
  CPoint point;
  DWORD keyState = MK_LBUTTON;
};
// A runner that enters and leaves the targets as the window changes, moves over them and drops
// at the last step when its target takes the effect; the source hears every change of effect.
DragRunner ReplayingDragRunner(std::vector<DragStep> steps);
