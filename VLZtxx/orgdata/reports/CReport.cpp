#include "orgdata/reports/CReport.h"

#include <algorithm>
#include <cstring>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/XOrgProject.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/groups/FormatFill.h"
#include "orgdata/profiles/ViewListing.h"
#include "orgdata/reports/ReportParts.h"
#include "vlx/XProject.h"

namespace vlx {

using namespace reportparts;
using namespace viewlisting;

namespace {

constexpr UINT kDefaultName = 7039;
constexpr DWORD kVersion6 = 0x600F2;
constexpr LONG kRangeIds[] = {356, 372, 388, 404};
constexpr LONG kPlainIds[] = {212, 244, 260, 276};

// The six text parts: property kind, font id, text-format id.
struct TextPart {
  EXProperty kind;
  LONG fontId;
  LONG formatId;
};
constexpr TextPart kTextParts[] = {{XP_REPORT_TEXT1, 42, 58}, {XP_REPORT_TEXT2, 74, 90}, {XP_REPORT_TEXT3, 106, 122},
                                   {XP_REPORT_TEXT4, 138, 154}, {XP_LABEL_TEXT, 298, 314}, {XP_TEXT, 330, 346}};
const TextPart* PartOf(EXProperty kind) {
  for (const TextPart& part : kTextParts)
    if (part.kind == kind) return &part;
  return nullptr;
}

// The report-style flag bytes and the flag bit each stands for.
struct FlagMember {
  LONG mask;
  BYTE CReportStyle::*member;
  BYTE bit;
};
constexpr FlagMember kFlagMembers[] = {{CReportStyle::M_SHOW_DETAIL, &CReportStyle::showDetail, 0x1},
                                       {CReportStyle::M_REPORT_OPTION, &CReportStyle::reportOption, 0x2},
                                       {CReportStyle::M_LANDSCAPE, &CReportStyle::landscape, 0x4},
                                       {CReportStyle::M_PAPER, &CReportStyle::showGrid, 0x40},
                                       {CReportStyle::M_AUX_VALUE, &CReportStyle::auxFlag, 0x80}};

}  // namespace

CReport::CReport(CDataUnknown* owner, LONG key)
    : CDataTNamed(owner, key),
      m_refs({{42, kFontFmtClass},
              {58, kTextFmtClass},
              {74, kFontFmtClass},
              {90, kTextFmtClass},
              {106, kFontFmtClass},
              {122, kTextFmtClass},
              {138, kFontFmtClass},
              {154, kTextFmtClass},
              {298, kFontFmtClass},
              {314, kTextFmtClass},
              {330, kFontFmtClass},
              {346, kTextFmtClass},
              {kOddFillValue, kBckFmtClass},
              {kEvenFillValue, kBckFmtClass}}) {
  for (LONG id : kRangeIds) m_values[id] = 0;
  for (LONG id : kPlainIds) m_values[id] = 0;
}

LONG CReport::Value(LONG valueId) const {
  const auto it = m_values.find(valueId);
  return it == m_values.end() ? 0 : it->second;
}

CReport::List* CReport::listOf(LONG classId) {
  return const_cast<List*>(static_cast<const CReport*>(this)->listOf(classId));
}

const CReport::List* CReport::listOf(LONG classId) const {
  switch (classId) {
    case kReportGroupItemClass: return &m_groups;
    case kReportSortItemClass: return &m_sorts;
    case kReportSelectionItemClass: return &m_columns;
    default: return nullptr;
  }
}

std::vector<LONG> CReport::ItemKeys(LONG classId) const {
  std::vector<LONG> keys;
  if (const List* list = listOf(classId))
    for (const auto& item : *list) keys.push_back(item->GetKey());
  return keys;
}

DWORD CReport::LossesFor(DWORD version) const {
  if (!Before(version, kVersion6)) return 0;
  DWORD losses = 0;
  for (LONG id : kRangeIds)
    if (Value(id) != 0) losses |= kLosesRange;
  if (m_flags & kWithPeers) losses |= kLosesPeers;
  for (const auto& column : m_columns)
    if (column->GetKey() < -1) losses |= kLosesCountColumn;
  if (m_invalid) losses |= kLosesCondition;
  return losses;
}

// ---- XChReport

bool CReport::GetExpression(CExpression** expression) {
  if (!m_condition) return XNoInterface(expression);
  XPtr<CExpression> copy = m_condition->Copy();
  if (!expression) return true;
  return XObjCopyRef(copy.get(), expression);
}

bool CReport::GetReportStyle(CReportStyle& style) { return ReadStyle<CReportStyle, XP_REPORT>(*this, style); }

bool CReport::textStyle(EXProperty kind, CTextStyle& style) {
  XPtr<XProperty> read;
  auto* text = XCreateProp(&read, kind) ? dynamic_cast<CTextStyle*>(read.get()) : nullptr;
  if (!text) return style.members = 0, false;
  read->SetMembers(style.members);
  if (!ReadProp(read.get(), 0)) return style.members = 0, false;
  style = *text;
  style.members = read->GetMembers();
  return true;
}

bool CReport::addItem(LONG classId, LONG key, XObj* before, XDataUnknown** item) {
  if (!m_pFactory) return XNoInterface(item);
  CAutoUpdate update(m_pFactory->GetProject());
  XPtr<XDataUnknown> found;
  if (!FindRelated(classId, key, &found)) found = m_pFactory->Create(static_cast<XDataUnknown*>(this), classId, key, nullptr);
  if (!found) return XNoInterface(item);
  const XPlacePair place{found.get(), before ? dynamic_cast<XDataUnknown*>(before) : nullptr};
  SetValueById(kBeforeValue, &place, classId);
  return XObjCopyRef(found.get(), item);
}

bool CReport::AddGroupItem(LONG key, XChRepGroupItem** item, XChRepGroupItem* before) {
  XPtr<XDataUnknown> made;
  addItem(kReportGroupItemClass, key, before, &made);
  return XObjCopyRef(dynamic_cast<XChRepGroupItem*>(static_cast<XObj*>(made.get())), item);
}

bool CReport::AddSortItem(LONG key, XChRepSortItem** item, XChRepSortItem* before) {
  XPtr<XDataUnknown> made;
  addItem(kReportSortItemClass, key, before, &made);
  return XObjCopyRef(dynamic_cast<XChRepSortItem*>(static_cast<XObj*>(made.get())), item);
}

bool CReport::AddSelItem(LONG key, XChRepSelItem** item, XChRepSelItem* before) {
  XPtr<XDataUnknown> made;
  addItem(kReportSelectionItemClass, key, before, &made);
  return XObjCopyRef(dynamic_cast<XChRepSelItem*>(static_cast<XObj*>(made.get())), item);
}

// ---- properties

LONG CReport::GetPropIds(const EXProperty** ids) { return XGetReportPropIds(ids, 0); }

bool CReport::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  if (const TextPart* part = PartOf(property->GetPropId())) return m_refs.FillText(property, part->fontId, part->formatId);
  auto* style = dynamic_cast<CReportStyle*>(property);
  if (!style) return property->SetMembers(0), false;
  const LONG wanted = style->members ? style->members : 0x3FF;
  for (const FlagMember& flag : kFlagMembers) style->*flag.member = (m_flags & flag.bit) ? 1 : 0;
  if (wanted & CReportStyle::M_SELECTION) style->selection = m_condition ? m_condition->Copy() : XPtr<CExpression>();
  ReadFill(m_refs.Get(kOddFillValue), style->oddFill);
  ReadFill(m_refs.Get(kEvenFillValue), style->evenFill);
  style->oddExtra = static_cast<DWORD>(Value(260));
  style->evenExtra = static_cast<DWORD>(Value(276));
  style->paperSize = static_cast<DWORD>(Value(212));
  style->paperExtent = m_size;
  style->auxValue = static_cast<DWORD>(Value(244));
  style->params1 = {static_cast<DWORD>(Value(356)), static_cast<DWORD>(Value(372))};
  style->params2 = {static_cast<DWORD>(Value(388)), static_cast<DWORD>(Value(404))};
  style->members = wanted & 0x3FF;
  return true;
}

