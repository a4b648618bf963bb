#include "files/CLoadStorage.h"

#include <set>
#include <string>
#include <utility>

#include "VLZtxx/ClassIds.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/copies/CFullCopy.h"
#include "files/ObjectStream.h"
#include "files/ProjectAccess.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/CPerson.h"
#include "objects/core/XPlacePair.h"
#include "platform/ResModule.h"
#include "project/CProject.h"
#include "vlx/XCast.h"

namespace GV5 {
namespace {

constexpr LONG kFileTypeKey = 0x24;
constexpr LONG kProductNameKey = 0x63;
constexpr LONG kFieldDefBlobKey = 0xA1;
constexpr LONG kRuleKey = 0x6A;  // a legend item's rule: a criteria id
constexpr LONG kFirstCurrentProjectType = 13;
constexpr LONG kNameKey = 3;
constexpr LONG kPlaceBefore = -20;
constexpr UINT kCriteriaName = 7045;

// Whether the file kind belongs to a version before 7.0 (kinds 1 to 12, four per version).
bool BeforeCurrentVersion(DWORD fileTypeWord) {
  const LONG type = static_cast<LONG>(fileTypeWord & 0xFFFF);
  return type >= 1 && (type - 1) / 4 * 4 + 1 < kFirstCurrentProjectType;
}

}  // namespace

vlx::CDataUnknown* CLoadStorage::find(LONG classId, LONG objectId) {
  if (classId == vlx::kProjectClass) return m_current.empty() ? m_project : nullptr;
  if (m_current.empty()) return nullptr;
  vlx::CDataUnknown* owner = m_current.back().get();
  XPtr<XDataUnknown> found;
  // A stored format record is never read into one made before the read (records are shared and
  // fixed): it is made under its own id. The project's defaults (key 0) take the stored values.
  const bool fresh = objectId != 0 && owner == m_project && vlx::CDataCacher::IsFormatClass(classId);
  // A report's whole-report group (-1) and count column (-2) come from the report itself.
  if (objectId < 0 && owner->GetClassId() == vlx::kReportClass) vlx::CFullCopy::MakeReportItem(owner, classId, objectId);
  if (!fresh)
    if (vlx::CDataUnknown* part = madePart(owner, classId, objectId)) return part;
  if (!fresh && owner->GetSubObject(classId, objectId, &found)) return vlx::XCast<vlx::CDataUnknown>(found.get());
  if (owner == m_project && classId == vlx::kLayoutRootClass && objectId == vlx::CL6Root::kDefaultLayoutKey)
    return defaultLayout();
  if (objectId < 0) return nullptr;  // fixed parts are never made anew
  if (fresh && !vlx::CDataCacher::CanCreate(classId)) {
    m_unreadable = true;
    return nullptr;
  }
  // The owner has just been asked for the key, unless the record is fresh.
  using EKeyCheck = vlx::CDataFactory::EKeyCheck;
  return m_project->CreateChild(owner, classId, objectId, fresh ? EKeyCheck::kAsk : EKeyCheck::kNoneHeld);
}

// What GetSubObject finds of these, found where the owner keeps it, without a reference and a cast.
vlx::CDataUnknown* CLoadStorage::madePart(vlx::CDataUnknown* owner, LONG classId, LONG objectId) {
  if (classId == vlx::kFieldClass) {
    vlx::CPosition* const box = openBox(owner);
    if (!box) return nullptr;
    box->LoadOnDemand(vlx::CDataUnknown::kOnDemandChildren);
    return box->ShownFields().Find(objectId);
  }
  if (classId == vlx::kFieldValueClass && owner->GetClassId() == vlx::kPersonClass) {
    auto* const person = vlx::XCast<vlx::CPerson>(owner);
    if (!person) return nullptr;
    person->LoadOnDemand(vlx::CDataUnknown::kOnDemandChildren);
    return person->FindFieldVal(objectId);
  }
  return nullptr;
}

bool CLoadStorage::keptConnector(vlx::CDataUnknown* owner, LONG classId, LONG objectId) {
  if (classId != vlx::kConnectorClass) return false;
  vlx::CPosition* box = openBox(owner);
  if (!box || !box->KeepsConnector(objectId)) return false;
  m_keptBox = box;
  m_keptConnector = objectId;
  return true;
}

vlx::CPosition* CLoadStorage::openBox(vlx::CDataUnknown* owner) {
  if (owner != m_castOwner) {
    m_castOwner = owner;
    m_castBox = owner->GetClassId() == vlx::kPositionClass ? vlx::XCast<vlx::CPosition>(owner) : nullptr;
  }
  return m_castBox;
}

// A connector the box cannot make leaves the box current for what the connector holds.
void CLoadStorage::makeKeptConnector() {
  XPtr<XDataUnknown> found;
  vlx::CPosition* const box = std::exchange(m_keptBox, nullptr);
  vlx::CDataUnknown* connector = nullptr;
  if (box->GetSubObject(vlx::kConnectorClass, std::exchange(m_keptConnector, -1), &found)) connector = vlx::XCast<vlx::CDataUnknown>(found.get());
  open(connector ? connector : m_current.back().get());
}

// An opened project has its default layout only from its file; it keeps its fixed key.
vlx::CDataUnknown* CLoadStorage::defaultLayout() {
  XPtr<vlx::CL6Root> layout(new vlx::CL6Root(m_project, vlx::CL6Root::kDefaultLayoutKey));
  auto* self = static_cast<XDataUnknown*>(layout.get());
  const bool made = m_project->Create(static_cast<XDataUnknown*>(m_project), vlx::kLayoutRootClass, vlx::CL6Root::kDefaultLayoutKey, self) == self;
  return made ? layout.get() : nullptr;
}

bool CLoadStorage::BeginObject(LONG classId, LONG objectId, bool output) {
  if (!output) return true;
  const bool rule = m_oldFile && !m_replaying && m_skip == 0 && !m_current.empty() && classId == vlx::kClampingItemClass;
  if (m_rule.Active() || rule) {
    m_rule.Begin(classId, objectId);
    return true;
  }
  if (m_skip > 0 || (m_began && m_current.empty())) {
    ++m_skip;
    return false;
  }
  m_began = true;
  if (m_keptBox) makeKeptConnector();  // a connector holds nothing: one that does is made to refuse it
  if (m_oldFile) takeOldIds(classId, objectId);
  vlx::CDataUnknown* const owner = m_current.empty() ? nullptr : m_current.back().get();
  if (!m_read.Add({owner, classId, objectId})) m_duplicated = true;
  // A kept connector opens no level of its own until it holds something its box cannot keep.
  if (!m_duplicated && owner && keptConnector(owner, classId, objectId)) return true;
  vlx::CDataUnknown* object = m_duplicated ? nullptr : find(classId, objectId);
  if (!object) {
    m_skip = 1;
    return false;
  }
  // A group the project made for a criteria that came first takes its place in the file's order.
  if (classId == vlx::kRefGroupClass && owner == m_project) placeLast(object);
  open(object);
  m_project->BeginObjectCopy(object);
  return true;
}

void CLoadStorage::open(vlx::CDataUnknown* object) {
  m_current.emplace_back(object);
  m_read.Open();
}

XPtr<vlx::CDataUnknown> CLoadStorage::close() {
  XPtr<vlx::CDataUnknown> ending = std::move(m_current.back());
  m_current.pop_back();
  // A box that is no longer open may go: a kept connector's level holds its box again.
  if (ending.get() == m_castOwner && (m_current.empty() || m_current.back().get() != ending.get())) {
    m_castOwner = nullptr;
    m_castBox = nullptr;
  }
  m_read.Close();
  return ending;
}

void CLoadStorage::placeLast(vlx::CDataUnknown* group) {
  const vlx::XPlacePair last{static_cast<XDataUnknown*>(group), nullptr};
  m_project->SetValueById(kPlaceBefore, &last, vlx::kRefGroupClass);
}

void CLoadStorage::setValue(LONG key, const void* data, LONG count) {
  vlx::CDataUnknown* const object = m_current.back().get();
  // The few values that are taken apart go their own way: the others take only `this` past their call.
  if (object == m_project || key == kFieldDefBlobKey || (m_oldFile && key == kRuleKey)) return setApart(object, key, data, count);
  hand(object, key, data, count);
}

void CLoadStorage::setApart(vlx::CDataUnknown* object, LONG key, const void* data, LONG count) {
  if (object == m_project) {
    if (key == kFileTypeKey && data) {
      const DWORD word = *static_cast<const DWORD*>(data);
      m_project->GetIdentity().SetOriginWord(static_cast<LONG>(word));
      m_oldFile = BeforeCurrentVersion(word);
      // Templates are of kinds 0 to 2: a template of another kind is one that no file can hold,
      // and the project could never be saved again.
      if (vlx::files::IsTemplateFileType(static_cast<LONG>(word & 0xFFFF)) && (word >> 16) > ettBranch) m_unreadable = true;
    }
    if (key == kFileTypeKey || key == kProductNameKey) return;
  }
  if (key == kFieldDefBlobKey && object->GetClassId() == vlx::kFieldDefClass) {
    const auto* bytes = static_cast<const BYTE*>(data);
    m_fieldDefBlobs[object->GetKey()].assign(bytes, bytes + count);
    return;
  }
  if (m_oldFile && key == kRuleKey && object->GetClassId() == vlx::kLegendItemClass) mapRuleValue(data);
  hand(object, key, data, count);
}

void CLoadStorage::hand(vlx::CDataUnknown* object, LONG key, const void* data, LONG count) {
  object->SetValueById(key, data, count);
  // A record that cannot hold what it was given (a grid beyond its cell limit) refuses the file.
  if (m_project->GetStatus() == kCannotRead) m_unreadable = true;
}

void CLoadStorage::endRule(LONG classId, LONG objectId) {
  if (m_rule.End(classId, objectId)) takeRule();
}

void CLoadStorage::endOpen() {
  XPtr<vlx::CDataUnknown> ending = close();
  if (m_oldFile) endOld(ending.get());
  if (ending.get() == m_project) {
    for (auto& [id, blob] : m_fieldDefBlobs) {
      XPtr<XDataUnknown> fieldDef;
      if (m_project->GetSubObject(vlx::kFieldDefClass, id, &fieldDef))
        if (auto* target = vlx::XCast<vlx::CDataUnknown>(fieldDef.get()))
          target->SetValueById(kFieldDefBlobKey, blob.data(), static_cast<LONG>(blob.size()));
    }
    m_fieldDefBlobs.clear();
  }
  m_project->EndObjectCopy(ending.get());
}

void CLoadStorage::takeOldIds(LONG classId, LONG& objectId) {
  vlx::CDataUnknown* const owner = m_current.empty() ? nullptr : m_current.back().get();
  const bool inRule = owner && owner->GetClassId() == vlx::kClampingItemClass;
  if (inRule && (classId == vlx::kRefGroupClass || classId == vlx::kBoxDesignClass)) {
    objectId = owner->GetKey();
  } else if (classId == vlx::kRefGroupClass && owner == m_project && objectId > 0) {  // negative ids are never made
    XPtr<XDataUnknown> existing;
    if (!m_project->GetSubObject(vlx::kCriteriaClass, objectId, &existing)) m_project->CreateCriteria(nullptr, objectId);
  }
}

void CLoadStorage::takeRule() {
  const CRuleRecording rule = std::exchange(m_rule, CRuleRecording());
  LONG id = equalCriteria(rule);
  // A hierarchy's rules hold one item per criteria: a second rule of that condition gets its own.
  if (id >= 0 && m_read.Contains({m_current.back().get(), vlx::kClampingItemClass, id})) id = -1;
  if (id < 0) {
    // A new criteria brings its rule item into every hierarchy's rules.
    id = m_project->CreateCriteria(nullptr, -1);
    if (id >= 0) m_madeForRules.insert(id);
  }
  if (id < 0) id = rule.StoredId();
  m_criteriaIds[rule.StoredId()] = id;
  m_replaying = true;
  rule.Replay(*this, id);
  m_replaying = false;
}

namespace {

// The saved condition of a criteria, in the form the files before 7.0 hold it.
class CConditionOf : public vlx::XAction {
public:
  void VisitOnDemand(XOnDmnd* value) override {
    if (value) value->Deliver(this);
  }
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id == kConditionKey && data && length > 0) bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + length);
  }
  const DWORD* GetVersion() override { return &m_version; }

  static constexpr LONG kConditionKey = 17;
  std::vector<BYTE> bytes;

