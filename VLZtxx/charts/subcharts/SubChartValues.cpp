// The sub-chart's life in its chart: entry with its parts, the root box link, removal with its
// cascade, and its values, properties and children.
#include <algorithm>
#include <utility>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "charts/chart/CChart.h"
#include "charts/connectors/COnnector.h"
#include "charts/subcharts/CSubChart.h"
#include "charts/subcharts/CSubChartPropCopier.h"
#include "objects/core/CKeepAliveMap.h"
#include "objects/core/ReadStyle.h"
#include "objects/core/RecordReference.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/boxes/EditPosStyleLayouts.h"
#include "vlx/XChDesign.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kRootChanged = 0x8000, kListsChanged = 0x800;
constexpr DWORD kStandsForBox = 0x4;
constexpr LONG kBoxFmtMask = 0x1D, kBackgroundMask = 0x2, kShadowMask = 0x3F;
constexpr LONG kDesignMode = 2;
constexpr LONG kTopAssistantsStyle = 53;
// The sub-chart's own fields of its style (centring and offset), and the page fields its chart's
// design keeps for every sub-chart.
constexpr LONG kOwnSubChartFields = CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY |
                                    CSubChartStyle::M_CHART_OFFSET;
constexpr LONG kPageFields = 0x1FF00;

void SetOpensSubChart(CDataUnknown* box, bool on) {
  if (auto* position = dynamic_cast<CPosition*>(box)) position->SetOpensSubChart(on);
}

// No background becomes a plain white one; false when there was one.
bool Normalise(CBackground& background) {
  if (background.style != CBackground::STYLE_NONE) return false;
  background.style = CBackground::STYLE_SIMPLE;
  background.fillFlags = 0;
  background.color = CBackground::kWhite;
  return true;
}

}  // namespace

// --- Entering and leaving ---

void CSubChart::createParts() {
  m_flags = 1;
  takeDesignFormats();
  auto* self = static_cast<XDataUnknown*>(this);
  for (LONG id = 0; id < kSubTitles; ++id) m_pFactory->Create(self, kSubTitleClass, id, nullptr);
  m_pFactory->Create(self, kPositionClass, -1, nullptr);
}

// A split-off sub-chart looks like the sub-chart it leaves, sub-titles included.
void CSubChart::copyFromParent(XChPosition* box) {
  XPtr<XChSubChart> parent;
  if (!box->GetSubChart(&parent) || !parent || parent.get() == static_cast<XChSubChart*>(this)) return;
  CSubChartPropCopier().propcpy(static_cast<XChSubChart*>(this), parent.get());
  for (LONG id = 0; id < kSubTitles; ++id) {
    XPtr<XChSubTitle> from, to;
    if (parent->GetSubTitle(id, &from) && GetSubTitle(id, &to)) CPropCopier(nullptr, nullptr).propcpy(to.get(), from.get());
  }
}

// A split-off sub-chart starts at the chart's box of its record.
void CSubChart::attachToBox() {
  XPtr<XChHierarchy> hierarchy;
  XPtr<XIterator> boxes;
  if (GetHierarchy(&hierarchy) == -1 || !hierarchy || !hierarchy->EnumRecordBoxes(m_key, &boxes) || !boxes) return;
  XPtr<XChart> own(chart());
  boxes->Restart();
  for (XPtr<XObj> item; boxes->GetNext(&item) && item;) {
    XPtr<XChPosition> box(item.get());
    XPtr<XChart> of;
    if (!box || !box->GetChart(&of) || of.get() != own.get()) continue;
    copyFromParent(box.get());
    SetValueById(kRootValue, static_cast<XDataUnknown*>(dynamic_cast<CDataUnknown*>(box.get())), 0);
    return;
  }
}

bool CSubChart::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !replaying()) createParts();
  if (!CDataTNamed::Attach()) return false;
  XPtr<XChart> own(chart());
  if (!m_pFactory || replaying() || m_key == -1) return true;
  if (own && m_key != own->GetId()) attachToBox();
  // The project learns of every page it can show (it makes the first one current).
  if (auto* projectData = dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject())) projectData->OnWatchedCreated(this);
  return true;
}

