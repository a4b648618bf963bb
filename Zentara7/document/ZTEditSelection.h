#pragma once
// The selection of the main program's chart views, and a temporary target list for editing
// commands: the chart view's selection with a switch for its marks.
#include "ZTChart/elements/chart/CZTSelection.h"

class CZTEditSelection : public CZTSelection {
public:
  void ShowSelection(bool show) { m_show = show; }
  bool IsShowSelection() const { return m_show; }
  // Without marks shown nothing is drawn; the engine still walks the elements.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi, CZTChart* chart);
  // The union of the selected elements' types; 0 for an empty selection.
  int GetElementTypes() const;

private:
  bool m_show = true;
};
