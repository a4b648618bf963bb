#pragma once
// The feedback of a drag of chart contents started in a chart view: the view's current tool
// shows where dragged boxes would land; elsewhere the desktop's cursor of the effect stands.
#include "platform/ui/DragDrop.h"

class CZentaraView;

class CChartOleDropSource : public COleDropSource {
public:
  explicit CChartOleDropSource(CZentaraView* view) : m_view(view) {}
  void GiveFeedback(DROPEFFECT effect) override;
  void DragMoved(DROPEFFECT effect) override { GiveFeedback(effect); }

private:
  CZentaraView* m_view;
};
