#include "layout/MakerFactory.h"

#include "ZTChart/layout/IContour.h"
#include "layout/DrillMaker.h"
#include "layout/EmptyMaker.h"
#include "layout/FreeFormMaker.h"
#include "layout/VTreeCoManMaker.h"
#include "layout/VTreeMaker.h"

namespace nsLayout {

namespace {

// A drawn box with an assistant style lays its own subordinates out in a related regular style.
int DrawnBoxStyle(int style) {
  switch (style) {
    case 53: return 10;
    case 85: return 6;
    case 117: return 16;
    case 149: return 1;
    case 181: return 2;
    case 213: return 0;
    case 245: return 19;
    default: return 11;
  }
}

CLayoutMaker* AssistantMaker(IContour* box, int style, CLayoutMaker* parent) {
  (void)parent;
  return new CVTreeMaker(box, style & 0x1f);
}

CLayoutMaker* BranchMaker(IContour* box, int style, CLayoutMaker* parent) {
  if (style == 19 && (box->IsGroup() || (parent && parent->m_nStyle == 20)))
    style = 16;
  if (style == 256)
    style = 0;
  const int family = style & 0x1f;
  if (family <= 5)
    return new CVTreeMaker(box, family);
  if (family == 20)
    return new CVTreeCoManMaker(box);
  return new CVTreeMaker(box, 0);
}

}  // namespace

CLayoutMaker* CreateMaker(IContour* box, CLayoutMaker* parent, CLayoutMaker* host) {
  const int level = parent ? parent->m_nLevel + (box->IsGroup() ? 0 : 1) : 0;
  int style = 0;
  box->EmployeeStyle(style);
  if (!box->IsGroup() && (style & 0x1f) == 21)
    style = DrawnBoxStyle(style);
  int regular = 0, assistants = 0;
  box->EmployeeCount(regular, assistants);
  int flags = 0;
  CLayoutMaker* m = nullptr;
  if (!host && box->IsFreeForm(flags))
    m = new CFreeFormMaker(box, flags);
  else if (box->IsDownDrill())
    m = new CDrillMaker(box, true);
  else if (box->IsCollapsed() || regular <= 0)
    m = new CEmptyMaker(box, assistants);
  else if ((style & 0x1f) == 21)
    m = AssistantMaker(box, style, parent);
  else
    m = BranchMaker(box, style, parent);
  m->m_nIndex = 0;
  m->m_pParent = parent;
  m->m_pHost = host;
  m->m_nLevel = level;
  return m;
}

}  // namespace nsLayout
