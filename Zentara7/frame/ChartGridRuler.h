#pragma once
// The rulers along the top and left edges of a chart window's active view, and the box in the
// corner where they meet. The tab window that holds them places, shows and scrolls them; each
// ruler paints the ticks and numbers of the part of the chart the active view shows.
#include "platform/ui/Wnd.h"

class CDC;
class CRulerPainter;
class CZentaraView;
class XProject;

// The height of the horizontal ruler, the width of the vertical one, both sides of the corner box
// and the inset of the view while the rulers show.
inline constexpr int g_nRulerThickness = 16;

// The project's show-ruler setting.
bool IsProjectRulerVisible(XProject* project);

class CChartGridRuler : public CWnd {
public:
  enum EKind : int { kHorizontal = 0, kVertical = 1, kCorner = 2 };

  explicit CChartGridRuler(EKind kind) : m_kind(kind) {}
  ~CChartGridRuler() override;
  EKind GetKind() const { return m_kind; }
  // A visible child of the parent with an empty rectangle; false when the window exists already.
  using CWnd::Create;
  BOOL Create(CWnd* parent);

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  void PaintCorner(CDC& dc) const;
  void FillPainter(CRulerPainter& painter, CZentaraView& view, const CRect& client) const;

  const EKind m_kind;
};