void CReport::WriteProp(XProperty* property) {
  if (!property) return;
  if (const TextPart* part = PartOf(property->GetPropId())) return CFormatRefs::ApplyText(*this, property, part->fontId, part->formatId);
  auto* style = dynamic_cast<CReportStyle*>(property);
  if (!style) return;
  const LONG members = style->members;
  BYTE flags = m_flags;
  for (const FlagMember& flag : kFlagMembers)
    if (members & flag.mask) flags = static_cast<BYTE>(style->*flag.member ? (flags | flag.bit) : (flags & ~flag.bit));
  SetValueById(kFlagsValue, &flags, 0);
  if (members & CReportStyle::M_SELECTION) {
    const std::vector<BYTE> bytes = style->selection ? CExpressionOnDemand::Bytes(*style->selection.get(), kCurrentFileVersion) : std::vector<BYTE>();
    SetValueById(kConditionValue, bytes.data(), static_cast<LONG>(bytes.size()));
  }
  auto set = [&](LONG id, DWORD value) {
    const LONG signedValue = static_cast<LONG>(value);
    SetValueById(id, &signedValue, 0);
  };
  if (members & CReportStyle::M_ODD_FILL) ApplyFill(this, style->oddFill, kOddFillValue), set(260, style->oddExtra);
  if (members & CReportStyle::M_EVEN_FILL) ApplyFill(this, style->evenFill, kEvenFillValue), set(276, style->evenExtra);
  if (members & CReportStyle::M_PAPER) {
    set(212, style->paperSize);
    const double size[2] = {style->paperSize ? 0.0 : style->paperExtent.first, style->paperSize ? 0.0 : style->paperExtent.second};
    SetValueById(kSizeValue, size, 2);
  }
  if (members & CReportStyle::M_AUX_VALUE) set(244, style->auxValue);
  if (members & CReportStyle::M_PARAMS1) set(356, style->params1.first), set(372, style->params1.second);
  if (members & CReportStyle::M_PARAMS2) set(388, style->params2.first), set(404, style->params2.second);
}

