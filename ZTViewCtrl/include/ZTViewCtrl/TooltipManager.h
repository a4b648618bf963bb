#pragma once
// The rich tooltips of a chart view (the comment of a box) as the view drives them; the panel
// library implements the tooltip window and sets the maker the views make their manager with.
#include "platform/Types.h"
#include "platform/ui/Messages.h"

class CBoxHitTestInfo;
class CWnd;
class CZTBox;
class CZTChart;
class CPoint;
class CRect;

enum ETooltipType : int { ettProfileTooltip = 1, ettCommentTooltip = 2 };

class CTooltipManager {
public:
  using Maker = CTooltipManager* (*)();
  // Without a maker views show no rich tooltips.
  static void SetMaker(Maker maker);
  static CTooltipManager* Make();
  static bool HasMaker();

  virtual ~CTooltipManager() = default;
  virtual void SetZTChart(CZTChart* chart) = 0;
  virtual CZTChart* GetZTChart() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  // Prepares a tooltip of the kind for the view's box over the screen rectangle; false when it
  // cannot show one.
  virtual bool Init(ETooltipType type, CWnd* view, CZTBox* box, const CRect& rect) = 0;
  // Prepares a tooltip for the element the view's hit test found, with the profile its hot spot names.
  virtual bool Init(ETooltipType type, CWnd* view, const CBoxHitTestInfo* hit) = 0;
  // Where the tooltip's top-left corner goes, in screen pixels.
  virtual void SetTopLeftPoint(const CPoint& point) = 0;
  virtual void HideTooltip() = 0;
  virtual void ClearTooltip() = 0;
  // Whether the tooltip window was made.
  virtual bool HasWindow() const = 0;
  // Sees each message of the view before the view does.
  virtual void OnWndMsg(const MSG& message) { (void)message; }
  // Whether the view has placed a profile tooltip.
  bool IsShowing() const { return m_bShowing; }
  void SetShowing(bool showing) { m_bShowing = showing; }

private:
  bool m_bShowing = false;
};
