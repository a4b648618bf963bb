#include "layout/LayoutMaker.h"

#include <algorithm>

#include "ZTChart/layout/DoLayout.h"
#include "layout/FreeFormMaker.h"
#include "layout/LayoutPasses.h"
#include "layout/LayoutUnits.h"
#include "layout/MakerFactory.h"

namespace nsLayout {

CLayoutMaker::~CLayoutMaker() {
  // The maker made outside the arena holds it, and with it the layout's context.
  if (!Owner() && m_pContext)
    delete Arena();
}

namespace {

// A rectangle {left, top, right, bottom} in chart units, in the maker frame of the orientation;
// inline in the measuring of every box.
[[gnu::always_inline]] inline LRect MapRect(int o, const double (&e)[4]) {
  LRect m;
  if ((o == 0 || o == 1) && FrameUnits(e, o == 1, m))
    return m;
  auto u = [](double v) { return ToLayoutUnits(v); };
  const double l = e[0], t = e[1], r = e[2], b = e[3];
  switch (o) {
    case 1:
      m.left = u(t);
      m.right = m.left + u(b - t);
      m.top = u(l);
      m.bottom = m.top + u(r - l);
      break;
    case 2:
      m.left = u(t);
      m.right = m.left + u(b - t);
      m.top = -u(r);
      m.bottom = m.top + u(r - l);
      break;
    case 3:
      m.left = u(l);
      m.right = m.left + u(r - l);
      m.bottom = -u(t);
      m.top = m.bottom + u(t - b);
      break;
    default:
      m.left = u(l);
      m.right = m.left + u(r - l);
      m.top = u(t);
      m.bottom = m.top + u(b - t);
      break;
  }
  return m;
}

}  // namespace

// ---- passes ---------------------------------------------------------------------------------

bool CLayoutMaker::Build(CLayoutContext* context) {
  m_pContext->TakeSettings(*context);
  bool result = false;
  WalkPass<BuildList>(
      this, 0,
      [](const CBuildItem& item, CLayoutMaker&, int) {
        return std::pair{item.maker ? item.maker : item.parent->MakeChild(item.box, item.slot), 0};
      },
      [](CLayoutMaker& m, BuildList& made, int) { m.BuildSelf(made); },
      [](CLayoutMaker& m, int stage) { return m.BuildStage(stage); },
      [&](CLayoutMaker& m, int) {
        bool r = false;
        m.FinishBuild(r);
        if (&m == this)
          result = r;
      });
  return result;
}

// Flat, so that measuring the box and making its children's places take no calls of their own.
[[gnu::flatten]] void CLayoutMaker::BuildSelf(BuildList& made) {
  // The set-up pass tells the boxes their style, border, fill and field sides, nothing more.
  if (!m_pContext->m_bSetupOnly)
    MeasureBox();
  if (IsEmpty())
    return;
  MakeChildren(m_pContour, made);
  for (CJoinedList* j = JoinedLists(); j; j = j->next)
    MakeChildren(j->box, made);
}

void CLayoutMaker::MeasureBox() {
  const int o = m_pContext->m_nOrientation;
  double w = 0.0, h = 0.0;
  m_pContour->AdjustedSize(w, h);
  w = SizeToLayoutUnits(w) / 144.0;
  h = SizeToLayoutUnits(h) / 144.0;
  m_pContour->Extents(-w / 2.0, 0.0, w / 2.0, h);
  double e[4] = {};
  m_pContour->Extents(e[0], e[1], e[2], e[3], false);
  m_rcBox = MapRect(o, e);
  m_pContour->Border(e[0], e[1], e[2], e[3]);
  m_rcBorder = MapRect(o, e);
  m_ptIn = {Half(m_rcBox.left + m_rcBox.right), Half(m_rcBox.top + m_rcBox.bottom)};
  m_ptOut = {m_ptIn.x, m_rcBox.bottom};
}

void CLayoutMaker::MakeChildren(IContour* list, BuildList& made) {
  const int n = list->ContourCount();
  m_aChildren.Reserve(static_cast<size_t>(n), Arena());
  for (int i = 0; i < n; ++i) {
    IContour* box = list->ContourAt(i);
    if (!MayMakeAssistant(box)) {
      made.push_back({nullptr, this, box, ReserveChild(box)});
      continue;
    }
    CLayoutMaker* child = CreateMaker(box, this, nullptr);
    if (child->IsAssistant()) {
      if (m_pAssistMaker) {
        // A box has one assistant list: a later group's assistants follow the first group's. The
        // group's own maker is left unused; it goes with the arena.
        m_pAssistMaker->AsAssistantGroup()->JoinList(box, Arena());
        continue;
      }
      m_pAssistMaker = child;
      child->m_nIndex = -1;
    } else {
      child->m_nIndex = ReserveChild(box);
      m_aChildren[static_cast<size_t>(child->m_nIndex)] = child;
    }
    made.push_back({child, this, box, child->m_nIndex});
  }
}

CLayoutMaker* CLayoutMaker::MakeChild(IContour* box, int slot) {
  CLayoutMaker* child = CreateMaker(box, this, nullptr);
  child->m_nIndex = slot;
  m_aChildren[static_cast<size_t>(slot)] = child;
  return child;
}

void CLayoutMaker::FinishBuild(bool& result) {
  Init();
  if (m_pContext->m_bSetupOnly) {
    result = SetupBox();
    for (CJoinedList* j = JoinedLists(); j; j = j->next)
      TellSetup(j->box);
    ReleaseOutline();
  } else {
    m_pContour->LayoutStyle(m_nStyle);
    for (CJoinedList* j = JoinedLists(); j; j = j->next)
      j->box->LayoutStyle(m_nStyle);
    result = true;
  }
}

// Flat, as is Connect, so that the walk and the steps it takes for every maker make no calls of
// their own.
[[gnu::flatten]] void CLayoutMaker::Arrange() {
  RunPass(
      this, 0,
      [](CLayoutMaker& m, SubList& subs, int) {
        m.PushDown();
        m.PrepareBox();
        if (m.m_pAssistMaker)
          subs.push_back(m.m_pAssistMaker);
        for (CLayoutMaker* c : m.m_aChildren)
          subs.push_back(c);
      },
      [](CLayoutMaker& m, int stage) { return m.ArrangeStage(stage); }, [](CLayoutMaker&, int) {});
}

CLayoutMaker* CLayoutMaker::ArrangeStage(int) {
  PushDown();
  ArrangeChildren();
  if (m_pAssistMaker)
    m_pAssistMaker->ArrangeAsAssistant();
  return nullptr;
}

[[gnu::flatten]] void CLayoutMaker::Connect() {
  RunPass(
      this, 0,
      [](CLayoutMaker& m, SubList& subs, int) {
        m.PushDown();
        m.PrepareConnect();
        if (m.m_pAssistMaker)
          subs.push_back(m.m_pAssistMaker);
        for (CLayoutMaker* c : m.m_aChildren)
          subs.push_back(c);
      },
      [](CLayoutMaker& m, int stage) { return m.ConnectStage(stage); }, [](CLayoutMaker&, int) {});
}

CLayoutMaker* CLayoutMaker::ConnectStage(int) {
  PushDown();
  ConnectChildren();
  if (m_pAssistMaker)
    m_pAssistMaker->ConnectAsAssistant();
  return nullptr;
}

void CLayoutMaker::Finish() {
  if (!m_bFinishBelow)
    return;
  RunPass(
      this, 0, [](CLayoutMaker& m, SubList& subs, int) { m.FinishSubs(subs); },
      [](CLayoutMaker& m, int stage) { return m.FinishStage(stage); }, [](CLayoutMaker&, int) {});
}

void CLayoutMaker::FinishSubs(SubList& subs) {
  if (m_pAssistMaker && m_pAssistMaker->m_bFinishBelow)
    subs.push_back(m_pAssistMaker);
  for (CLayoutMaker* c : m_aChildren)
    if (c->m_bFinishBelow)
      subs.push_back(c);
}

void CLayoutMaker::SetSpacing(int CSpacing::*field, int value) {
  if (m_pSpace->*field == value)
    return;
  if (!m_bOwnSpacing) {
    m_pSpace = CMakerArena::Make<CSpacing>(Arena(), *m_pSpace);
    m_bOwnSpacing = true;
  }
  // Only this maker reads its own copy.
  const_cast<CSpacing*>(m_pSpace)->*field = value;
}

void CLayoutMaker::ReleaseOutline() {
  m_rectsOwn.ClearBounds();
  m_rectsSub.ClearBounds();
  // Only the maker made outside the arena has no owner.
  if (Owner() && !HoldsHeap())
    Arena()->Forget(dynamic_cast<void*>(this));
}

void CLayoutMaker::NeedFinish() {
  for (CLayoutMaker* m = this; m && !m->m_bFinishBelow; m = m->Owner())
    m->m_bFinishBelow = true;
}

void CLayoutMaker::Place(int orientation, int height) {
  WalkPass<SubList>(
      this, height,
      [](CLayoutMaker* sub, CLayoutMaker& owner, int h) { return std::pair{sub, owner.SubHeight(h)}; },
      [](CLayoutMaker& m, SubList& subs, int) {
        m.PushDown();
        m.PlaceSubs(subs);
      },
      [](CLayoutMaker&, int) -> CLayoutMaker* { return nullptr; },
      [orientation](CLayoutMaker& m, int h) {
        m.PlaceOwn(orientation, h);
        m.ReleaseOutline();
      });
}

void CLayoutMaker::PlaceSubs(SubList& subs) {
  if (m_pAssistMaker)
    subs.push_back(m_pAssistMaker);
  for (CLayoutMaker* c : m_aChildren)
    subs.push_back(c);
}

void CLayoutMaker::PlaceOwn(int o, int height) {
  const double hd = height / 144.0;
  DRect group{};
  const bool grouped = GroupBorder() != 0;
  if (grouped) {
    DRect g;
    GroupRect(g);
    const DPoint a = TransformPoint(o, {g.left, g.top}, hd);
    const DPoint b = TransformPoint(o, {g.right, g.bottom}, hd);
    group = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  m_rcBox = TransformRect(o, m_rcBox, height);
  if (o != 0) {
    m_rectsOwn.SetRect(TransformRect(o, m_rectsOwn.Rect(), height));
    if (!m_rectsSub.IsEmpty())
      m_rectsSub.SetRect(TransformRect(o, m_rectsSub.Rect(), height));
  }
  const DRect c = OutlineRect();
  auto place = [&](IContour* box) {
    if (grouped)
      box->GroupRect(group.left, group.top, group.right, group.bottom);
    box->Extents(m_rcBox.left / 144.0, m_rcBox.top / 144.0, m_rcBox.right / 144.0, m_rcBox.bottom / 144.0);
    box->ChildExtents(c.left, c.top, c.right, c.bottom);
  };
  place(m_pContour);
  for (CJoinedList* j = JoinedLists(); j; j = j->next)
    place(j->box);
  if (o == 0)
    return;
  const int n = m_pContour->SegmentCount();
  for (int i = 0; i < n; ++i) {
    ISegment* s = m_pContour->SegmentAt(i);
    if (!s)
      continue;
    DPoint a, b;
    s->Start(a.x, a.y);
    s->End(b.x, b.y);
    a = TransformPoint(o, a, hd);
    b = TransformPoint(o, b, hd);
    s->Segment(a.x, a.y, b.x, b.y);
  }
}

// ---- base operations ------------------------------------------------------------------------

bool CLayoutMaker::SetupBox() {
  TellSetup(m_pContour);
  return false;
}

void CLayoutMaker::TellSetup(IContour* box) {
  box->LayoutReset();
  box->LayoutStyle(m_nStyle);
  box->FieldsAreRight(FieldsAreRight());
  box->FieldsAreLeft(FieldsAreLeft());
  box->BoxBorder(BoxBorder());
  box->BoxFilled(BoxFilled());
  box->GroupBorder(GroupBorder());
}

void CLayoutMaker::PrepareBox() {
  double s[9] = {};
  m_pContour->EmployeeSpace(s);
  m_pSpace = m_pContext->SharedSpacing(s);
  m_bOwnSpacing = false;
  m_rectsOwn.SetRect(m_rcBox);
  m_rectsSub.Reset(true);
}

DRect CLayoutMaker::GroupRect(DRect& rect) {
  rect = {};
  return rect;
}

int CLayoutMaker::BoxBorder() {
  if (m_nListCount != 0 && !m_pContour->IsCollapsed())
    return 2;
  const CLayoutMaker* owner = Owner();
  if (!owner)
    return 0;
  return const_cast<CLayoutMaker*>(owner)->ChildBoxBorder() ? 1 : 0;
}

bool CLayoutMaker::BoxFilled() {
  CLayoutMaker* owner = Owner();
  return owner ? owner->ChildBoxFilled() : false;
}

void CLayoutMaker::AlignTop(int n) {
  Work work;
  AlignTopStep(n, work);
  while (!work.empty()) {
    auto [m, k] = work.back();
    work.pop_back();
    m->AlignTopStep(k, work);
  }
}

void CLayoutMaker::AlignTopStep(int n, Work& work) {
  PushDown();
  m_ptIn.y = m_rcBox.top + n;
  if (m_pAssistMaker)
    m_pAssistMaker->OwnerAlignTop(n, work);
}

void CLayoutMaker::AlignBottom(int n) {
  Work work;
  AlignBottomStep(n, work);
  while (!work.empty()) {
    auto [m, k] = work.back();
    work.pop_back();
    m->AlignBottomStep(k, work);
  }
}

void CLayoutMaker::AlignBottomStep(int n, Work& work) {
  PushDown();
  m_ptIn.y = m_rcBox.bottom - n;
  if (m_pAssistMaker)
    m_pAssistMaker->OwnerAlignBottom(n, work);
}

void CLayoutMaker::ExtendStem(int n) {
  Work work;
  ExtendStemStep(n, work);
  while (!work.empty()) {
    auto [m, k] = work.back();
    work.pop_back();
    m->ExtendStemStep(k, work);
  }
}

void CLayoutMaker::ExtendStemStep(int n, Work& work) {
  PushDown();
  const int dy = n - (m_rectsOwn.Rect().bottom - m_rcBox.top);
  if (dy > 0) {
    const int bottom = m_rectsOwn.Rect().bottom;
    int stemLeft = 0, stemRight = 0;
    if (m_pAssistMaker)
      m_pAssistMaker->OwnerStem(stemLeft, stemRight);
    LRect r{m_ptOut.x - std::max(stemLeft, 0), bottom, m_ptOut.x + std::max(stemRight, 0), bottom + dy};
    if (m_nListCount != 0) {
      r.left = m_rectsOwn.Rect().left;
      r.right = m_rectsOwn.Rect().right;
    }
    m_rectsOwn.AddRect(r);
    // Everything below moves with the stem. An assistant moves as its kind says, so with one the
    // children move at once; without, the move is owed to what is below, as a deep offset is.
    if (m_pAssistMaker) {
      for (CLayoutMaker* c : m_aChildren)
        c->Offset(0, dy, true);
    } else {
      m_nOwedY += dy;
    }
    m_rectsSub.Offset(0, dy);
    m_ptOut.y += dy;
  }
  if (m_pAssistMaker)
    m_pAssistMaker->OwnerStemExtended(n, dy, work);
}

void CLayoutMaker::OwnerStemExtended(int, int dy, Work&) {
  if (dy > 0)
    Offset(0, dy, true);
}

void CLayoutMaker::InsertRects(CLayoutRects& rects, bool consume) {
  if (rects.IsEmpty())
    return;
  PushDown();
  const int dy = rects.Rect().Height();
  for (auto it = m_aChildren.rbegin(); it != m_aChildren.rend(); ++it)
    (*it)->Offset(0, dy, true);
  m_rectsSub.Offset(0, dy);
  m_ptOut.y += dy;
  m_rectsSub.Merge(rects, consume);
}

void CLayoutMaker::ShiftOwn(int dx, int dy) {
  m_rcBox.Offset(dx, dy);
  m_rcBorder.Offset(dx, dy);
  m_ptIn.x += dx;
  m_ptIn.y += dy;
  m_ptOut.x += dx;
  m_ptOut.y += dy;
  m_rectsOwn.Offset(dx, dy);
  m_rectsSub.Offset(dx, dy);
}

void CLayoutMaker::Move(int dx, int dy, bool deep) {
  ShiftOwn(dx, dy);
  if (deep) {
    m_nOwedX += dx;
    m_nOwedY += dy;
  }
}

void CLayoutMaker::HandDownOwed() {
  const int dx = m_nOwedX, dy = m_nOwedY;
  m_nOwedX = m_nOwedY = 0;
  if (m_pAssistMaker)
    m_pAssistMaker->Offset(dx, dy, true);
  for (CLayoutMaker* c : m_aChildren)
    c->Offset(dx, dy, true);
  HandDownExtra(dx, dy);
}

void CLayoutMaker::SettlePath(CLayoutMaker* below) {
  std::vector<CLayoutMaker*> path;
  for (CLayoutMaker* m = below; m && m != this; m = m->Parent())
    path.push_back(m);
  PushDown();
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    (*it)->PushDown();
}

void CLayoutMaker::FirstAtLevels(int maxLevel, int level, std::vector<CLayoutMaker*>& list, bool reverse) {
  struct Frame {
    std::vector<LevelItem> items;
    size_t next;
    int level;
  };
  std::vector<Frame> stack;
  stack.push_back({{}, 0, level});
  LevelItems(reverse, stack.back().items);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.items.size()) {
      stack.pop_back();
      continue;
    }
    const LevelItem item = f.items[f.next++];
    int at = f.level;
    if (item.visit) {
      if (static_cast<int>(list.size()) == at)
        list.push_back(item.maker);
      if (at >= maxLevel)
        continue;
      ++at;
    }
    stack.push_back({{}, 0, at});
    item.maker->LevelItems(item.reverse, stack.back().items);
  }
}