void CSubChart::FinishFill() {
  XPtr<XChart> own(chart());
  if (m_pFactory && !m_rootBox && m_key != -1 && own && m_key != own->GetId())
    m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(this));
}

void CSubChart::deleteAll(LONG classId) {
  for (int guard = 0; guard < 64; ++guard) {
    CDataUnknown* first = classId == kSubTitleClass ? (m_subTitles.empty() ? nullptr : m_subTitles.begin()->second.get())
                                                    : m_topBox.get();
    if (!first) return;
    const XPtr<CDataUnknown> keep(first);
    m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(first));
  }
}

void CSubChart::DropKey() {
  const XPtr<CDataUnknown> keep(this);
  if (m_pFactory && !replaying()) {
    // Drawings bound to this sub-chart go with it.
    if (auto* holder = dynamic_cast<CChart*>(m_pOwner)) holder->DeleteDrawingsBoundTo(this);
    ReleaseAnchoredDrawings();
    // The project lets go of a current page that goes.
    auto* projectData = dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject());
    if (projectData && m_key != -1) projectData->OnWatchedDeleted(this);
    for (int guard = 0; guard < 4 && m_rootBox; ++guard) SetValueById(kRootValue, static_cast<XDataUnknown*>(m_rootBox.get()), 1);
  }
  {
    DataChangeGuard change(this);
    if (m_pFactory && !replaying()) {
      deleteAll(kPositionClass);
      deleteAll(kSubTitleClass);
    }
  }
  CDataTNamed::DropKey();
}

void CSubChart::AcceptKeyValue(LONG value) { ChangeKey((static_cast<LONGLONG>(kProjectClass) << 32) | static_cast<ULONG>(value), &m_key64); }

bool CSubChart::AcceptChild(CDataUnknown* child) {
  const LONG id = child->GetKey();
  if (child->GetClassId() == kSubTitleClass) {
    if (id < 0 || id >= kSubTitles || m_subTitles.count(id)) return false;  // never releases a live one
    m_subTitles[id] = child;
    return true;
  }
  if (child->GetClassId() == kPositionClass && id == -1 && !m_topBox) {
    m_topBox = child;
    if (auto* holder = dynamic_cast<CChart*>(m_pOwner)) holder->TopBoxEntered(this);
    return true;
  }
  return false;
}

void CSubChart::ChildRemoved(CDataUnknown* child) {
  if (child->GetClassId() == kSubTitleClass) {
    const auto at = m_subTitles.find(child->GetKey());
    if (at == m_subTitles.end() || at->second.get() != child) return;
    const Held held = std::move(at->second);
    m_subTitles.erase(at);
    child->Detach();
  } else if (child == m_topBox.get()) {
    const Held held = std::move(m_topBox);
    child->Detach();
  }
}

// --- The root box ---

void CSubChart::announceRootChange(CDataUnknown* box) {
  if (!m_pFactory) return;
  m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(box), kRootChanged);
  if (auto* position = dynamic_cast<CPosition*>(box))
    if (CPosition* parent = position->GetParentBox()) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(parent), kRootChanged);
  if (m_pOwner) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(m_pOwner), kListsChanged);
}

// The chart files the sub-chart under its root box's id.
void CSubChart::refile(LONG id) {
  auto* holder = dynamic_cast<CChart*>(m_pOwner);
  if (holder && holder->RefileSubChart(this, id)) m_key = id;
}

// One substitute box under the top box stands for the root box; it is flagged while it is made.
void CSubChart::addStandIn(CPosition* top, LONG id) {
  XPtr<CPosition> made(new CPosition(top, id));
  const LONG flags = static_cast<LONG>(kStandsForBox);
  made->SetValueById(CPosition::kWholeFlagsValue, &flags, 0);
  m_pFactory->Create(static_cast<XDataUnknown*>(top), kPositionClass, id, static_cast<XDataUnknown*>(made.get()));
}

