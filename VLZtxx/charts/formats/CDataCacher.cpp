#include "charts/formats/CDataCacher.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/boxlayout5/CBoxLayout.h"
#include "charts/formats/CAmountFmt.h"
#include "charts/formats/CAmountFmt0.h"
#include "charts/formats/CArrowFmt.h"
#include "charts/formats/CBckFmt.h"
#include "charts/formats/CBoxFmt.h"
#include "charts/formats/CLineFmt.h"
#include "charts/formats/CLogFont.h"
#include "charts/formats/CMoneyFmt.h"
#include "charts/formats/CMoneyFmt0.h"
#include "charts/formats/CPictureFmt.h"
#include "charts/formats/CPictureUrl.h"
#include "charts/formats/CShadow.h"
#include "charts/formats/CSpacingFmt.h"
#include "charts/formats/CSubChartFmt.h"
#include "charts/formats/CSubChartFmt0.h"
#include "charts/formats/CTextFmt.h"
#include "vlx/XCast.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace vlx {

namespace {

struct ClassRow {
  LONG classId;
  CDataCacher::Creator create;
  CDataCacher::PropertyHash hash = nullptr;  // none: every record of the class hashes alike
};

// The cached classes; a class whose record type is not in this library yet has no creator.
const ClassRow kClasses[] = {
    {kPictureUrlClass, &CDataCacher::Make<CPictureUrl>, &CPictureUrl::PropertyHash},
    {kPictureFmtClass, &CDataCacher::Make<CPictureFmt>},
    {kAmountFmtClass, &CDataCacher::Make<CAmountFmt>},
    {kMoneyFmtClass, &CDataCacher::Make<CMoneyFmt>},
    {kArrowFmtClass, &CDataCacher::Make<CArrowFmt>},
    {kLineFmtClass, &CDataCacher::Make<CLineFmt>, &CLineFmt::PropertyHash},
    {kFontFmtClass, &CDataCacher::Make<CLogFont>, &CLogFont::PropertyHash},
    {kTextFmtClass, &CDataCacher::Make<CTextFmt>, &CTextFmt::PropertyHash},
    {kBckFmtClass, &CDataCacher::Make<CBckFmt>, &CBckFmt::PropertyHash},
    {kBoxFmtClass, &CDataCacher::Make<CBoxFmt>, &CBoxFmt::PropertyHash},
    {kShadowFmtClass, &CDataCacher::Make<CShadow>, &CShadow::PropertyHash},
    {kPageFmtClass, &CDataCacher::Make<CSubChartFmt>},
    {kSpacingFmtClass, &CDataCacher::Make<CSpacingFmt>},
    {kBoxLayoutClass, &CDataCacher::Make<CBoxLayout>},
    {kLayoutRootClass, &CDataCacher::Make<CL6Root>},
};

// Layouts go before the records they use, picture addresses last.
constexpr LONG kPurgeOrder[] = {kLayoutRootClass, kBoxLayoutClass, kPageFmtClass, kSpacingFmtClass, kPictureFmtClass,
                                kAmountFmtClass, kMoneyFmtClass, kArrowFmtClass, kLineFmtClass, kFontFmtClass,
                                kTextFmtClass, kBckFmtClass, kBoxFmtClass, kShadowFmtClass, kPictureUrlClass};

// The creators that other libraries (or tests) enter for the classes without one here.
struct COutsideCreators {
  std::mutex lock;
  std::map<LONG, CDataCacher::Creator> creators;
};

COutsideCreators& Outside() {
  static COutsideCreators outside;
  return outside;
}

static_assert(std::size(kClasses) == CDataCacher::kClassCount);

// The record classes are numbered closely: a table over their range finds a class's row at once,
// as every format a new box takes asks for it.
constexpr LONG kFirstDense = kPictureUrlClass;
constexpr LONG kDenseCount = kBoxLayoutClass - kFirstDense + 1;

int scanFor(LONG classId) {
  const auto row = std::find_if(std::begin(kClasses), std::end(kClasses), [&](const ClassRow& r) { return r.classId == classId; });
  return row == std::end(kClasses) ? -1 : static_cast<int>(row - std::begin(kClasses));
}

// The class's row in kClasses, -1 for a class not cached.
int slotOf(LONG classId) {
  static const std::array<int, kDenseCount> dense = [] {
    std::array<int, kDenseCount> slots{};
    for (LONG i = 0; i < kDenseCount; ++i) slots[i] = scanFor(kFirstDense + i);
    return slots;
  }();
  const LONG at = classId - kFirstDense;
  return at >= 0 && at < kDenseCount ? dense[at] : scanFor(classId);
}

const ClassRow* rowOf(LONG classId) {
  const int slot = slotOf(classId);
  return slot < 0 ? nullptr : &kClasses[slot];
}

}  // namespace

