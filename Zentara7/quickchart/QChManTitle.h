#pragma once
// The panel's description balloon: the text of the description page for whatever the pointer is
// on, below the sections of a tall panel or beside those of a wide one, folded away to its tab
// and back in seven steps.
#include "platform/gdi/GdiTypes.h"
#include "quickchart/QChWrapIE.h"

class QPainter;

namespace UIQCPanel {

class CQChTimers;

// The panel's services to its description area.
class ITitleSink {
public:
  virtual ~ITitleSink() = default;
  // Both lay the panel out again and redraw the area.
  virtual void TitleChanged() = 0;
  virtual void AnimationStep() = 0;
  // The panel is taller than wide.
  virtual bool IsVertical() = 0;
  virtual void LockWindowUpdate() = 0;
  virtual void UnlockWindowUpdate() = 0;
};

class CQChManTitle : public CWrapIE {
public:
  static constexpr UINT kPage = 790;
  static constexpr LONG kAnimationTimer = 50001;
  static constexpr int kSteps = 7;
  static constexpr LONG kInset = 3;

  explicit CQChManTitle(ITitleSink* sink);
  ~CQChManTitle() override;
  // Makes the area's window as a child of the panel and loads the page.
  bool Create(CWnd* panel);

  // A number without a text of its own shows the welcome text (number 0).
  void ShowDescription(int number);
  int GetDescription() const { return m_number; }

  // The band the area takes along the bottom of a tall panel (extent: its width) or the right of
  // a wide one (extent: its height), with the animation's step and the tab's room.
  LONG GetSize(LONG extent, bool vertical) { return GetSize(extent, vertical, m_step); }
  LONG GetSize(LONG extent, bool vertical, int step);
  // Moves the window into the band the panel gives it.
  void Place(const RECT& band, bool vertical);
  // The balloon (the window made larger by 3 pixels) and its tab, in the panel's coordinates.
  RECT Balloon() const;
  RECT Tab(bool vertical) const;

  bool IsCollapsed() const { return m_collapsed; }
  int Step() const { return m_step; }
  // A click on the tab: folds the area away or back, from the step it is at.
  void Toggle(CQChTimers* timers);
  // One step toward folded or unfolded; false once the step no longer moves.
  bool StepAnimation();
  void PaintBalloon(QPainter& g, bool vertical) const;

protected:
  void OnLoaded() override;

private:
  // The tallest (tall panel) or widest text of the page for the extent.
  LONG ContentSize(LONG extent, bool vertical);
  void ShowElement(int element);

  ITitleSink* m_sink;
  CQChTimers* m_timers = nullptr;  // where the animation runs
  CString m_page;                  // the whole page as it loaded
  int m_shown = -1;                // the element the window shows
  bool m_collapsed = false;
  int m_number = 0;
  int m_step = 0;
  RECT m_window{};
  // The last measure: the panel lays out on every step of the animation.
  struct {
    LONG extent = -1;
    bool vertical = false;
    LONG size = 0;
  } m_measured;
};

}  // namespace UIQCPanel
