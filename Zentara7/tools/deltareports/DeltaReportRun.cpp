#include "tools/deltareports/DeltaReportRun.h"

#include <string>
#include <unordered_map>

#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/PositionsList.h"
#include "platform/ResModule.h"
#include "tools/deltareports/DRXml.h"
#include "tools/deltareports/ReportTexts.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace DeltaReports {

namespace {

constexpr DWORD kCloneFlag = 0x4;
constexpr LONG kCalculatedKind = 3;
constexpr UINT kMissingFieldString = 686;

XLocaleInfo* LocaleOf(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getLocaleInfo() : nullptr;
}

bool IsClone(XChPosition* position) { return (position->GetFlags(0) & kCloneFlag) != 0; }

XPtr<XChart> FindChart(XProject* project, LONGLONG id) {
  if (!project) return {};
  return XPtr<XChart>(dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(id), static_cast<LONG>(id >> 32))));
}

EFieldType KeyType(XProject* project, LONG fieldId) {
  XPtr<XChFieldDef> definition;
  if (!project || !project->GetFieldDef(fieldId, &definition) || !definition) ThrowUnexpected();
  return definition->GetType();
}

// Name to definition over a project's definitions, in project order: of two with one name the
// later one stays.
std::unordered_map<std::u16string, XPtr<XChFieldDef>> NameTable(XProject* project) {
  std::unordered_map<std::u16string, XPtr<XChFieldDef>> table;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  XPtr<vlx::XObj> item;
  while (definitions && definitions->GetNext(&item)) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    if (!definition) continue;
    CString name;
    XObjectGetName(definition.get(), name);
    table[name.str()] = definition;
  }
  return table;
}

CString NameOf(XChFieldDef* definition) {
  CString name;
  XObjectGetName(definition, name);
  return name;
}

template <class Visit>
void ForEachRealPosition(XChart* chart, Visit visit) {
  chart->ForEachBox(
      [](XChPosition* position, void* context) {
        if (!IsClone(position)) (*static_cast<Visit*>(context))(position);
      },
      &visit, 1, 1);
}

}  // namespace

void ThrowUnexpected() { throw 1; }

const CString& MissingFieldText() {
  static CString text;
  if (text.IsEmpty()) AfxLoadString(kMissingFieldString, text);
  return text;
}

CDeltaReportRun::CDeltaReportRun(const TDeltaReportSettings& settings) : m_settings(settings) {
  MissingFieldText();
  m_withReference = (settings.flags & TDeltaReportSettings::CompareToReference) && settings.refProject;
  if (m_withReference) {
    m_refKeyType = KeyType(settings.refProject.get(), settings.refKeyField);
    m_refChart = FindChart(settings.refProject.get(), settings.refChartId);
    if (!m_refChart) ThrowUnexpected();
  }
  m_previousValues = (settings.flags & TDeltaReportSettings::PreviousValues) != 0;
  m_compareKeyType = KeyType(settings.compareProject.get(), settings.compareKeyField);
  m_toKeyType = KeyType(settings.toProject.get(), settings.toKeyField);
  m_compareChart = FindChart(settings.compareProject.get(), settings.compareChartId);
  m_toChart = FindChart(settings.toProject.get(), settings.toChartId);
  if (!m_compareChart || !m_toChart) ThrowUnexpected();
}

CDeltaReportRun::~CDeltaReportRun() = default;

// --- Key indexes ---

void CDeltaReportRun::CountOccurrences(XChart* chart, LONG keyField, EFieldType keyType, OccurrenceMap& occurrences) {
  occurrences.clear();
  std::unique_ptr<CVariantMap> counts(CreateVariantMap(keyType));
  if (!counts) ThrowUnexpected();
  ForEachRealPosition(chart, [&](XChPosition* position) {
    XPtr<XChField> field;
    if (!position->GetField(keyField, &field) || !field) return;
    XVariant value;
    XGetItemValue(field.get(), value);
    LONG occurrence = 0;
    if (counts->Lookup(value, occurrence)) ++occurrence;
    counts->SetAt(value, occurrence);
    occurrences[position] = occurrence;
  });
}

