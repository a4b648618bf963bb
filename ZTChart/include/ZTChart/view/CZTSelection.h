#pragma once
// The elements selected in one chart view. What the element model asks of it so far is what
// kind of thing the selection addresses; the list of elements comes with the chart view.
#include "ZTChart/ZTChartApi.h"

// 0 elements; 3 fields inside boxes; 4 the inner boxes of multi-record boxes.
enum ESelectionType : int { eslElements = 0, eslFields = 3, eslInnerBoxes = 4 };

class ZTCHART_API CZTSelection {
public:
  virtual ~CZTSelection() = default;
  virtual ESelectionType GetSelectionType() const { return m_type; }
  virtual void SetSelectionType(ESelectionType type) { m_type = type; }

private:
  ESelectionType m_type = eslElements;
};
