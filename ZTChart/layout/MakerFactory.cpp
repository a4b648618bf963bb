#include "layout/MakerFactory.h"

#include "ZTChart/layout/IContour.h"
#include "layout/BandingLineMaker.h"
#include "layout/BandingTreeMaker.h"
#include "layout/BoxListAssistMaker.h"
#include "layout/BoxListCenterMaker.h"
#include "layout/BoxListLeftMaker.h"
#include "layout/BoxListRightMaker.h"
#include "layout/BoxListSuperiorAssistMaker.h"
#include "layout/BoxListSuperiorMaker.h"
#include "layout/DrillMaker.h"
#include "layout/EmptyMaker.h"
#include "layout/FreeFormMaker.h"
#include "layout/LineCenterAssistMaker.h"
#include "layout/LineLeftAssistMaker.h"
#include "layout/LineRightAssistMaker.h"
#include "layout/MultiColumnLineMaker.h"
#include "layout/MultiColumnTreeMaker.h"
#include "layout/OneColumnLeftAssistMaker.h"
#include "layout/OneColumnLeftCenterMaker.h"
#include "layout/OneColumnLeftListMaker.h"
#include "layout/OneColumnLeftMaker.h"
#include "layout/OneColumnLeftestMaker.h"
#include "layout/OneColumnRightAssistMaker.h"
#include "layout/OneColumnRightCenterMaker.h"
#include "layout/OneColumnRightListMaker.h"
#include "layout/OneColumnRightMaker.h"
#include "layout/OneColumnRightestMaker.h"
#include "layout/TwoColumnAssistMaker.h"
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

// The column assistants that stand below their owner: 149 right, 181 left, 213 in two columns.
CLayoutMaker* ColumnAssistant(IContour* box, int style) {
  if (style == 149)
    return new COneColumnRightAssistMaker(box);
  if (style == 181)
    return new COneColumnLeftAssistMaker(box);
  return new CTwoColumnAssistMaker(box);
}

// The line assistants 149, 181 and 213 go by the style of the branch their owner stands in.
CLayoutMaker* LineAssistant(IContour* box, int style, CLayoutMaker* parent) {
  if (parent && parent->m_nStyle == 19)
    return ColumnAssistant(box, style);
  CLayoutMaker* owner = parent ? (parent->m_pParent ? parent : parent->m_pHost) : nullptr;
  if (owner && owner->m_pParent) {
    switch (owner->m_pParent->m_nStyle & 0x1f) {
      case 6:
      case 8:
      case 22:
        if (owner->m_nIndex % 2 != 0)
          return new CLineRightAssistMaker(box);
        return new CLineLeftAssistMaker(box);
      case 10:
      case 12:
      case 14:
      case 23: return new CLineRightAssistMaker(box);
      case 11:
      case 13:
      case 15:
      case 21:
      case 24: return new CLineLeftAssistMaker(box);
      case 20: return ColumnAssistant(box, style);
      default: break;
    }
  }
  if (style == 149)
    return new CLineRightAssistMaker(box);
  if (style == 181)
    return new CLineLeftAssistMaker(box);
  return new CLineCenterAssistMaker(box);
}

CLayoutMaker* AssistantMaker(IContour* box, int style, CLayoutMaker* parent) {
  switch (style) {
    case 21: return new COneColumnLeftAssistMaker(box);
    case 53: return new COneColumnRightAssistMaker(box);
    case 85: return new CTwoColumnAssistMaker(box);
    case 117: return new CBoxListAssistMaker(box);
    case 245:
      if (parent && (parent->m_pContour->IsGroup() || (parent->m_pParent && parent->m_pParent->m_nStyle == 20)))
        return new CBoxListAssistMaker(box);
      return new CBoxListSuperiorAssistMaker(box);
    case 149:
    case 181:
    case 213: return LineAssistant(box, style, parent);
    default: return new COneColumnRightAssistMaker(box);
  }
}

CLayoutMaker* BranchMaker(IContour* box, int style, CLayoutMaker* parent) {
  if (style == 19 && (box->IsGroup() || (parent && parent->m_nStyle == 20)))
    style = 16;
  if (style == 256)
    style = 0;
  const int family = style & 0x1f;
  if (family <= 5)
    return new CVTreeMaker(box, family);
  switch (family) {
    case 6:
    case 8: return new CMultiColumnLineMaker(box, style);
    case 7:
    case 9: return new CMultiColumnTreeMaker(box, style);
    case 10: return new COneColumnRightMaker(box);
    case 11: return new COneColumnLeftMaker(box);
    case 12: return new COneColumnRightCenterMaker(box);
    case 13: return new COneColumnLeftCenterMaker(box);
    case 14: return new COneColumnRightListMaker(box);
    case 15: return new COneColumnLeftListMaker(box);
    case 16: return new CBoxListCenterMaker(box);
    case 17: return new CBoxListRightMaker(box);
    case 18: return new CBoxListLeftMaker(box);
    case 19: return new CBoxListSuperiorMaker(box);
    case 20: return new CVTreeCoManMaker(box);
    case 22: {
      const int sub = (style >> 8) & 0xff;
      if (sub == 0)
        return new CMultiColumnLineMaker(box, style);
      if (sub == 1)
        return new CMultiColumnTreeMaker(box, style);
      if (sub == 2)
        return new CBandingLineMaker(box, style);
      if (sub == 3)
        return new CBandingTreeMaker(box, style);
      break;
    }
    case 23: return new COneColumnRightestMaker(box);
    case 24: return new COneColumnLeftestMaker(box);
    default: break;
  }
  return new CVTreeMaker(box, 0);
}

// The box's subordinates by kind. The box answers every child with an assistant style as an
// assistant group, but only a grouping node is one: a drawn child with such a style gets a
// regular maker (see DrawnBoxStyle) and must be laid out as a regular subordinate.
void CountSubordinates(IContour* box, int& regular, int& assistants) {
  box->EmployeeCount(regular, assistants);
  if (box->IsCollapsed())
    return;
  const int n = box->ContourCount();
  for (int i = 0; i < n; ++i) {
    IContour* child = box->ContourAt(i);
    int style = 0;
    child->EmployeeStyle(style);
    if ((style & 0x1f) == 21 && !child->IsGroup())
      ++regular;
  }
}

}  // namespace

CLayoutMaker* CreateMaker(IContour* box, CLayoutMaker* parent, CLayoutMaker* host) {
  const int level = parent ? parent->m_nLevel + (box->IsGroup() ? 0 : 1) : 0;
  int style = 0;
  box->EmployeeStyle(style);
  // An assistant group needs an owner to stand by; without one it lays out like a drawn box.
  if ((style & 0x1f) == 21 && (!box->IsGroup() || !parent))
    style = DrawnBoxStyle(style);
  int regular = 0, assistants = 0;
  CountSubordinates(box, regular, assistants);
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