void CDeltaReportRun::FillIndex(XChart* chart, std::unique_ptr<CVariantMultiMap>& index, EFieldType keyType,
                                bool reference) {
  if (!index) index.reset(CreateVariantMultiMap(keyType));
  if (!index) ThrowUnexpected();
  chart->ForEachBox(reference ? &CDeltaReportRun::IndexRefPosition : &CDeltaReportRun::IndexComparePosition, this, 1, 1);
}

void CDeltaReportRun::BuildKeyIndexes() {
  CountOccurrences(m_compareChart.get(), m_settings.compareKeyField, m_compareKeyType, m_compareOccurrences);
  CountOccurrences(m_toChart.get(), m_settings.toKeyField, m_toKeyType, m_toOccurrences);
  FillIndex(m_compareChart.get(), m_compareIndex, m_compareKeyType, false);
  if (!m_withReference) return;
  CountOccurrences(m_refChart.get(), m_settings.refKeyField, m_refKeyType, m_refOccurrences);
  FillIndex(m_refChart.get(), m_refIndex, m_refKeyType, true);
}

void CDeltaReportRun::IndexComparePosition(XChPosition* position, void* run) {
  static_cast<CDeltaReportRun*>(run)->IndexPosition(position, false);
}

void CDeltaReportRun::IndexRefPosition(XChPosition* position, void* run) {
  static_cast<CDeltaReportRun*>(run)->IndexPosition(position, true);
}

// A position without its key field is not indexed: it stays unmatched.
void CDeltaReportRun::IndexPosition(XChPosition* position, bool reference) {
  if (IsClone(position)) return;
  XPtr<XChField> field;
  if (!position->GetField(reference ? m_settings.refKeyField : m_settings.compareKeyField, &field) || !field) return;
  CTaggedKey key;
  XGetItemValue(field.get(), key.value);
  key.tag = reference ? GetRefOccurrence(position) : GetCompareOccurrence(position);
  auto& positions = reference ? m_refIndexed : m_compareIndexed;
  (reference ? m_refIndex : m_compareIndex)->SetAt(key, static_cast<LONG>(positions.size()));
  positions.emplace_back(position);
}

namespace {
LONG OccurrenceIn(const std::map<XChPosition*, LONG>& occurrences, XChPosition* position) {
  const auto at = occurrences.find(position);
  return at == occurrences.end() ? 0 : at->second;
}
}  // namespace

LONG CDeltaReportRun::GetCompareOccurrence(XChPosition* position) const { return OccurrenceIn(m_compareOccurrences, position); }
LONG CDeltaReportRun::GetToOccurrence(XChPosition* position) const { return OccurrenceIn(m_toOccurrences, position); }
LONG CDeltaReportRun::GetRefOccurrence(XChPosition* position) const { return OccurrenceIn(m_refOccurrences, position); }

// --- Matching ---

XChPosition* CDeltaReportRun::Lookup(CVariantMultiMap* index, const std::vector<XPtr<XChPosition>>& positions,
                                     XChField* keyField, EFieldType keyType, XProject* keyProject, LONG occurrence) {
  CTaggedKey key;
  key.tag = occurrence;
  if (keyField->GetType() == keyType) {
    XGetItemValue(keyField, key.value);
  } else {
    XPtr<XChFieldVal> value;
    if (!keyField->GetFieldVal(&value) || !value ||
        !vlxutils::XConvertFieldVal(value.get(), keyType, LocaleOf(keyProject), key.value))
      return nullptr;
  }
  LONG found = -1;
  if (!index->Lookup(key, found) || found < 0 || static_cast<size_t>(found) >= positions.size()) return nullptr;
  return positions[static_cast<size_t>(found)].get();
}