void CLayoutMaker::LevelItems(bool reverse, std::vector<LevelItem>& items) {
  if (m_pAssistMaker)
    items.push_back({m_pAssistMaker, false, reverse});
  const int n = ChildCount();
  if (!reverse) {
    for (int i = 0; i < n; ++i)
      items.push_back({Child(i), true, false});
    return;
  }
  const int group = std::max(ColumnCount(), 1);
  for (int start = 0; start < n; start += group)
    for (int i = std::min(start + group, n) - 1; i >= start; --i)
      items.push_back({Child(i), true, true});
}

int CLayoutMaker::DemoteGap(CLayoutMaker* group, CLayoutMaker* owner, bool right) {
  CLayoutMaker* c = this;
  while (c->Parent() && c->Parent() != owner)
    c = c->Parent();
  int base = c->m_rectsOwn.Rect().bottom;
  const int k = std::min(ColumnCount(), ChildCount());
  if ((!IsAssistant() && (m_rectsSub.IsEmpty() || m_aChildren.empty())) || k <= 0)
    return (Parent() ? Parent()->m_rectsSub.Rect().bottom : base) - base;
  base += group->m_pSpace->m_nBoxToBus + group->m_pSpace->m_nBusToChildren;
  const CLayoutMaker* first = right ? Child(k - 1) : Child(0);
  return first->m_rcBox.top - base;
}