CDataCacher::CClassEntry::CClassEntry(LONG classId, Creator create) : m_classId(classId) {
  std::lock_guard<std::mutex> held(Outside().lock);
  Outside().creators[classId] = create;
}

CDataCacher::CClassEntry::~CClassEntry() {
  std::lock_guard<std::mutex> held(Outside().lock);
  Outside().creators.erase(m_classId);
}

CDataCacher::CDataCacher(CDataUnknown& project, XRecordMaps& maps) : m_project(project), m_maps(maps) {
  for (size_t i = 0; i < kClassCount; ++i) {
    m_classes[i].create = kClasses[i].create;
    m_classes[i].hash = kClasses[i].hash;
  }
}

bool CDataCacher::IsFormatClass(LONG classId) { return rowOf(classId) != nullptr; }

bool CDataCacher::CanCreate(LONG classId) {
  const ClassRow* row = rowOf(classId);
  return row && creatorOf(classId, row->create) != nullptr;
}

CDataCacher::Creator CDataCacher::creatorOf(LONG classId, Creator own) {
  if (own) return own;
  std::lock_guard<std::mutex> held(Outside().lock);
  const auto it = Outside().creators.find(classId);
  return it == Outside().creators.end() ? nullptr : it->second;
}

CDataCacher::Entry* CDataCacher::entryOf(LONG classId) {
  const int slot = slotOf(classId);
  if (slot < 0) return nullptr;
  Entry& entry = m_classes[slot];
  return creatorOf(classId, entry.create) ? &entry : nullptr;
}

CDataCached* CDataCacher::make(LONG classId, Entry& entry, LONG key) {
  const Creator create = creatorOf(classId, entry.create);
  if (!create) return nullptr;
  LONG next = key;
  CDataCached* made = create(&m_project, &next);
  if (made) entry.nextKey = std::max(entry.nextKey, next);
  return made;
}

XDataUnknown* CDataCacher::GetCached(XProperty* property, LONG classId) {
  Entry* entry = entryOf(classId);
  if (!entry || !property) return nullptr;
  XDataFactory* factory = m_project.GetFactory();
  const bool settled = !factory || !factory->IsSuspended();  // a read hands records their values after attaching them
  if (CDataCached* found = entry->index.Find(property, entry->hash ? entry->hash(property) : 0, settled)) return found;
  XPtr<CDataCached> made(make(classId, *entry, entry->nextKey));
  if (!made) return nullptr;
  XVariant value;
  value.SetObject(property);
  made->CallSetValue(value);
  if (!made->Attach()) return nullptr;
  return made.get();  // the container holds it now
}

XDataUnknown* CDataCacher::CreateCached(LONG classId, LONG key) {
  Entry* entry = entryOf(classId);
  if (!entry) return nullptr;
  if (key == -1) key = entry->nextKey;
  Records* records = m_maps.RecordsOf(classId);
  if (key < 0 || (records && records->count(key) && !moveAside(*entry, *records, key))) return nullptr;
  CDataCached* made = make(classId, *entry, key);
  if (made) made->AddRef();
  return made;
}

// The owners of the record keep it; only its id changes, so the stored record can take the id.
// The defaults (key 0) are the project's own and take the stored values instead.
bool CDataCacher::moveAside(Entry& entry, Records& records, LONG key) {
  XDataFactory* factory = m_project.GetFactory();
  if (key == 0 || !factory || !factory->IsSuspended()) return false;
  auto node = records.extract(key);
  auto* record = XCast<CDataCached>(node.mapped());
  const LONG free = std::max(entry.nextKey, records.empty() ? 1 : records.rbegin()->first + 1);
  if (!record) {
    records.insert(std::move(node));
    return false;
  }
  entry.index.Remove(record, key);
  record->Rekey(free);
  node.key() = free;
  records.insert(std::move(node));
  entry.index.Add(record);
  entry.nextKey = free + 1;
  return true;
}

CDataCacher::~CDataCacher() {
  m_handle.reset();
  if (!m_provider) return;
  m_provider->SetNotify(nullptr);
  m_provider->Release();
}