// The top box takes the line formats of the root box's parent, and stands in for the root box;
// a root that is a shared node stands in for every child of that parent instead.
void CSubChart::setUpTopBox() {
  CPosition* top = GetTopBox();
  auto* root = dynamic_cast<CPosition*>(m_rootBox.get());
  if (!top || !root || !m_pFactory) return;
  CPosition* parent = root->GetParentBox();
  constexpr CPosition::EFormat kTaken[] = {CPosition::kSpacing, CPosition::kArrow1, CPosition::kArrow2, CPosition::kLine,
                                           CPosition::kLineShadow};
  for (CPosition::EFormat which : kTaken) {
    CDataUnknown* record = parent ? parent->Format(which) : nullptr;
    if (!record && which == CPosition::kSpacing && parent && parent->GetParentBox()) record = parent->GetParentBox()->Format(which);
    if (!record) continue;
    const LONG id = record->GetKey();
    top->SetValueById(CPosition::kFormatRefs[which].valueId, &id, 0);
  }
  if (parent) takeConnectors(top, parent);
  const bool shared = root->GetKind() == CPosition::kCoManagerGroup && parent;
  const LONG topAssistants = kTopAssistantsStyle, topStyle = shared ? CPosition::kCoManagerStyle : 0;
  top->SetValueById(CPosition::kAssistantsStyleValue, &topAssistants, 0);
  top->SetValueById(CPosition::kBranchStyleValue, &topStyle, 0);
  if (!shared) return addStandIn(top, root->GetKey());
  std::list<CPosition*> children = parent->ChildrenInOrder();
  CPosition* first = children.empty() ? nullptr : children.front();
  if (first && first->GetKind() == CPosition::kGroupNode && first->BranchStyle() == CPosition::kAssistantsStyle) children.pop_front();
  for (CPosition* child : children) addStandIn(top, child->GetKey());
}

// The lines that leave the top box look like those that leave the box above the root.
void CSubChart::takeConnectors(CPosition* top, CPosition* from) {
  XPtr<XIterator> connectors;
  from->EnumConnectors(&connectors);
  for (XPtr<XObj> item; connectors && connectors->GetNext(&item) && item;) {
    auto* source = dynamic_cast<COnnector*>(XPtr<XDataUnknown>(item.get()).get());
    if (!source) continue;
    XPtr<XDataUnknown> found;
    auto* own = top->FindRelated(kConnectorClass, source->GetKey(), &found)
                    ? dynamic_cast<CDataUnknown*>(found.get())
                    : dynamic_cast<CDataUnknown*>(m_pFactory->Create(static_cast<XDataUnknown*>(top), kConnectorClass, source->GetKey(), nullptr));
    if (!own) continue;
    const DWORD word = source->StateWord();
    const LONG pattern = source->Pattern();
    own->SetValueById(COnnector::kVisibilityValue, &word, 0);
    own->SetValueById(COnnector::kPatternValue, &pattern, 0);
  }
}

void CSubChart::emptyTopBox() {
  CPosition* top = GetTopBox();
  for (int guard = 0; top && guard < 4096; ++guard) {
    const std::list<CPosition*> children = top->ChildrenInOrder();
    if (children.empty()) return;
    const XPtr<CDataUnknown> first(children.front());
    m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(first.get()));
    if (!top->ChildrenInOrder().empty() && top->ChildrenInOrder().front() == first.get()) return;  // refused
  }
}

LONG CSubChart::setRoot(CDataUnknown* box, bool detach) {
  if (!box) return 0;
  auto* self = static_cast<XDataUnknown*>(this);
  if (!detach) {
    if (m_pFactory) m_pFactory->NotifyIfActive<&XDataFactory::OnEvent>(self, kEventItem, static_cast<XDataUnknown*>(box), LONG{0});
    m_rootBox = box;
    SetOpensSubChart(box, true);
    if (box->GetKey() != m_key) refile(box->GetKey());
    if (!replaying()) setUpTopBox();
  } else {
    if (box != m_rootBox.get()) return 0;
    if (m_pFactory && !replaying()) emptyTopBox();
    SetOpensSubChart(box, false);
    const Held held = std::move(m_rootBox);
    if (m_pFactory) m_pFactory->NotifyIfActive<&XDataFactory::OnEvent>(self, kEventItem, static_cast<XDataUnknown*>(box), LONG{1});
  }
  announceRootChange(box);
  return 0;
}

