// The project's life: construction, attachment with its fixed objects, bulk updates, emptying and
// teardown, and its answers as a save choice.
#include "project/CProject.h"
#include "VLZtxx/ClassIds.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/chart/CChart.h"
#include "charts/subcharts/CSubChart.h"
#include "orgdata/fields/CFieldDef.h"
#include "vlx/ILSBoxLayout5.h"

#include "objects/core/CAutoUpdate.h"

namespace vlx {

namespace {

constexpr LONG kDefaultsNotAttached = 10;
constexpr LONG kFixedConstantId = 100;
constexpr LONG kCategoryDefaultsId = -48;
constexpr LONG kDrawingDefaultsId = -36;
constexpr LONG kImportMode = 3;

// Format classes whose record with id 0 is a default that emptying keeps.
constexpr LONG kDefaultRecordClasses[] = {kPictureUrlClass, kPictureFmtClass, kAmountFmtClass, kMoneyFmtClass, kArrowFmtClass, kPageFmtClass, kBoxLayoutClass};

bool keepsDefaultRecord(LONG classId) {
  return std::find(std::begin(kDefaultRecordClasses), std::end(kDefaultRecordClasses), classId) !=
         std::end(kDefaultRecordClasses);
}

}  // namespace

CProject::CProject(XIFHolder* holder) : CDataFactory(holder), CDataHolded(nullptr, 0) {
  m_pFactory = this;
  m_identity.SetAllDates(CProjectIdentity::Now(GetIFHolder()));
}

CProject::~CProject() {
  unComplete();
}

bool CProject::Attach() {
  XPtr<CDataUnknown> keep(this);
  BeginBulkUpdate();
  CDataHolded::Attach();
  if (!m_cacher.Attach(GetIFHolder())) SetStatus(kDefaultsNotAttached, true);
  if (GetResult() <= kFailureAbove) {
    makeFixedObjects(true);
    m_complete = true;
  }
  EndBulkUpdate();
  return GetResult() <= kFailureAbove;
}

void CProject::makeFixedObjects(bool withDefaultGroups) {
  // Each under its own id: the built-in directory -1 must not read as "a new id".
  const auto make = [this](LONG classId, LONG id) { return dynamic_cast<CDataUnknown*>(Create(this, classId, id, nullptr)); };
  make(kConstantClass, kFixedConstantId);
  make(kDefaultsClass, kCategoryDefaultsId);
  make(kDefaultsClass, kDrawingDefaultsId);
  if (withDefaultGroups) {
    m_defaultCriteria = make(kCriteriaClass, 0);
    // The criteria's watcher makes its group; only a missing one is made here.
    XPtr<XDataUnknown> group;
    if (!FindRelated(kRefGroupClass, 0, &group)) group = make(kRefGroupClass, 0);
    m_defaultExpGroup = dynamic_cast<CDataUnknown*>(group.get());
  }
  make(kIndexClass, -1);
  make(kIndexClass, -2);
}

void CProject::OnLastRelease() {
  BeginBulkUpdate();
  unComplete();
  EndBulkUpdate();
  CDataHolded::OnLastRelease();
}

void CProject::BeginBulkUpdate() {
  SuspendNotifications();
  if (m_bulkDepth++ == 0) ClearUndoHistory(true, true);
  BeginUpdate(0, 0, false);
}

LONG CProject::EndBulkUpdate() {
  // Formulas that named a field the fill brought only later are read again, every field there.
  if (m_bulkDepth == 1) {
    const CObjectRegistry::List& listed = m_registry.Listed(kFieldDefClass);
    const std::vector<Held> fieldDefs(listed.begin(), listed.end());
    for (const Held& fieldDef : fieldDefs)
      if (auto* own = dynamic_cast<CFieldDef*>(fieldDef.get())) own->ResolveFunction();
  }
  const LONG result = EndUpdate(0, false);
  if (--m_bulkDepth == 0) SetStatus(result, result > kFailureAbove);
  ResumeNotifications();
  return GetResult();
}

void CProject::Empty() {
  std::vector<Held> doomed;
  m_registry.ForEach([&](LONG cls, LONG id, CDataUnknown* object) {
    const bool kept = (id == 0 && keepsDefaultRecord(cls)) || object == m_defaultExpGroup.get();
    if (!kept) doomed.emplace_back(object);
  });
  for (Held& object : doomed)
    if (object != m_defaultCriteria.get()) NotifyDeleted(static_cast<XDataUnknown*>(object.get()));
  m_currentSubChart.Release();
  m_markedFieldDef.Release();
  makeFixedObjects(false);
  SetStatus(0, true);  // an emptied project has no failure left from what it held before
}

void CProject::unComplete() {
  if (!std::exchange(m_complete, false)) return;
  SuspendNotifications();
  m_currentSubChart.Release();
  m_defaultCriteria.Release();
  m_defaultExpGroup.Release();
  m_markedFieldDef.Release();
  for (Held& role : m_roleFieldDefs) role.Release();
  m_identity.ForgetPasswords();
  m_pictures.ForgetPending();
  m_registry.ForgetKeys();
  m_cacher.ReleaseDefaults();
  m_registry.ReleaseAll();
  ResumeNotifications();
}

bool CProject::enumChoices(int, XIterator** choices) {
  if (choices) *choices = nullptr;
  return true;
}

bool CProject::IsNested() { return (m_bulkDepth > 0 && !m_filling) || m_copyingScenario; }

// Called for every object a read makes: the class id spares the casts of the others.
void CProject::BeginObjectCopy(XDataUnknown* object) {
  if (object && object->GetClassId() == CL6Root::kClassId)
    if (auto* layout = dynamic_cast<CL6Root*>(object)) layout->FinishFill(true);
}

void CProject::EndObjectCopy(XDataUnknown* object) {
  const LONG classId = object ? object->GetClassId() : -1;
  if (classId == CL6Root::kClassId)
    if (auto* layout = dynamic_cast<CL6Root*>(object)) layout->FinishFill(false);
  if (classId == kSubChartClass)
    if (auto* subChart = dynamic_cast<CSubChart*>(object)) subChart->FinishFill();
  if (classId == kChartClass)
    if (auto* chart = dynamic_cast<CChart*>(object)) chart->ProcessPending();  // its boxes are there now
}

// A new top layout being edited, not yet among the project's records: applying it files it.
bool CProject::GetDefaultBoxLayout(vlxls::ILSBoxLayout** out) {
  XPtr<XDataUnknown> layout;
  GetSubObject(kBoxLayoutClass, 0, &layout);
  return XObjCopyRef(dynamic_cast<vlxls::ILSBoxLayout*>(layout.get()), out);
}

bool CProject::CreateL6Layout(vlxl6::ILSBoxLayout** out) {
  auto* owner = dynamic_cast<CDataUnknown*>(GetProjectObject());
  if (!owner) return XNoInterface(out);
  const XPtr<CL6Root> layout(new CL6Root(owner, NextKey(kLayoutRootClass)));
  return XObjCopyRef(static_cast<vlxl6::ILSBoxLayout*>(layout.get()), out);
}

LONG CProject::SetMode(LONG mode) {
  const LONG old = m_mode;
  if (mode == old) return old;
  m_mode = mode;
  if (mode == kImportMode) {
    // An import starts from a project without profiles, directories and reports.
    CAutoUpdate update(static_cast<XProject*>(this));
    for (LONG cls : {kProfileClass, kIndexClass, kReportClass}) {
      const List& objects = m_registry.Listed(cls);
      std::vector<Held> doomed(objects.begin(), objects.end());
      for (Held& object : doomed) Delete(static_cast<XDataUnknown*>(object.get()));
    }
  }
  return old;
}

}  // namespace vlx