XChPosition* CDeltaReportRun::MatchInCompare(XChPosition* toPos) {
  if (!m_compareIndex) ThrowUnexpected();
  XPtr<XChField> field;
  if (!toPos || !toPos->GetField(m_settings.toKeyField, &field) || !field) return nullptr;
  return Lookup(m_compareIndex.get(), m_compareIndexed, field.get(), m_compareKeyType, m_settings.compareProject.get(),
                GetToOccurrence(toPos));
}

XChPosition* CDeltaReportRun::MatchInReference(XChPosition* position, bool fromCompare) {
  if (!m_refIndex) ThrowUnexpected();
  XPtr<XChField> field;
  const LONG keyField = fromCompare ? m_settings.compareKeyField : m_settings.toKeyField;
  if (!position || !position->GetField(keyField, &field) || !field) return nullptr;
  return Lookup(m_refIndex.get(), m_refIndexed, field.get(), m_refKeyType, m_settings.refProject.get(),
                fromCompare ? GetCompareOccurrence(position) : GetToOccurrence(position));
}

// --- Field maps and comparison ---

void CDeltaReportRun::MapFields() {
  m_compareToMap.clear();
  m_compareRefMap.clear();
  m_toRefMap.clear();
  XProject* compare = m_settings.compareProject.get();
  const auto toNames = NameTable(m_settings.toProject.get());
  const auto pair = [](const auto& names, XChFieldDef* definition) -> LONG {
    const auto at = names.find(NameOf(definition).str());
    return at != names.end() && at->second->GetType() == definition->GetType() ? at->second->GetId() : -1;
  };
  std::vector<XPtr<XChFieldDef>> reported;
  for (const LONG id : m_settings.fields) {
    XPtr<XChFieldDef> definition;
    if (!compare->GetFieldDef(id, &definition) || !definition) ThrowUnexpected();
    reported.push_back(definition);
    if (definition->GetKind() != kCalculatedKind) m_compareToMap[id] = pair(toNames, definition.get());
  }
  if (!m_withReference) return;
  const auto refNames = NameTable(m_settings.refProject.get());
  for (const XPtr<XChFieldDef>& definition : reported) m_compareRefMap[definition->GetId()] = pair(refNames, definition.get());
  for (const auto& [compareId, toId] : m_compareToMap) {
    if (toId == -1) continue;
    XPtr<XChFieldDef> toDefinition;
    if (!m_settings.toProject->GetFieldDef(toId, &toDefinition) || !toDefinition) ThrowUnexpected();
    m_toRefMap[toId] = pair(refNames, toDefinition.get());
  }
}

XPtr<XChField> CDeltaReportRun::RequireField(XChPosition* position, LONG fieldId) {
  XPtr<XChField> field;
  if (!position->GetField(fieldId, &field) || !field) ThrowUnexpected();
  return field;
}

bool CDeltaReportRun::FieldsDiffer(const FieldMap& map, XChPosition* first, XChPosition* second) {
  for (const auto& [firstId, secondId] : map) {
    if (secondId == -1) return true;
    XPtr<XChField> a = RequireField(first, firstId);
    XPtr<XChFieldDef> definition;
    if (a->GetFieldDef(&definition) && definition && definition->GetKind() == kCalculatedKind) continue;
    XPtr<XChField> b = RequireField(second, secondId);
    if (a->GetType() != b->GetType()) continue;
    if (FieldDiffers(a.get(), b.get())) return true;
  }
  return false;
}

// By stored value, then, when both are links, by link text with letter case.
bool CDeltaReportRun::FieldDiffers(XChField* a, XChField* b) {
  XVariant valueA, valueB;
  XGetItemValue(a, valueA);
  XGetItemValue(b, valueB);
  if (!(valueA == valueB)) return true;
  if (!XHasProperty(a) || !XHasProperty(b)) return false;
  CString linkA, linkB;
  GetFieldLinkText(a, linkA);
  GetFieldLinkText(b, linkB);
  return linkA.str() != linkB.str();
}