void CDataCacher::AllowDownloads(bool allow) {
  if (m_provider) m_provider->EnableDownload(allow);
}

bool CDataCacher::Attach(XIFHolder* holder) {
  if (!m_provider && holder && (m_provider = holder->createImageProvider())) {
    m_provider->EnableDownload(false);
    m_provider->SetNotify(&m_relay);
  }
  Entry* layouts = entryOf(kBoxLayoutClass);
  CDataCached* const made[] = {new CSubChartFmt0(&m_project, holder), new CPictureUrl(&m_project, 0),
                               layouts ? make(kBoxLayoutClass, *layouts, 0) : nullptr,
                               new CAmountFmt0(&m_project, holder), new CMoneyFmt0(&m_project, holder),
                               new CArrowFmt(&m_project, 0)};
  constexpr size_t kLayoutDefault = 2;
  bool attached = true;
  for (size_t i = 0; i < m_defaults.size(); ++i) {
    XPtr<CDataCached> record(made[i]);  // the ones after a refused record go unused
    if (!attached || (i == kLayoutDefault && !layouts)) continue;
    m_defaults[i] = record;
    attached = record && record->Attach();
  }
  return attached;
}

void CDataCacher::ReleaseDefaults() {
  m_handle.reset();
  if (m_provider) m_provider->SetNotify(nullptr);
  m_relay.Clear();
  for (Entry& entry : m_classes) entry.index.Clear();  // the container is emptied next
  for (auto& record : m_defaults) record = XPtr<CDataCached>();
}

CRecordIndex* CDataCacher::indexOf(CDataUnknown* child, CDataCached** record) {
  const int slot = slotOf(child->GetClassId());
  if (slot < 0 || !(*record = XCast<CDataCached>(child))) return nullptr;
  return &m_classes[slot].index;
}

void CDataCacher::Accepted(CDataUnknown* child) {
  CDataCached* record = nullptr;
  if (CRecordIndex* index = indexOf(child, &record)) index->Add(record);
}

void CDataCacher::Removing(CDataUnknown* child) {
  CDataCached* record = nullptr;
  if (CRecordIndex* index = indexOf(child, &record)) index->Remove(record, record->GetKey());
}

void CDataCacher::PurgeCached() {
  for (LONG classId : kPurgeOrder) {
    Records* records = m_maps.RecordsOf(classId);
    if (!records) continue;
    std::vector<XPtr<CDataUnknown>> unused;
    // Records under negative keys are the project's fixed ones (its default layout): nothing needs
    // to use them for them to stay.
    for (auto& [key, record] : *records)
      if (auto* cached = XCast<CDataCached>(record); key >= 0 && cached && cached->UseCount() < 2) unused.emplace_back(record);
    for (auto& record : unused) record->Detach();
  }
}

namespace {

// Counts the references an object and everything it holds name, per object.
class CHeldCensus final : public XAction {
public:
  explicit CHeldCensus(std::map<XDataUnknown*, LONG>& held) : m_held(held) {}
  void VisitRef(XObj* object) override {
    if (XDataUnknown* data = object ? object->QueryData() : nullptr) ++m_held[data];
  }
  void VisitChild(XObj* child) override {
    if (XDataUnknown* data = child ? child->QueryData() : nullptr) data->DoEnum(this);
  }

private:
  std::map<XDataUnknown*, LONG>& m_held;
};

}  // namespace

// In the purge's order, so that the records a taken record uses are counted before their turn.
std::vector<XDataUnknown*> CDataCacher::KeptOnlyBy(std::map<XDataUnknown*, LONG> held) {
  std::vector<XDataUnknown*> kept;
  for (LONG classId : kPurgeOrder) {
    Records* records = m_maps.RecordsOf(classId);
    if (!records) continue;
    for (auto& [key, record] : *records) {
      // A record only the cache holds is not taken: a write may name one by its id alone.
      auto* cached = XCast<CDataCached>(record);
      const auto found = cached && key >= 0 ? held.find(static_cast<XDataUnknown*>(record)) : held.end();
      if (found == held.end()) continue;
      const LONG others = cached->UseCount() - 1 - found->second;
      if (others < 0) return {};
      if (others > 0) continue;
      kept.push_back(static_cast<XDataUnknown*>(record));
      CHeldCensus census(held);
      record->DoEnum(&census);
    }
  }
  return kept;
}

}  // namespace vlx
