#pragma once
// The feedback of a drag of chart contents: over a chart view, that view's current tool shows
// where dragged boxes would land; elsewhere, and for dragged free objects, the desktop's cursor
// of the effect stands.
#include "platform/ui/DragDrop.h"

class CZentaraView;

class CChartOleDropSource : public COleDropSource {
public:
  explicit CChartOleDropSource(bool feedbackFromView) : m_bFeedbackFromView(feedbackFromView) {}
  void GiveFeedback(DROPEFFECT effect) override;
  void DragMoved(DROPEFFECT effect) override { GiveFeedback(effect); }

  // The chart view whose window is under the mouse; null over anything else.
  static CZentaraView* ChartViewUnderCursor();

private:
  bool m_bFeedbackFromView;
};