// --- Values by id ---

LONG CSubChart::setReference(LONG valueId, Held& place, LONG classId, const void* data) {
  if (ReplaceStoredReference(*this, valueId, place, classId, data)) announce(kFormatChanged);
  return 0;
}

LONG CSubChart::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kRootValue: {
      auto* object = dynamic_cast<CDataUnknown*>(static_cast<XDataUnknown*>(const_cast<void*>(data)));
      if (object && object->GetClassId() == kPositionClass) return setRoot(object, length != 0);
      // A field or profile joins (or leaves) the layouts of every box of this sub-chart; boxes
      // that share layouts share their edited copies.
      CSharedLayoutEdits shared;
      tellBoxes([&](CPosition* box) { box->SetValueById(valueId, data, length); });
      return 0;
    }
    case kCurrentValue: {
      auto* projectData = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
      if (projectData) projectData->SetValueById(-68, static_cast<XDataUnknown*>(this), kSubChartClass);
      return 0;
    }
    case kFlagsValue: {
      const DWORD next = data ? StoredValue<DWORD>(data) : 0;
      if (next == m_flags) return 0;
      if (m_pFactory)
        m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kFlagsValue,
                                                                  static_cast<const void*>(&m_flags),
                                                                  static_cast<const void*>(&next), 0, 0);
      m_flags = next;
      announce(kValueChanged);
      return 0;
    }
    case kPointValue: {
      if (!data) return 0;
      const double* pair = static_cast<const double*>(data);
      const std::pair<double, double> next{StoredValue<double>(pair), StoredValue<double>(pair + 1)};
      if (IsNearlyEqualPair(next, m_point)) return 0;
      const double old[2] = {m_point.first, m_point.second}, fresh[2] = {next.first, next.second};
      if (m_pFactory)
        m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kPointValue,
                                                                  static_cast<const void*>(old),
                                                                  static_cast<const void*>(fresh), 2, 2);
      m_point = next;
      announce(kValueChanged);
      return 0;
    }
    case kBoxFmtValue: return setReference(valueId, m_boxFmt, kBoxFmtClass, data);
    case kBackgroundValue: return setReference(valueId, m_background, kBckFmtClass, data);
    case kShadowValue: return setReference(valueId, m_shadow, kShadowFmtClass, data);
    default: announce(static_cast<DWORD>(CDataTNamed::SetValueById(valueId, data, length))); return 0;
  }
}

// --- Properties ---

LONG CSubChart::GetPropIds(const EXProperty** ids) { return XGetSubChartPropIds(ids, -1); }

bool CSubChart::ReadProp(XProperty* property, LONG variant) {
  if (!property) return false;
  switch (property->GetPropId()) {
    case XP_CHART:
    case XP_TEXT: return m_pOwner && m_pOwner->ReadProp(property, variant);
    case XP_BRANCH_LAYOUT:
    case XP_SPACING: return GetTopBox() && GetTopBox()->ReadProp(property, variant);
    default: break;
  }
  XProject* p = project();
  return p && p->GetMode() == kDesignMode ? readFromDesign(property, variant) : readOwn(property, variant);
}

bool CSubChart::readOwn(XProperty* property, LONG variant) {
  switch (property->GetPropId()) {
    case XP_BOX: {
      ReadRecords(property, {m_background.get(), m_boxFmt.get()});
      property->SetMembers(property->GetMembers() & ~CBoxStyle::M_SHAPE);
      return true;
    }
    case XP_BOX_SHADOW: return ReadRecords(property, {m_shadow.get()});
    case XP_SUBCHART: {
      auto* style = dynamic_cast<CSubChartStyle*>(property);
      if (!style) return false;
      const LONG asked = property->GetMembers() ? property->GetMembers() : -1;
      LONG filled = 0;
      if (XPtr<CDataUnknown> item = designItem(XP_SUBCHART); item && item->ReadProp(property, variant)) filled = property->GetMembers();
      style->pageFlags = (style->pageFlags & ~3u) | (m_flags & 3u);
      style->chartOffset = m_point;
      filled |= kOwnSubChartFields;
      property->SetMembers(filled & asked);
      return true;
    }
    default: property->SetMembers(0); return false;
  }
}