bool CReport::EnumRelated(LONG classId, XIterator** out) {
  const List* list = listOf(classId);
  if (!list) return XNoInterface(out);
  XPtr<CStdListIterator> items(new CStdListIterator);
  for (const auto& item : *list) items->emplace_back(dynamic_cast<XObj*>(static_cast<XDataUnknown*>(item.get())));
  return XObjCopyRef(static_cast<XIterator*>(items.get()), out);
}

bool CReport::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  const List* list = listOf(classId);
  if (!list) return XNoInterface(out);
  for (const auto& item : *list)
    if (item->GetKey() == key) return XObjCopyRef(static_cast<XDataUnknown*>(item.get()), out);
  return XNoInterface(out);
}

// ---- the setter

template <class T>
void CReport::setValue(LONG valueId, T& field, const T& next, LONG count) {
  if (field == next) return;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId, static_cast<const void*>(&field),
                                                              static_cast<const void*>(&next), count, count);
  field = next;
  Announce(*this, kChanged);
}

LONG CReport::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kConditionValue) {
    setCondition(static_cast<const BYTE*>(data), length);
  } else if (m_refs.Holds(valueId)) {
    if (m_refs.Set(*this, valueId, data)) Announce(*this, kChanged);
  } else if (valueId == kFlagsValue) {
    if (data) setValue(valueId, m_flags, StoredValue<BYTE>(data));
  } else if (const auto it = m_values.find(valueId); it != m_values.end()) {
    if (data) setValue(valueId, it->second, StoredValue<LONG>(data));
  } else if (valueId == kSizeValue) {
    if (!data) return 0;
    double pair[2];
    std::memcpy(pair, data, sizeof pair);
    const auto nearly = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); };
    if (nearly(pair[0], m_size.first) && nearly(pair[1], m_size.second)) return 0;
    setValue(valueId, m_size, std::pair<double, double>{pair[0], pair[1]}, 2);
  } else if (valueId == kBeforeValue || valueId == kAfterValue) {
    move(data, length, valueId == kBeforeValue);
  } else if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0) {
    Announce(*this, static_cast<DWORD>(code));
  }
  return 0;
}

