#include "charts/copies/CFullCopy.h"

#include <memory>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/copies/CPropCopier.h"
#include "charts/copies/CopyHelpers.h"
#include "charts/designs/CPositionDesign.h"
#include "objects/core/CAutoUpdate.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "orgdata/tree/COffice.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kOwnerKeyValue = 10;  // written only by objects the project owns directly

bool IsRebuiltAfterCopy(LONG classId) { return classId == kChartClass || classId == kLayoutRootClass; }

// Formulas and conditions name their fields by id, and a field may come after them in the list:
// every field exists in the target before anything is copied, and the formula fields are copied
// again once the fields have their types.
template <class F>
void ForEachFieldDef(XProject* project, F&& visit) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<XObj> field; fields && fields->GetNext(&field) && field;)
    if (XChFieldDef* const definition = field->QueryFieldDef()) visit(field.get(), *definition);
}

void MakeFieldDefs(CDataUnknown* target, XProject* source) {
  ForEachFieldDef(source, [&](XObj*, XChFieldDef& from) { CFullCopy::ObtainChild(target, kFieldDefClass, from.GetId()); });
}

// Objects keyed by the field they show or hold.
bool IsKeyedByField(LONG classId) { return classId == kFieldClass || classId == kFieldValueClass; }

// Plain values that name an object which a copy of part of a project makes anew.
struct NamingValue {
  LONG classId;
  LONG valueId;
  LONG namedClass;
};

constexpr NamingValue kNamingValues[] = {
    {kOfficeClass, COffice::kPersonValue, kPersonClass},
    {kAuxLineFormatClass, CAuxFmt::kStartRecordValue, kRecordClass},
    {kAuxLineFormatClass, CAuxFmt::kEndRecordValue, kRecordClass},
};

LONG NamedClassOf(LONG classId, LONG valueId) {
  for (const NamingValue& naming : kNamingValues)
    if (naming.classId == classId && naming.valueId == valueId) return naming.namedClass;
  return 0;
}

}  // namespace

CFullCopy::CFullCopy(XObj* target, IXFieldAssigner* assigner) : m_target(DataObject(target)), m_assigner(assigner) {}

CFullCopy::~CFullCopy() = default;

void CFullCopy::PassOn(CFullCopy& child) const {
  child.m_assigner = m_assigner;
  child.m_idsKept = m_idsKept;
  child.m_translator = m_translator;
}

void CFullCopy::copyFormulasAgain(XProject* target, XProject* source) {
  ForEachFieldDef(source, [&](XObj* field, XChFieldDef& from) {
    XPtr<XChFieldDef> to;
    if (from.GetKind() != efoComputed || !target->GetFieldDef(from.GetId(), &to) || !to) return;
    CFullCopy copy(static_cast<XObj*>(to.get()));
    PassOn(copy);
    copy.Prepare(field);
    Absorb(copy);
  });
}

void CFullCopy::Begin(XObj* source) {
  CDataUnknown* const from = DataObject(source);
  if (!from || !m_target) return;
  m_crossProject = ProjectOf(m_target.get()) != ProjectOf(from);
  m_idsKept = m_idsKept || (m_crossProject && from->GetClassId() == kProjectClass);
  if (m_crossProject && !m_idsKept && !m_translator)
    m_translator = std::make_shared<CCopyTranslator>(ProjectOf(m_target.get()), m_assigner);
}

void CFullCopy::Prepare(XObj* source) {
  CDataUnknown* const from = DataObject(source);
  if (!from || !m_target) return;
  open(from);
  close();
}

void CFullCopy::open(CDataUnknown* from) {
  m_source = XPtr<CDataUnknown>(from);
  XDataFactory* const factory = m_target->GetFactory();
  m_rebuiltBy = IsRebuiltAfterCopy(from->GetClassId()) ? factory : nullptr;
  if (m_rebuiltBy) m_rebuiltBy->BeginObjectCopy(m_target.get());
  Begin(from);
  m_wholeProject = m_crossProject && from->GetClassId() == kProjectClass;
  if (m_wholeProject) MakeFieldDefs(m_target.get(), ProjectOf(from));
  from->DoEnum(this);
}

void CFullCopy::close() {
  CDataUnknown* const from = m_source.get();
  if (m_translator && m_crossProject) translateRefs(from);
  if (m_wholeProject) copyFormulasAgain(ProjectOf(m_target.get()), ProjectOf(from));
  if (m_rebuiltBy) m_rebuiltBy->EndObjectCopy(m_target.get());
  m_source = XPtr<CDataUnknown>();
}

void CFullCopy::VisitValue(LONG id, const void* data, LONG length) {
  if (id == -1 || (id == kOwnerKeyValue && !m_crossProject)) return;
  // Relations pass objects of the source itself: another project cannot take them.
  if (id < 0 && m_crossProject) {
    ++m_dropped;
    return;
  }
  if (const LONG named = TakesNewIds() && data ? NamedClassOf(m_target->GetClassId(), id) : 0)
    return setNamingValue(id, named, *static_cast<const LONG*>(data));
  m_target->SetValueById(id, data, length);
}

void CFullCopy::setNamingValue(LONG id, LONG namedClass, LONG named) {
  if (named != -1 && !m_translator->MadeId(namedClass, named, named)) {
    ++m_dropped;
    named = -1;
  }
  m_target->SetValueById(id, &named, 0);
}