bool CDeltaReportRun::FieldsDifferCompareTo(XChPosition* comparePos, XChPosition* toPos) {
  return FieldsDiffer(m_compareToMap, comparePos, toPos);
}
bool CDeltaReportRun::FieldsDifferCompareRef(XChPosition* comparePos, XChPosition* refPos) {
  return FieldsDiffer(m_compareRefMap, comparePos, refPos);
}
bool CDeltaReportRun::FieldsDifferToRef(XChPosition* toPos, XChPosition* refPos) {
  return FieldsDiffer(m_toRefMap, toPos, refPos);
}

// --- Texts ---

void CDeltaReportRun::GetValueText(XChFieldVal* value, CString& text) {
  text = CString();
  if (!value) return;
  switch (value->GetType()) {
    case eftText:
    case eftMoney:
    case eftAmount:
    case eftDate: GetFieldValueText(value, text, false); break;
    case eftName: {
      XVariant stored;
      if (!XObjectGetValue(value, stored) || stored.Tag() != XVariant::kText) break;
      std::u16string formatted = stored.GetText();
      if (XLocaleInfo* locale = LocaleOf(m_settings.compareProject.get())) locale->FormatName(formatted, stored.GetText(), 0);
      text = formatted.c_str();
      break;
    }
    default: break;
  }
}

void CDeltaReportRun::GetKeyText(XChPosition* position, LONG keyField, CString& text) {
  if (!position) {
    text = u"TopOfChart";
    return;
  }
  XPtr<XChField> field = RequireField(position, keyField);
  XPtr<XChFieldVal> value;
  field->GetFieldVal(&value);
  GetValueText(value.get(), text);
}

void CDeltaReportRun::GetFieldText(XChPosition* position, LONG fieldId, CString& text) {
  XPtr<XChField> field = RequireField(position, fieldId);
  XPtr<XChFieldVal> value;
  field->GetFieldVal(&value);
  GetValueText(value.get(), text);
  CString link;
  if (GetFieldLinkText(field.get(), link)) {
    text += u":";
    text += link;
  }
}

void CDeltaReportRun::AppendMappedCell(const FieldMap& map, LONG id, XChPosition* position, std::vector<CString>& row) {
  if (!position) {
    row.emplace_back();
    return;
  }
  const auto at = map.find(id);
  if (at == map.end() || at->second == -1) {
    row.push_back(MissingFieldText());
    return;
  }
  CString text;
  GetFieldText(position, at->second, text);
  row.push_back(text);
}

void CDeltaReportRun::AppendFieldCells(const TDeltaRecord& record, std::vector<CString>& row) {
  for (const LONG id : m_settings.fields) {
    if (m_previousValues && m_withReference) AppendMappedCell(m_compareRefMap, id, record.refPos, row);
    if (record.comparePos) {
      CString text;
      GetFieldText(record.comparePos, id, text);
      row.push_back(text);
    } else if (m_previousValues) {
      row.emplace_back();
    }
    if (m_previousValues || !record.comparePos) AppendMappedCell(m_compareToMap, id, record.toPos, row);
  }
}

// --- XML items ---

XChPosition* CDeltaReportRun::FindManager(XChPosition* position) {
  XPtr<XChPosition> manager;
  if (!position || position->GetSuperior(&manager) < 0 || !manager) return nullptr;
  // A clone stands for another box: the report names that one.
  if (IsClone(manager.get())) {
    XPtr<XChPosition> original;
    if (manager->GetOriginal(&original) && original) manager = original;
  }
  if (manager->GetKind() == 1) {
    XPtr<XChPosition> parent, second;
    if (manager->GetParent(&parent) >= 0 && parent && parent->GetChild(1, &second) >= 0 && second) manager = second;
  }
  return manager.get();  // the chart keeps the box
}

const char16_t* ChangeName(EDeltaChange change) {
  switch (change) {
    case dcAdd: return u"Add";
    case dcDelete: return u"Delete";
    case dcMove: return u"Move";
    case dcUpdate: return u"Update";
  }
  return u"";
}

namespace {
CString Bracketed(const CString& text) {
  CString out = u"[";
  out += text;
  out += u"]";
  return out;
}
}  // namespace