std::vector<BYTE> CReport::conditionBytes() const {
  if (m_invalid) return m_kept;
  return m_condition && !m_condition->IsEmpty() ? CExpressionOnDemand::Bytes(*m_condition, kCurrentFileVersion) : std::vector<BYTE>();
}

// An empty condition is no condition: the report then shows every box of its range.
void CReport::setCondition(const BYTE* data, LONG length) {
  CStoredCondition::Loaded next = CStoredCondition::Load(*this, data, length, XPtr<CExpression>());
  if (!next.invalid && next.expression && next.expression->IsEmpty()) next = {};
  if (!CStoredCondition::RecordChange(*this, kConditionValue, conditionBytes(), next.bytes)) return;
  m_condition = next.expression;
  m_invalid = next.invalid;
  m_kept = next.invalid ? next.bytes : std::vector<BYTE>();
  Announce(*this, kChanged);
}

void CReport::move(const void* data, LONG classId, bool before) {
  List* list = listOf(classId);
  if (!list || !data) return;
  const auto& place = *static_cast<const XPlacePair*>(data);
  auto* item = dynamic_cast<CDataUnknown*>(place.object);
  CDataUnknown* predecessor = nullptr;
  if (!MoveInList(*list, item, dynamic_cast<CDataUnknown*>(place.anchor), before, predecessor)) return;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(item), before ? kBeforeValue : kAfterValue,
                                                                   place.anchor, static_cast<XDataUnknown*>(predecessor));
  Announce(*this, kChanged);
}

// ---- life cycle

// The project keeps no default report style yet: the row fills and further values start empty.
bool CReport::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    if (m_pFactory->IsSuspended()) TakeDefaultName(kDefaultName);
    m_flags = kDefaultFlags;
    takeDefaultStyle();
    for (const TextPart& part : kTextParts) ApplyDefaultText(*this, part.kind, kReportClass, part.fontId, part.formatId);
  }
  return CDataTNamed::Attach();
}

// The project's default report style gives the fills, the paper and the range; the flags stay.
void CReport::takeDefaultStyle() {
  XOrgProject* project = OrgProjectOf(m_pFactory);
  XPtr<CPropT<CReportStyle, XP_REPORT>> style;
  if (!project || !CPropT<CReportStyle, XP_REPORT>::Create(&style)) return;
  project->FillDesignDefaults(style.get());
  for (const FlagMember& flag : kFlagMembers) style.get()->*flag.member = (m_flags & flag.bit) ? 1 : 0;
  style->members &= ~CReportStyle::M_SELECTION;
  WriteProp(style.get());
}

void CReport::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    if (m_pOwner) m_pOwner->SetValueById(kBeforeValue, &toEnd, kReportClass);
    for (List* list : {&m_groups, &m_sorts, &m_columns})
      while (!list->empty()) {
        XPtr<CDataUnknown> last = list->back();
        m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(last.get()));
        if (!list->empty() && list->back() == last.get()) list->pop_back();  // never loops on a refused removal
      }
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

bool CReport::AcceptChild(CDataUnknown* child) {
  Announce(*this, kChanged);
  List* list = child ? listOf(child->GetClassId()) : nullptr;
  if (!list) return false;
  for (const auto& item : *list)
    if (item->GetKey() == child->GetKey()) return false;
  list->emplace_back(child);
  return true;
}

void CReport::ChildRemoved(CDataUnknown* child) {
  Announce(*this, kChanged);
  List* list = child ? listOf(child->GetClassId()) : nullptr;
  if (!list) return;
  const auto at = std::find_if(list->begin(), list->end(), [&](const XPtr<CDataUnknown>& item) { return item->GetKey() == child->GetKey(); });
  if (at == list->end()) return;
  XPtr<CDataUnknown> item = *at;
  list->erase(at);
  item->Detach();
}