private:
  DWORD m_version = 0x600F2;
};

}  // namespace

// The criteria whose condition is the rule group's, one of the group's name first; -1 for none
// or for a group without a condition.
LONG CLoadStorage::equalCriteria(const CRuleRecording& rule) {
  const std::vector<BYTE> condition = rule.GroupCondition();
  if (condition.empty()) return -1;
  const CString name(rule.GroupName().c_str());
  XPtr<XIterator> all;
  m_project->EnumCriteria(&all);
  LONG found = -1;
  if (all) all->Restart();
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) {
    XDataUnknown* criteria = item->QueryData();
    if (!criteria || criteria->GetKey() == 0) continue;
    CConditionOf saved;
    criteria->DoEnum(&saved);
    if (saved.bytes != condition) continue;
    auto* named = vlx::XCast<vlx::CDataUnknown>(criteria);
    if (named && named->GetName() == name) return criteria->GetKey();
    if (found < 0) found = criteria->GetKey();
  }
  return found;
}

void CLoadStorage::mapRuleValue(const void*& data) {
  if (!data) return;
  const LONG stored = *static_cast<const LONG*>(data);
  if (stored == -1) return;
  const auto found = m_criteriaIds.try_emplace(stored, 0).first;
  m_mappedRule = found->second;
  data = &m_mappedRule;
}