// ---- helpers --------------------------------------------------------------------------------

int CLayoutMaker::ReserveChild(IContour* box) {
  m_aChildren.Add(nullptr, Arena());
  const int index = ChildCount() - 1;
  if (box->IsUpDrill())
    SetUpDrill(index);
  return index;
}

void CLayoutMaker::PackInto(CLayoutRects& accumulated, int& gap, bool consume) {
  gap = accumulated.Pack(m_rectsOwn, m_rectsSub, gap, m_pSpace->m_nSubtreeGap, consume);
}

void CLayoutMaker::MergeInto(int dx, int dy, CLayoutRects& accumulated, bool consume) {
  accumulated.MergeOffset(m_rectsOwn, dx, dy, consume);
  if (!m_rectsSub.IsEmpty())
    accumulated.MergeOffset(m_rectsSub, dx, dy, consume);
}

int CLayoutMaker::Left(bool sub) const {
  int v = m_rectsOwn.Rect().left;
  if (sub && !m_rectsSub.IsEmpty())
    v = std::min(v, m_rectsSub.Rect().left);
  return v;
}

int CLayoutMaker::Right(bool sub) const {
  int v = m_rectsOwn.Rect().right;
  if (sub && !m_rectsSub.IsEmpty())
    v = std::max(v, m_rectsSub.Rect().right);
  return v;
}