// A design item whose boxes have no background holds plain white instead, as writing one does.
void CSubChart::normaliseDesignBackground(CDataUnknown* item) {
  XPtr<CPropT<CBoxStyle, XP_BOX>> stored;
  if (!CPropT<CBoxStyle, XP_BOX>::Create(&stored)) return;
  stored->SetMembers(CBoxStyle::M_BACKGROUND);
  if (!item->ReadProp(stored.get(), 0) || !(stored->GetMembers() & CBoxStyle::M_BACKGROUND) || !Normalise(stored->background))
    return;
  stored->SetMembers(CBoxStyle::M_BACKGROUND);
  item->CallWriteProp(stored.get());
}

// While a whole project is written the sub-chart answers its chart's defaults.
bool CSubChart::readFromDesign(XProperty* property, LONG variant) {
  const LONG kind = property->GetPropId();
  XPtr<CDataUnknown> item = designItem(kind);
  if (item && kind == XP_BOX) normaliseDesignBackground(item.get());
  if (!item || !item->ReadProp(property, variant)) {
    property->SetMembers(0);
    return false;
  }
  if (kind == XP_SUBCHART) property->SetMembers(property->GetMembers() & ~kOwnSubChartFields);
  if (kind == XP_BOX) property->SetMembers(property->GetMembers() & ~CBoxStyle::M_SHAPE);
  return true;
}

void CSubChart::WriteProp(XProperty* property) {
  if (!property) return;
  switch (property->GetPropId()) {
    case XP_CHART:
    case XP_TEXT:
      if (m_pOwner) m_pOwner->CallWriteProp(property);
      return;
    case XP_BRANCH_LAYOUT:
    case XP_SPACING:
      if (CPosition* top = GetTopBox()) top->CallWriteProp(property);
      return;
    default: break;
  }
  XProject* p = project();
  if (p && p->GetMode() == kDesignMode) writeToDesign(property);
  else writeOwn(property);
}

void CSubChart::writeOwn(XProperty* property) {
  switch (property->GetPropId()) {
    case XP_BOX_SHADOW: ApplyProp(property, m_shadow.get(), kShadowValue, kShadowFmtClass, kShadowMask); break;
    case XP_BOX:
      ApplyProp(property, m_background.get(), kBackgroundValue, kBckFmtClass, kBackgroundMask);
      ApplyProp(property, m_boxFmt.get(), kBoxFmtValue, kBoxFmtClass, kBoxFmtMask);
      break;
    case XP_SUBCHART:
      if (auto* style = dynamic_cast<CSubChartStyle*>(property)) {
        const LONG members = property->GetMembers();
        if (XProject* p = project(); p && (members & kPageFields)) {
          property->SetMembers(members & kPageFields);
          const LONG mode = p->SetMode(kDesignMode);
          writeToDesign(property);
          p->SetMode(mode);
          property->SetMembers(members);
        }
        DWORD flags = m_flags;
        if (members & CSubChartStyle::M_CENTER_HORIZONTALLY) flags = (flags & ~1u) | (style->pageFlags & 1u);
        if (members & CSubChartStyle::M_CENTER_VERTICALLY) flags = (flags & ~2u) | (style->pageFlags & 2u);
        SetValueById(kFlagsValue, &flags, 0);
        if (members & CSubChartStyle::M_CHART_OFFSET) {
          const double point[2] = {style->chartOffset.first, style->chartOffset.second};
          SetValueById(kPointValue, point, 2);
        }
      }
      break;
    default: break;
  }
}