// Rule ids hold within the hierarchy whose rules (and charts) they name. A rule's group has given
// its criteria the group's name by now.
void CLoadStorage::endOld(vlx::CDataUnknown* ending) {
  const LONG classId = ending->GetClassId();
  if (classId == vlx::kHierarchyClass) m_criteriaIds.clear();
  vlx::CDataUnknown* const owner = m_current.empty() ? nullptr : m_current.back().get();
  const bool ruleGroup = classId == vlx::kRefGroupClass && owner && owner->GetClassId() == vlx::kClampingItemClass;
  if (ruleGroup && m_madeForRules.count(ending->GetKey())) nameUniquely(ending->GetKey());
}

// A name that another criteria has gets the first free number in place of its trailing digits.
void CLoadStorage::nameUniquely(LONG criteriaId) {
  XPtr<XDataUnknown> found;
  auto* criteria = m_project->GetSubObject(vlx::kCriteriaClass, criteriaId, &found) ? vlx::XCast<vlx::CDataUnknown>(found.get()) : nullptr;
  if (!criteria) return;
  std::set<std::u16string> taken;
  XPtr<XIterator> all;
  m_project->EnumCriteria(&all);
  if (all) all->Restart();
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;)
    if (auto* other = vlx::XCast<vlx::CDataUnknown>(item->QueryData()); other && other != criteria) taken.insert(other->GetName().str());
  CString name = criteria->GetName();
  if (name.IsEmpty()) AfxLoadString(kCriteriaName, name);
  std::u16string text = name.str();
  if (taken.count(text)) {
    const std::u16string base = text.substr(0, text.find_last_not_of(u"0123456789 ") + 1);
    for (int number = 1; taken.count(text); ++number) text = base + FromUtf8(std::to_string(number)).str();
  }
  if (text != criteria->GetName().str()) criteria->SetValueById(kNameKey, text.data(), static_cast<LONG>(text.size()));
}

}  // namespace GV5