int CLayoutMaker::Bottom(bool sub) const {
  int v = m_rectsOwn.Rect().bottom;
  if (sub && !m_rectsSub.IsEmpty())
    v = std::max(v, m_rectsSub.Rect().bottom);
  return v;
}

DRect CLayoutMaker::OutlineRect() const {
  LRect r = m_rectsOwn.Rect();
  if (!m_rectsSub.IsEmpty()) {
    const LRect& s = m_rectsSub.Rect();
    r = {std::min(r.left, s.left), std::min(r.top, s.top), std::max(r.right, s.right), std::max(r.bottom, s.bottom)};
  }
  return {r.left / 144.0, r.top / 144.0, r.right / 144.0, r.bottom / 144.0};
}

ISegment* CLayoutMaker::NewSegment(ISegment* prev, int kind, CLayoutMaker* other) {
  ISegment* s = m_pContour->NewSegment(other ? other->m_pContour : m_pContour, kind);
  s->PrevSegment(prev);
  s->AutoHide(true);
  return s;
}

ISegment* CLayoutMaker::NextSegment(int kind, CLayoutMaker* other) {
  ISegment* prev = m_pLastSegment;
  m_pLastSegment = nullptr;
  return NewSegment(prev, kind, other);
}

ISegment* CLayoutMaker::ContinueFrom(CLayoutMaker* from, int kind) {
  ISegment* prev = from->m_pLastSegment;
  from->m_pLastSegment = nullptr;
  return NewSegment(prev, kind, from);
}

