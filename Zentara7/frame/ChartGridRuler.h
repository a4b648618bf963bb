#pragma once
// The rulers along the top and left edges of a chart window's active view, and the box in the
// corner where they meet. The tab window that holds them places, shows and scrolls them. The ticks
// and numbers of a ruler are the chart view's ruler painter's, which is not there yet: until then
// the two rulers show a blank face and only the corner box draws its picture.
#include "platform/ui/Wnd.h"

class CDC;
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

  const EKind m_kind;
};
