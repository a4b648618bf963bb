#pragma once
// Drag and drop between windows over the desktop's. A data source drags its formats through the
// drag runner: by default the desktop's drag loop, which stands still until the drop; tests
// install one that replays the mouse's way through the same drop targets. A drop target routes
// the drags over a view's window to the view's OnDragEnter, OnDragOver, OnDragLeave and OnDrop,
// with the client point and the MK_ key state.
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
  ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;
  // Drags over the view's window reach the view; FALSE without a window or when registered.
  BOOL Register(CView* view);
  void Revoke();
  // The target of a window, or null.
  static COleDropTarget* FromWindow(const CWnd* window);

  // The way of a drag into, over, out of and onto the window; an effect the view does not know
  // is none.
  DROPEFFECT DragEnter(const COleDataObject& data, DWORD keyState, CPoint point);
  DROPEFFECT DragOver(const COleDataObject& data, DWORD keyState, CPoint point);
  void DragLeave();
  BOOL Drop(const COleDataObject& data, DROPEFFECT effect, CPoint point);

private:
  CView* m_view = nullptr;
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