void CLayoutMaker::CChainJoin::Add(ISegment* line) {
  if (!open && !shown) {
    open = line;
    return;
  }
  ShowChains(open, line);
  open = nullptr;
  shown = true;
}

void CLayoutMaker::CChainJoin::Continue(ISegment* piece) {
  if (open)
    open = piece;
  else if (shown)
    ShowChain(piece);
}

ISegment* CLayoutMaker::MakeLine(const DPoint& from, const DPoint& to, ISegment** hiddenPiece) {
  if (m_nKind == 1 && m_pLastSegment) {
    ISegment* piece = NewSegment(m_pLastSegment, 6, nullptr);
    m_pLastSegment = nullptr;
    piece->StartCap(512);
    piece->Segment(to.x, to.y, DptIn().x, DptIn().y);
    piece->LineCond(m_pContour, nullptr);
    m_pLastSegment = piece;
    if (hiddenPiece)
      *hiddenPiece = piece;
  }
  CLayoutMaker* parent = Owner();
  ISegment* line = parent->ContinueFrom(this, 1);
  line->Segment(from.x, from.y, to.x, to.y);
  line->EndCap(512);
  if (m_nKind == 2)
    line->LineCond(nullptr, line->PrevSegment());
  else
    line->LineCond(m_pContour, nullptr);
  line->AutoEArw(m_nKind != 2);
  return line;
}