// The chart's defaults change for every sub-chart: boxes and shadows also reach the sub-charts
// the chart has now.
void CSubChart::writeToDesign(XProperty* property) {
  const LONG kind = property->GetPropId();
  XPtr<CDataUnknown> item = designItem(kind);
  if (!item) return;
  const LONG members = property->GetMembers();
  if (kind == XP_SUBCHART) {
    property->SetMembers(members & ~kOwnSubChartFields);
    item->CallWriteProp(property);
  } else if (auto* box = dynamic_cast<CBoxStyle*>(property); kind == XP_BOX && box) {
    XPtr<CPropT<CBoxStyle, XP_BOX>> copy;
    if (!CPropT<CBoxStyle, XP_BOX>::Create(&copy)) return;
    static_cast<CBoxStyle&>(*copy) = *box;
    copy->SetMembers(members & ~CBoxStyle::M_SHAPE);
    if (members & CBoxStyle::M_BACKGROUND) Normalise(copy->background);
    item->CallWriteProp(copy.get());
    property->SetMembers(members & ~CBoxStyle::M_BACKGROUND);
    writeToSubCharts(property);
  } else if (kind == XP_BOX_SHADOW) {
    XProject* p = project();
    const LONG mode = p->SetMode(0);
    item->CallWriteProp(property);
    p->SetMode(mode);
    writeToSubCharts(property);
  }
  property->SetMembers(members);
}

void CSubChart::writeToSubCharts(XProperty* property) {
  XPtr<XChart> owner(chart());
  XPtr<XIterator> subCharts;
  if (owner) owner->EnumSubCharts(&subCharts);
  XProject* p = project();
  const LONG mode = p->SetMode(0);
  if (subCharts) subCharts->Restart();
  for (XPtr<XObj> item; subCharts && subCharts->GetNext(&item) && item;)
    if (auto* other = dynamic_cast<CDataUnknown*>(XPtr<XDataUnknown>(item.get()).get())) other->CallWriteProp(property);
  p->SetMode(mode);
}

// The formats of the chart's sub-chart design, and no background of the sub-chart's own.
void CSubChart::takeDesignFormats() {
  XPtr<XDataUnknown> found;
  XPtr<XChPosition> design(m_pOwner && m_pOwner->FindRelated(kDefaultsClass, -41, &found) ? static_cast<XObj*>(found.get()) : nullptr);
  XPtr<CPropT<CBoxStyle, XP_BOX>> box;
  XPtr<CPropT<CShadowStyle, XP_BOX_SHADOW>> shadow;
  if (!design || !CPropT<CBoxStyle, XP_BOX>::Create(&box) || !CPropT<CShadowStyle, XP_BOX_SHADOW>::Create(&shadow)) return;
  box->SetMembers(kBoxFmtMask | kBackgroundMask);
  if (design->GetBoxStyle(*box, 0)) writeOwn(box.get());
  shadow->SetMembers(kShadowMask);
  if (design->GetShadowStyle(*shadow, 0)) writeOwn(shadow.get());
  XPtr<CPropT<CBoxStyle, XP_BOX>> plain;
  if (!CPropT<CBoxStyle, XP_BOX>::Create(&plain)) return;
  plain->background = CBackground();
  plain->SetMembers(CBoxStyle::M_BACKGROUND);
  writeOwn(plain.get());
}

XPtr<CDataUnknown> CSubChart::designItem(LONG kind) const {
  XPtr<XDataUnknown> found;
  if (!m_pOwner || !m_pOwner->FindRelated(kDefaultsClass, -41, &found)) return {};
  XPtr<XChBoxDesign> design(static_cast<XObj*>(found.get()));
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (!design || !design->GetDesignList(-1, &list) || !list || !list->GetItem(kind, &item) || !item) return {};
  XPtr<XDataUnknown> data(item.get());
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(data.get()));
}

bool CSubChart::GetBoxStyle(CBoxStyle& style) { return ReadStyle<CBoxStyle, XP_BOX>(*this, style); }
bool CSubChart::GetShadowStyle(CShadowStyle& style) { return ReadStyle<CShadowStyle, XP_BOX_SHADOW>(*this, style); }
bool CSubChart::GetSubChartStyle(CSubChartStyle& style) { return ReadStyle<CSubChartStyle, XP_SUBCHART>(*this, style); }

// --- Notices ---

template <class F>
void CSubChart::tellBoxes(F&& tell) {
  std::vector<XPtr<CPosition>> boxes;  // a copy: a box may leave while it is told
  ForEachBox([](XChPosition* box, void* list) {
    static_cast<std::vector<XPtr<CPosition>>*>(list)->emplace_back(dynamic_cast<CPosition*>(box));
  }, &boxes, false, false);
  for (const XPtr<CPosition>& box : boxes)
    if (box) tell(box.get());
}

