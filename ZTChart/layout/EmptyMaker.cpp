#include "layout/EmptyMaker.h"

#include "ZTChart/layout/IContour.h"

namespace nsLayout {

bool CEmptyMaker::IsEmpty() {
  int regular = 0, assistants = 0;
  m_pContour->EmployeeCount(regular, assistants);
  return assistants == 0;
}

}  // namespace nsLayout
