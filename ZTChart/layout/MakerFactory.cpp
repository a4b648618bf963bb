#include "layout/MakerFactory.h"

#include <memory>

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
#include "layout/MakerArena.h"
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
CLayoutMaker* ColumnAssistant(CMakerArena* arena, IContour* box, int style) {
  if (style == ebsAssistantLineRight)
    return CMakerArena::Make<COneColumnRightAssistMaker>(arena, box);
  if (style == ebsAssistantLineLeft)
    return CMakerArena::Make<COneColumnLeftAssistMaker>(arena, box);
  return CMakerArena::Make<CTwoColumnAssistMaker>(arena, box);
}

// The line assistants go by the style of the branch their owner stands in.
CLayoutMaker* LineAssistant(CMakerArena* arena, IContour* box, int style, CLayoutMaker* parent) {
  if (parent && parent->m_nStyle == ebsSuperiorBoxList)
    return ColumnAssistant(arena, box, style);
  CLayoutMaker* owner = parent ? (parent->Parent() ? parent : parent->Host()) : nullptr;
  if (owner && owner->Parent()) {
    switch (BranchFamily(owner->Parent()->m_nStyle)) {
      case ebsTwoColumn:
      case ebsFourColumn:
      case ebsAdvanced:
        if (owner->m_nIndex % 2 != 0)
          return CMakerArena::Make<CLineRightAssistMaker>(arena, box);
        return CMakerArena::Make<CLineLeftAssistMaker>(arena, box);
      case ebsOneColumn:
      case ebsOneColumnCenter:
      case ebsList:
      case ebsOneColumnEdge: return CMakerArena::Make<CLineRightAssistMaker>(arena, box);
      case ebsOneColumnLeft:
      case ebsOneColumnLeftCenter:
      case ebsLeftList:
      case ebsAssistants:
      case ebsOneColumnEdgeLeft: return CMakerArena::Make<CLineLeftAssistMaker>(arena, box);
      case ebsCoManager: return ColumnAssistant(arena, box, style);
      default: break;
    }
  }
  if (style == ebsAssistantLineRight)
    return CMakerArena::Make<CLineRightAssistMaker>(arena, box);
  if (style == ebsAssistantLineLeft)
    return CMakerArena::Make<CLineLeftAssistMaker>(arena, box);
  return CMakerArena::Make<CLineCenterAssistMaker>(arena, box);
}

CLayoutMaker* AssistantMaker(CMakerArena* arena, IContour* box, int style, CLayoutMaker* parent) {
  switch (style) {
    case ebsAssistantColumnLeft: return CMakerArena::Make<COneColumnLeftAssistMaker>(arena, box);
    case ebsAssistantColumnRight: return CMakerArena::Make<COneColumnRightAssistMaker>(arena, box);
    case ebsAssistantTwoColumn: return CMakerArena::Make<CTwoColumnAssistMaker>(arena, box);
    case ebsAssistantBoxList: return CMakerArena::Make<CBoxListAssistMaker>(arena, box);
    case ebsAssistantSuperiorBoxList:
      if (parent &&
          (parent->m_pContour->IsGroup() || (parent->Parent() && parent->Parent()->m_nStyle == ebsCoManager)))
        return CMakerArena::Make<CBoxListAssistMaker>(arena, box);
      return CMakerArena::Make<CBoxListSuperiorAssistMaker>(arena, box);
    case ebsAssistantLineRight:
    case ebsAssistantLineLeft:
    case ebsAssistantLineCenter: return LineAssistant(arena, box, style, parent);
    default: return CMakerArena::Make<COneColumnRightAssistMaker>(arena, box);
  }
}