void CSubChart::OnWatchedCreated(XDataUnknown* created) {
  if (created->GetClassId() == kFieldDefClass) tellBoxes([created](CPosition* box) { box->OnWatchedCreated(created); });
}

void CSubChart::OnWatchedDeleted(XDataUnknown* deleted) {
  const LONG cls = deleted->GetClassId();
  if (cls != kFieldDefClass && cls != kProfileClass) return;
  // Every box gives up its part of the field: the parts share the chains of owners they keep alive.
  const CKeepAliveMap::CSharedChains shared;
  tellBoxes([deleted](CPosition* box) { box->OnWatchedDeleted(deleted); });
}

void CSubChart::OnFieldKindChanging(XDataUnknown* d, LONG w) { tellBoxes([=](CPosition* box) { box->OnFieldKindChanging(d, w); }); }
void CSubChart::OnFieldKindChanged(XDataUnknown* d, LONG w) { tellBoxes([=](CPosition* box) { box->OnFieldKindChanged(d, w); }); }
void CSubChart::OnFieldRoleChanging(XDataUnknown* d, LONG r) { tellBoxes([=](CPosition* box) { box->OnFieldRoleChanging(d, r); }); }
void CSubChart::OnFieldRoleChanged(XDataUnknown* d, LONG r) { tellBoxes([=](CPosition* box) { box->OnFieldRoleChanged(d, r); }); }
void CSubChart::OnFieldOptionChanging(XDataUnknown* d) { tellBoxes([=](CPosition* box) { box->OnFieldOptionChanging(d); }); }
void CSubChart::OnFieldOptionChanged(XDataUnknown* d) { tellBoxes([=](CPosition* box) { box->OnFieldOptionChanged(d); }); }

// --- Children and writing ---

bool CSubChart::EnumRelated(LONG classId, XIterator** out) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  if (classId == kSubTitleClass)
    for (const auto& [id, subTitle] : m_subTitles) list->emplace_back(static_cast<XDataUnknown*>(subTitle.get()));
  else if (classId == kPositionClass && m_topBox)
    list->emplace_back(static_cast<XDataUnknown*>(m_topBox.get()));
  else
    return XNoInterface(out);
  return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

bool CSubChart::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  CDataUnknown* found = nullptr;
  if (classId == kSubTitleClass) {
    const auto at = m_subTitles.find(key);
    found = at == m_subTitles.end() ? nullptr : at->second.get();
  } else if (classId == kPositionClass && key == -1) {
    found = m_topBox.get();
  }
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

void CSubChart::EnumRefs(XAction* visitor) {
  for (CDataUnknown* record : {m_boxFmt.get(), m_background.get(), m_shadow.get()})
    if (record) visitor->VisitRef(static_cast<XDataUnknown*>(record));
}

void CSubChart::EnumValues(XAction* visitor) {
  XPtr<XChSubChart> current;
  XProject* p = project();
  if (p && p->GetFirstSubChart(&current) && current.get() == static_cast<XChSubChart*>(this))
    visitor->VisitValue(kCurrentValue, nullptr, 0);
  visitor->VisitValue(kFlagsValue, &m_flags, 0);
  const double point[2] = {m_point.first, m_point.second};
  visitor->VisitValue(kPointValue, point, 2);
  for (const auto& [valueId, record] : {std::pair{kBoxFmtValue, m_boxFmt.get()}, std::pair{kBackgroundValue, m_background.get()},
                                        std::pair{kShadowValue, m_shadow.get()}}) {
    const LONG id = record ? record->GetKey() : -1;
    visitor->VisitValue(valueId, &id, 0);
  }
  CDataTNamed::EnumValues(visitor);
}

void CSubChart::EnumChildren(XAction* visitor) {
  for (const auto& [id, subTitle] : m_subTitles) visitor->VisitChild(static_cast<XDataUnknown*>(subTitle.get()));
  if (m_topBox) visitor->VisitChild(static_cast<XDataUnknown*>(m_topBox.get()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CSubChart, vlx::kSubChartClass> g_subChartValuesCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kSubChartClass));

}  // namespace
