#include "controllers/ChartOleDropSource.h"

#include "controllers/ZTController.h"
#include "view/ZentaraView.h"

void CChartOleDropSource::GiveFeedback(DROPEFFECT effect) {
  CZTController* controller = m_view ? m_view->GetViewport().GetController() : nullptr;
  if (controller) controller->DragOverBox(effect);
}