void CReport::OnWatchedDeleted(XDataUnknown* deleted) {
  if (!deleted || deleted->GetClassId() != kFieldDefClass || !m_pFactory) return;
  const LONG id = deleted->GetKey();
  const List groups = m_groups;
  for (const auto& group : groups)
    if (group->GetKey() != id) group->OnWatchedDeleted(deleted);
  for (LONG classId : {kReportGroupItemClass, kReportSortItemClass, kReportSelectionItemClass}) {
    XPtr<XDataUnknown> item;
    if (FindRelated(classId, id, &item)) m_pFactory->NotifyDeleted(item.get());
  }
}

void CReport::ApplyTypeChanges(const CTypeChangeMap& changes) {
  if (!m_condition || m_invalid || changes.empty()) return;
  XObj* const changed = changes.begin()->first;
  XPtr<XIterator> fields, constants;
  m_condition->GetFieldDefs(&fields);
  m_condition->GetConstants(&constants);
  bool concerned = false;
  XPtr<XObj> object;
  for (XIterator* list : {fields.get(), constants.get()})
    while (list && list->GetNext(&object)) concerned = concerned || object.get() == changed;
  if (!concerned) return;
  Announce(*this, kChanged);
  if (m_pFactory && m_pFactory->IsReplaying()) return;
  XPtr<CExpression> copy = m_condition->Copy();
  if (!copy->ChangeTypes(changes)) return;
  const std::vector<BYTE> bytes = copy->IsEmpty() ? std::vector<BYTE>() : CExpressionOnDemand::Bytes(*copy, kCurrentFileVersion);
  SetValueById(kConditionValue, bytes.data(), static_cast<LONG>(bytes.size()));
}

// ---- writing

void CReport::EnumRefs(XAction* visitor) {
  const DWORD version = VersionOf(visitor);
  if (m_condition && !m_invalid) {
    XPtr<XIterator> constants, fields;
    if (!Before(version, kVersion6)) m_condition->GetConstants(&constants);
    m_condition->GetFieldDefs(&fields);
    for (XIterator* list : {constants.get(), fields.get()}) {
      XPtr<XObj> element;
      while (list && list->GetNext(&element)) visitor->VisitRef(element.get());
    }
  }
  m_refs.VisitRefs(visitor, {42, 58, 74, 90, 106, 122, 138, 154, kOddFillValue, kEvenFillValue, 298, 314, 330, 346});
}

void CReport::EnumValues(XAction* visitor) {
  const DWORD version = VersionOf(visitor);
  CExpressionOnDemand condition(kConditionValue, m_invalid ? nullptr : m_condition.get(), &m_kept);
  if (m_condition) visitor->VisitOnDemand(&condition);
  const bool old = Before(version, kVersion6);
  const BYTE flags = old ? static_cast<BYTE>(m_flags & ~kWithPeers) : m_flags;
  visitor->VisitValue(kFlagsValue, &flags, 0);
  if (!old)
    for (LONG id : kRangeIds) visitor->VisitValue(id, &m_values[id], 0);
  m_refs.WriteIds(visitor, {kOddFillValue, kEvenFillValue});
  visitor->VisitValue(212, &m_values[212], 0);
  const double size[2] = {m_size.first, m_size.second};
  visitor->VisitValue(kSizeValue, size, 2);
  for (LONG id : {244, 260, 276}) visitor->VisitValue(id, &m_values[id], 0);
  m_refs.WriteIds(visitor, {42, 58, 74, 90, 106, 122, 138, 154, 298, 314, 330, 346});
  CDataTNamed::EnumValues(visitor);
}

void CReport::EnumChildren(XAction* visitor) {
  const bool old = Before(VersionOf(visitor), kVersion6);
  for (const List* list : {&m_groups, &m_sorts, &m_columns})
    for (const auto& item : *list)
      if (!old || item->GetKey() >= -1) visitor->VisitChild(static_cast<XDataUnknown*>(item.get()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CReport, vlx::kReportClass> g_reportCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kReportClass));

}  // namespace