ISegment* CLayoutMaker::JoinLine(const DPoint& from, const DPoint& to, int startDirs, CChainJoin& chain) {
  const bool needs = NeedsChain();
  ISegment* line = nullptr;
  if (CFreeFormMaker* ff = AsFreeForm()) {
    ff->SetStartDirs(startDirs, true);
    line = ff->MakeLine(from, to);
  } else {
    line = MakeLine(from, to);
  }
  if (needs)
    chain.Add(line);
  return line;
}

void CLayoutMaker::ConnectDone(bool any) {
  if (!any || m_nKind == 3) {
    if (m_nKind == 3)
      m_nKind = 0;
    m_pLastSegment = nullptr;
    return;
  }
  if (m_nKind == 0) {
    ShowChain(m_pLastSegment);
    m_pLastSegment = nullptr;
  } else if (m_nKind == 1 && m_bConnectReady) {
    ISegment* prev = m_pLastSegment;
    ISegment* piece = NextSegment(6, nullptr);
    piece->Segment(DptIn().x, DptIn().y, DptBottom().x, DptBottom().y);
    piece->LineCond(nullptr, prev);
    piece->EndCap(512);
    m_pLastSegment = piece;
  }
}

void CLayoutMaker::ShowChain(ISegment* segment) {
  if (segment)
    segment->ShowChain();
}

void CLayoutMaker::ShowChains(ISegment* a, ISegment* b) {
  ShowChain(a);
  ShowChain(b);
}