XPtr<CDataUnknown> CFullCopy::MakeCopyOf(CDataUnknown* owner, CDataUnknown* source) {
  if (!source) return {};
  LONG id = source->GetKey();
  // Made once: a second copy of the same source goes onto the first, as under a kept id.
  if (TakesNewIds() && !m_translator->MadeId(source->GetClassId(), id, id)) id = -1;
  XPtr<CDataUnknown> made = ObtainChild(owner, source->GetClassId(), id);
  if (made && m_translator) m_translator->Made(source, made.get());
  return made;
}

void CFullCopy::VisitOnDemand(XOnDmnd* value) {
  if (value) value->Deliver(this);
}

void CFullCopy::VisitChild(XObj* child) { CopyChild(child); }

void CFullCopy::CopyChild(XObj* child) {
  CDataUnknown* const from = DataObject(child);
  if (!from) return;
  // Children come after every value of their owner, so copying them once it is read changes
  // nothing in the order of what is made.
  if (m_queue) m_queue->emplace_back(from);
  else copyBelow(from);
}

void CFullCopy::copyBelow(CDataUnknown* child) {
  struct CLevel {
    std::unique_ptr<CFullCopy> copy;
    std::vector<XPtr<CDataUnknown>> children;
    size_t next;
  };
  std::vector<CLevel> levels;
  const auto start = [&levels](CFullCopy& owner, CDataUnknown* from) {
    const XPtr<CDataUnknown> to = owner.counterpart(from);
    if (!to) return;
    auto copy = std::make_unique<CFullCopy>(static_cast<XDataUnknown*>(to.get()));
    owner.PassOn(*copy);
    std::vector<XPtr<CDataUnknown>> children;
    copy->m_queue = &children;
    copy->open(from);
    copy->m_queue = nullptr;
    levels.push_back({std::move(copy), std::move(children), 0});
  };
  start(*this, child);
  while (!levels.empty()) {
    CLevel& level = levels.back();
    if (level.next < level.children.size()) {
      CFullCopy& owner = *level.copy;
      start(owner, level.children[level.next++].get());
      continue;
    }
    const std::unique_ptr<CFullCopy> done = std::move(level.copy);
    levels.pop_back();
    done->close();
    (levels.empty() ? *this : *levels.back().copy).Absorb(*done);
  }
}

void CFullCopy::CopyInto(CDataUnknown* target, XObj* source) {
  CFullCopy copy(target);
  PassOn(copy);
  copy.Prepare(source);
  Absorb(copy);
}

void CFullCopy::translateRefs(CDataUnknown* source) {
  CPropCopier copier(nullptr, m_assigner);
  copier.TranslateMadeBy(m_translator.get());
  copier.propcpy(m_target.get(), source);
  m_dropped += copier.DroppedCount();
}

bool CFullCopy::CounterpartKey(CDataUnknown* child, LONG& key) {
  key = child->GetKey();
  if (!m_translator || !m_crossProject || !IsKeyedByField(child->GetClassId())) return true;
  XPtr<XChFieldDef> field;
  XProject* const source = ProjectOf(child);
  if (source && source->GetFieldDef(key, &field) && field)
    if (const XPtr<XObj> match = m_translator->Translate(static_cast<XObj*>(field.get())); match && match->QueryFieldDef())
      return key = match->QueryFieldDef()->GetId(), true;
  ++m_dropped;
  return false;
}

XPtr<CDataUnknown> CFullCopy::counterpart(CDataUnknown* child) {
  const LONG classId = child->GetClassId();
  LONG id = 0;
  if (!CounterpartKey(child, id)) return {};
  // The main sub-chart carries its chart's id, so the copy's carries the new chart's.
  if (classId == kSubChartClass && child->GetOwner() && id == child->GetOwner()->GetKey()) id = m_target->GetKey();
  if (classId == kBoxDesignClass && dynamic_cast<CPositionDesign*>(child))
    if (auto* chart = dynamic_cast<XChart*>(m_target.get())) chart->GetBoxDesign(id, nullptr);
  if (id < 0 && m_target->GetClassId() == kReportClass) MakeReportItem(m_target.get(), classId, id);
  return ObtainChild(m_target.get(), classId, id);
}

void CFullCopy::MakeReportItem(CDataUnknown* report, LONG classId, LONG id) {
  auto* items = dynamic_cast<XChReport*>(report);
  if (!items) return;
  switch (classId) {
    case kReportGroupItemClass: items->AddGroupItem(id, nullptr, nullptr); break;
    case kReportSortItemClass: items->AddSortItem(id, nullptr, nullptr); break;
    case kReportSelectionItemClass: items->AddSelItem(id, nullptr, nullptr); break;
    default: break;
  }
}

XPtr<CDataUnknown> CFullCopy::ObtainChild(CDataUnknown* owner, LONG classId, LONG id) {
  if (!owner) return {};
  XPtr<XDataUnknown> found;
  if (owner->GetSubObject(classId, id, &found) && found) return XPtr<CDataUnknown>(DataObject(found.get()));
  XDataFactory* const factory = owner->GetFactory();
  if (!factory) return {};
  CAutoUpdate update(owner);
  const LONG key = id == -1 ? factory->NextKey(classId) : id;
  return XPtr<CDataUnknown>(DataObject(factory->Create(owner, classId, key, nullptr)));
}

}  // namespace vlx
