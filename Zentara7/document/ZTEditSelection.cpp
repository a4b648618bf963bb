#include "document/ZTEditSelection.h"

#include "ZTChart/elements/chart/CZTElement.h"

void CZTEditSelection::Render(Gdiplus::Graphics* g, CViewInfo* vi, CZTChart* chart) {
  if (m_show) CZTSelection::Render(g, vi, chart);
}

int CZTEditSelection::GetElementTypes() const {
  int types = 0;
  for (CZTElement* element : GetSelectionList())
    if (element) types |= element->GetType();
  return types;
}