void LinkConds(ISegment* s, ISegment* a, ISegment* b) {
  if (a) {
    s->LineCond(nullptr, a);
    if (b)
      s->NextCond(nullptr, b);
  } else if (b) {
    s->LineCond(nullptr, b);
  }
}

// ---- connection points ----------------------------------------------------------------------

void CLayoutMaker::PrepareConnect() {
  const DPoint in = DptIn();
  if (m_nKind == 2) {
    m_nOutXAt = m_ptIn.x;
    m_dTopY = m_dBottomY = in.y;
    m_dLeftX = m_dRightX = in.x;
  } else {
    m_nOutXAt = m_ptOut.x;
    m_dTopY = m_rcBorder.top / 144.0;
    m_dLeftX = m_rcBorder.left / 144.0;
    m_dRightX = m_rcBorder.right / 144.0;
    m_dBottomY = m_rcBorder.bottom / 144.0;
    const int o = m_pContext->m_nOrientation;
    bool field = false;
    if (m_ptOut.x != m_ptIn.x && (o == 0 || o == 3)) {
      double offset = 0.0;
      const bool side = m_ptIn.x < m_ptOut.x;
      field = o == 0 ? m_pContour->IsBelowField(side, offset) : m_pContour->IsAboveField(side, offset);
      m_dBottomY = m_rcBox.bottom / 144.0 - offset;
    }
    if (m_nListCount == 0 && BoxBorder() != 0)
      MoveOnOutline(field);
  }
  m_pLastSegment = nullptr;
  m_bConnectReady = true;
}

void CLayoutMaker::MoveOnOutline(bool field) {
  const int o = m_pContext->m_nOrientation;
  const DPoint top = DptTop(), bottom = DptBottom();
  const double h = m_dBottomY - m_dTopY;
  const double w = m_dRightX - m_dLeftX;
  const double ly = DptLeft().y;
  if (ly >= m_dTopY && ly <= m_dBottomY) {
    double x1 = m_dLeftX, x2 = m_dRightX;
    if (o == 0)
      m_pContour->HConnectPoints(h, ly - m_dTopY, x1, x2);
    else if (o == 3)
      m_pContour->HConnectPoints(h, m_dBottomY - ly, x1, x2);
    else
      m_pContour->VConnectPoints(h, o == 1 ? ly - m_dTopY : m_dBottomY - ly, x1, x2);
    m_dLeftX = x1;
    m_dRightX = x2;
  }
  // The chart's upper side always moves; its lower side only below (above) a field.
  const bool moveTop = o != 3 || field;
  const bool moveBottom = o != 0 || field;
  auto query = [&](double x, double& nearY, double& farY) {
    double y1 = o == 2 || o == 3 ? -m_dBottomY : m_dTopY;
    double y2 = o == 2 || o == 3 ? -m_dTopY : m_dBottomY;
    if (o == 0 || o == 3)
      m_pContour->VConnectPoints(w, x - m_dLeftX, y1, y2);
    else
      m_pContour->HConnectPoints(w, x - m_dLeftX, y1, y2);
    nearY = o == 2 || o == 3 ? -y2 : y1;
    farY = o == 2 || o == 3 ? -y1 : y2;
  };
  double nearY = 0.0, farY = 0.0;
  if (moveTop && top.x >= m_dLeftX && top.x <= m_dRightX) {
    query(top.x, nearY, farY);
    m_dTopY = nearY;
  }
  if (moveBottom && bottom.x >= m_dLeftX && bottom.x <= m_dRightX) {
    query(bottom.x, nearY, farY);
    m_dBottomY = farY;
  }
}

// ---- frames ---------------------------------------------------------------------------------

LRect TransformRect(int o, const LRect& r, int height) {
  switch (o) {
    case 1:
      return {r.top, r.left, r.bottom, r.right};
    case 2:
      return {-r.bottom, r.left, -r.top, r.right};
    case 3:
      return {r.left, height - r.bottom, r.right, height - r.top};
    default:
      return r;
  }
}

DPoint TransformPoint(int o, const DPoint& p, double height) {
  switch (o) {
    case 1:
      return {p.y, p.x};
    case 2:
      return {-p.y, p.x};
    case 3:
      return {p.x, height - p.y};
    default:
      return p;
  }
}

}  // namespace nsLayout
