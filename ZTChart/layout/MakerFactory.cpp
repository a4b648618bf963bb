#include "layout/MakerFactory.h"

#include "ZTChart/layout/BranchStyle.h"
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
    case ebsAssistantColumnRight: return ebsOneColumn;
    case ebsAssistantTwoColumn: return ebsTwoColumn;
    case ebsAssistantBoxList: return ebsBoxList;
    case ebsAssistantLineRight: return ebsTreeRight;
    case ebsAssistantLineLeft: return ebsTreeLeft;
    case ebsAssistantLineCenter: return ebsTree;
    case ebsAssistantSuperiorBoxList: return ebsSuperiorBoxList;
    default: return ebsOneColumnLeft;
  }
}

// A line assistant group that stands below its owner instead: in a column right or left of the
// line, or for the centre style in two columns.
CLayoutMaker* ColumnAssistant(IContour* box, int style) {
  if (style == ebsAssistantLineRight)
    return new COneColumnRightAssistMaker(box);
  if (style == ebsAssistantLineLeft)
    return new COneColumnLeftAssistMaker(box);
  return new CTwoColumnAssistMaker(box);
}

// The line assistants go by the style of the branch their owner stands in.
CLayoutMaker* LineAssistant(IContour* box, int style, CLayoutMaker* parent) {
  if (parent && parent->m_nStyle == ebsSuperiorBoxList)
    return ColumnAssistant(box, style);
  CLayoutMaker* owner = parent ? (parent->m_pParent ? parent : parent->m_pHost) : nullptr;
  if (owner && owner->m_pParent) {
    switch (BranchFamily(owner->m_pParent->m_nStyle)) {
      case ebsTwoColumn:
      case ebsFourColumn:
      case ebsAdvanced:
        if (owner->m_nIndex % 2 != 0)
          return new CLineRightAssistMaker(box);
        return new CLineLeftAssistMaker(box);
      case ebsOneColumn:
      case ebsOneColumnCenter:
      case ebsList:
      case ebsOneColumnEdge: return new CLineRightAssistMaker(box);
      case ebsOneColumnLeft:
      case ebsOneColumnLeftCenter:
      case ebsLeftList:
      case ebsAssistants:
      case ebsOneColumnEdgeLeft: return new CLineLeftAssistMaker(box);
      case ebsCoManager: return ColumnAssistant(box, style);
      default: break;
    }
  }
  if (style == ebsAssistantLineRight)
    return new CLineRightAssistMaker(box);
  if (style == ebsAssistantLineLeft)
    return new CLineLeftAssistMaker(box);
  return new CLineCenterAssistMaker(box);
}

CLayoutMaker* AssistantMaker(IContour* box, int style, CLayoutMaker* parent) {
  switch (style) {
    case ebsAssistantColumnLeft: return new COneColumnLeftAssistMaker(box);
    case ebsAssistantColumnRight: return new COneColumnRightAssistMaker(box);
    case ebsAssistantTwoColumn: return new CTwoColumnAssistMaker(box);
    case ebsAssistantBoxList: return new CBoxListAssistMaker(box);
    case ebsAssistantSuperiorBoxList:
      if (parent &&
          (parent->m_pContour->IsGroup() || (parent->m_pParent && parent->m_pParent->m_nStyle == ebsCoManager)))
        return new CBoxListAssistMaker(box);
      return new CBoxListSuperiorAssistMaker(box);
    case ebsAssistantLineRight:
    case ebsAssistantLineLeft:
    case ebsAssistantLineCenter: return LineAssistant(box, style, parent);
    default: return new COneColumnRightAssistMaker(box);
  }
}

CLayoutMaker* BranchMaker(IContour* box, int style, CLayoutMaker* parent) {
  if (style == ebsSuperiorBoxList && (box->IsGroup() || (parent && parent->m_nStyle == ebsCoManager)))
    style = ebsBoxList;
  if (style == ebsDefault)
    style = ebsTree;
  const int family = BranchFamily(style);
  if (family <= ebsTreeStaggerLeft)
    return new CVTreeMaker(box, family);
  switch (family) {
    case ebsTwoColumn:
    case ebsFourColumn: return new CMultiColumnLineMaker(box, style);
    case ebsTwoColumnTree:
    case ebsFourColumnTree: return new CMultiColumnTreeMaker(box, style);
    case ebsOneColumn: return new COneColumnRightMaker(box);
    case ebsOneColumnLeft: return new COneColumnLeftMaker(box);
    case ebsOneColumnCenter: return new COneColumnRightCenterMaker(box);
    case ebsOneColumnLeftCenter: return new COneColumnLeftCenterMaker(box);
    case ebsList: return new COneColumnRightListMaker(box);
    case ebsLeftList: return new COneColumnLeftListMaker(box);
    case ebsBoxList: return new CBoxListCenterMaker(box);
    case ebsBoxListRight: return new CBoxListRightMaker(box);
    case ebsBoxListLeft: return new CBoxListLeftMaker(box);
    case ebsSuperiorBoxList: return new CBoxListSuperiorMaker(box);
    case ebsCoManager: return new CVTreeCoManMaker(box);
    case ebsAdvanced:
      switch (AdvancedLayout(style)) {
        case ealColumnLines: return new CMultiColumnLineMaker(box, style);
        case ealColumnTree: return new CMultiColumnTreeMaker(box, style);
        case ealBandLines: return new CBandingLineMaker(box, style);
        case ealBandTree: return new CBandingTreeMaker(box, style);
        default: break;
      }
      break;
    case ebsOneColumnEdge: return new COneColumnRightestMaker(box);
    case ebsOneColumnEdgeLeft: return new COneColumnLeftestMaker(box);
    default: break;
  }
  return new CVTreeMaker(box, ebsTree);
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
    if (BranchFamily(style) == ebsAssistants && !child->IsGroup())
      ++regular;
  }
}

}  // namespace

CLayoutMaker* CreateMaker(IContour* box, CLayoutMaker* parent, CLayoutMaker* host) {
  const int level = parent ? parent->m_nLevel + (box->IsGroup() ? 0 : 1) : 0;
  int style = 0;
  box->EmployeeStyle(style);
  // An assistant group needs an owner to stand by; without one it lays out like a drawn box.
  if (BranchFamily(style) == ebsAssistants && (!box->IsGroup() || !parent))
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
  else if (BranchFamily(style) == ebsAssistants)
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