std::unique_ptr<CDRXmlNode> CDeltaReportRun::BuildPositionItem(const TDeltaRecord& record) {
  auto node = std::make_unique<CDRXmlNode>(u"Position");
  CString key;
  if (record.change == dcDelete)
    GetKeyText(record.toPos, m_settings.toKeyField, key);
  else
    GetKeyText(record.comparePos, m_settings.compareKeyField, key);
  node->AddElem(u"Value", key);
  return node;
}

std::unique_ptr<CDRXmlNode> CDeltaReportRun::BuildReportsToItem(const TDeltaRecord& record) {
  auto node = std::make_unique<CDRXmlNode>(u"ReportsTo");
  CString text;
  switch (record.change) {
    case dcAdd:
    case dcUpdate: GetKeyText(FindManager(record.comparePos), m_settings.compareKeyField, text); break;
    case dcDelete: GetKeyText(FindManager(record.toPos), m_settings.toKeyField, text); break;
    case dcMove: GetKeyText(FindManager(record.comparePos), m_settings.compareKeyField, text); break;
  }
  node->AddElem(u"Value", text);
  if (record.change == dcMove && m_previousValues) {
    GetKeyText(record.oldManager, m_settings.toKeyField, text);
    node->AddElem(u"OldValue", text);
    if (m_withReference && record.refPos) {
      GetKeyText(FindManager(record.refPos), m_settings.refKeyField, text);
      node->AddElem(u"RefValue", text);
    }
  }
  return node;
}

void CDeltaReportRun::AddRefValue(CDRXmlNode& field, const TDeltaRecord& record, LONG id) {
  if (!m_previousValues || !m_withReference) return;
  CString text;
  if (record.refPos) {
    const auto at = m_compareRefMap.find(id);
    if (at == m_compareRefMap.end() || at->second == -1)
      text = MissingFieldText();
    else
      GetFieldText(record.refPos, at->second, text);
  }
  field.AddElem(u"RefValue", text);
}

std::unique_ptr<CDRXmlNode> CDeltaReportRun::BuildFieldsItem(const TDeltaRecord& record) {
  auto node = std::make_unique<CDRXmlNode>(u"Fields");
  if (record.comparePos) {
    for (const LONG id : m_settings.fields) {
      XPtr<XChField> field = RequireField(record.comparePos, id);
      CDRXmlNode* item = node->AddNode(u"Field");
      CString name, text;
      XObjectGetName(field.get(), name);
      item->AddAttr(u"Name", name);
      GetFieldText(record.comparePos, id, text);
      item->AddElem(u"Value", text);
      if (m_previousValues && record.toPos) {
        const auto at = m_compareToMap.find(id);
        if (at == m_compareToMap.end() || at->second == -1) {
          item->AddElem(u"OldValue", Bracketed(MissingFieldText()));
        } else {
          XPtr<XChField> old = RequireField(record.toPos, at->second);
          if (FieldDiffers(field.get(), old.get())) {
            GetFieldText(record.toPos, at->second, text);
            item->AddElem(u"OldValue", text);
          }
        }
      }
      AddRefValue(*item, record, id);
    }
  } else if (record.toPos) {
    for (const LONG id : m_settings.fields) {
      const auto at = m_compareToMap.find(id);
      if (at == m_compareToMap.end()) continue;
      CString name, text;
      if (at->second != -1) {
        XPtr<XChField> field = RequireField(record.toPos, at->second);
        XObjectGetName(field.get(), name);
        GetFieldText(record.toPos, at->second, text);
      } else {
        XPtr<XChFieldDef> definition;
        if (!m_settings.compareProject->GetFieldDef(id, &definition) || !definition) ThrowUnexpected();
        XObjectGetName(definition.get(), name);
        text = Bracketed(MissingFieldText());
      }
      CDRXmlNode* item = node->AddNode(u"Field");
      item->AddAttr(u"Name", name);
      item->AddElem(u"Value", text);
      AddRefValue(*item, record, id);
    }
  }
  return node;
}

}  // namespace DeltaReports