CLayoutMaker* BranchMaker(CMakerArena* arena, IContour* box, int style, CLayoutMaker* parent) {
  if (style == ebsSuperiorBoxList && (box->IsGroup() || (parent && parent->m_nStyle == ebsCoManager)))
    style = ebsBoxList;
  if (style == ebsDefault)
    style = ebsTree;
  const int family = BranchFamily(style);
  if (family <= ebsTreeStaggerLeft)
    return CMakerArena::Make<CVTreeMaker>(arena, box, family);
  switch (family) {
    case ebsTwoColumn:
    case ebsFourColumn: return CMakerArena::Make<CMultiColumnLineMaker>(arena, box, style);
    case ebsTwoColumnTree:
    case ebsFourColumnTree: return CMakerArena::Make<CMultiColumnTreeMaker>(arena, box, style);
    case ebsOneColumn: return CMakerArena::Make<COneColumnRightMaker>(arena, box);
    case ebsOneColumnLeft: return CMakerArena::Make<COneColumnLeftMaker>(arena, box);
    case ebsOneColumnCenter: return CMakerArena::Make<COneColumnRightCenterMaker>(arena, box);
    case ebsOneColumnLeftCenter: return CMakerArena::Make<COneColumnLeftCenterMaker>(arena, box);
    case ebsList: return CMakerArena::Make<COneColumnRightListMaker>(arena, box);
    case ebsLeftList: return CMakerArena::Make<COneColumnLeftListMaker>(arena, box);
    case ebsBoxList: return CMakerArena::Make<CBoxListCenterMaker>(arena, box);
    case ebsBoxListRight: return CMakerArena::Make<CBoxListRightMaker>(arena, box);
    case ebsBoxListLeft: return CMakerArena::Make<CBoxListLeftMaker>(arena, box);
    case ebsSuperiorBoxList: return CMakerArena::Make<CBoxListSuperiorMaker>(arena, box);
    case ebsCoManager: return CMakerArena::Make<CVTreeCoManMaker>(arena, box);
    case ebsAdvanced:
      switch (AdvancedLayout(style)) {
        case ealColumnLines: return CMakerArena::Make<CMultiColumnLineMaker>(arena, box, style);
        case ealColumnTree: return CMakerArena::Make<CMultiColumnTreeMaker>(arena, box, style);
        case ealBandLines: return CMakerArena::Make<CBandingLineMaker>(arena, box, style);
        case ealBandTree: return CMakerArena::Make<CBandingTreeMaker>(arena, box, style);
        default: break;
      }
      break;
    case ebsOneColumnEdge: return CMakerArena::Make<COneColumnRightestMaker>(arena, box);
    case ebsOneColumnEdgeLeft: return CMakerArena::Make<COneColumnLeftestMaker>(arena, box);
    default: break;
  }
  return CMakerArena::Make<CVTreeMaker>(arena, box, ebsTree);
}

// The number of the box's regular subordinates. The box answers every child with an assistant
// style as an assistant group, but only a grouping node is one: a drawn child with such a style
// gets a regular maker (see DrawnBoxStyle) and is a regular subordinate. Such children are looked
// for only where the box counts no other.
int RegularSubordinates(IContour* box, const IContour::CMakerInput& input) {
  int regular = input.regular;
  if (regular > 0 || input.collapsed)
    return regular;
  const int n = box->ContourCount();
  for (int i = 0; i < n; ++i) {
    IContour* child = box->ContourAt(i);
    int style = 0;
    child->EmployeeStyle(style);
    if (BranchFamily(style) == ebsAssistants && !child->IsGroup())
      ++regular;
  }
  return regular;
}

}  // namespace

bool MayMakeAssistant(IContour* box) {
  int style = 0;
  box->EmployeeStyle(style);
  return BranchFamily(style) == ebsAssistants && box->IsGroup();
}

CLayoutMaker* CreateMaker(IContour* box, CLayoutMaker* parent, CLayoutMaker* host) {
  // A maker made outside a layout's arena holds the arena of the makers below it, and the
  // layout's context in it.
  const CLayoutMaker* origin = parent ? parent : host;
  CLayoutContext* context = origin ? origin->m_pContext : nullptr;
  CMakerArena* arena = origin ? context->m_pArena : nullptr;
  std::unique_ptr<CMakerArena> own;
  if (!origin) {
    own = std::make_unique<CMakerArena>();
    context = CMakerArena::Make<CLayoutContext>(own.get());
    context->m_pArena = own.get();
  }
  IContour::CMakerInput input;
  box->MakerInput(input);
  int style = input.style;
  // An assistant group needs an owner to stand by; without one it lays out like a drawn box.
  if (BranchFamily(style) == ebsAssistants && (!input.group || !parent))
    style = DrawnBoxStyle(style);
  const int regular = RegularSubordinates(box, input);
  CLayoutMaker* m = nullptr;
  const bool freeForm = !host && input.freeForm;
  if (freeForm)
    m = CMakerArena::Make<CFreeFormMaker>(arena, box, input.freeFormFlags, context);
  else if (input.downDrill)
    m = CMakerArena::Make<CDrillMaker>(arena, box, true);
  else if (regular <= 0 || input.collapsed)
    m = CMakerArena::Make<CEmptyMaker>(arena, box);
  else if (BranchFamily(style) == ebsAssistants)
    m = AssistantMaker(arena, box, style, parent);
  else
    m = BranchMaker(arena, box, style, parent);
  m->m_pContext = context;
  m->m_nKind = input.group ? 2 : (input.hidden ? 1 : 0);
  own.release();  // the maker's destructor deletes it
  m->m_nIndex = 0;
  m->m_pOwner = parent ? parent : host;
  m->m_bHosted = !parent && host;
  if (freeForm)
    m->NeedFinish();
  return m;
}

}  // namespace nsLayout
