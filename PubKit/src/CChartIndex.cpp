#include "PubKit/CChartIndex.h"

#include <cstring>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/PubParams.h"
#include "PubKit/ProjectLookup.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "platform/ByteIO.h"
#include "vlx/IPidMgr.h"
#include "vlx/XChFieldDef.h"

using namespace pubkit;

namespace {

constexpr LONG kNoIndex = -1;
constexpr int kPictureField = 5;

void AppendLong(CDataBuffer& buffer, int32_t value) {
  CByteWriter out;
  out.I32(value);
  buffer.AppendData(out.Data().data(), 4);
}

void AppendByte(CDataBuffer& buffer, BYTE value) { buffer.AppendData(&value, 1); }

bool ReadKey(CDataBuffer& buffer, CChartIndex::ItemKey& key) {
  CChartIndex::ItemKey read{};
  read.record = -1;
  if (!buffer.ReadLong(read.kind)) return false;
  if (read.kind == CChartIndex::kRecords && !buffer.ReadLong(read.record)) return false;
  if (!buffer.ReadLong(read.object) || !buffer.ReadLong(read.scenario)) return false;
  key = read;
  return true;
}

}  // namespace

bool CChartIndex::ItemKey::operator<(const ItemKey& other) const {
  // The fields in their order, each little-endian, compared byte by byte.
  CByteWriter left, right;
  for (int32_t v : {scenario, object, record, kind}) left.I32(v);
  for (int32_t v : {other.scenario, other.object, other.record, other.kind}) right.I32(v);
  return std::memcmp(left.Data().data(), right.Data().data(), 16) < 0;
}

CChartIndex::CChartIndex(XProject* project) : m_project(project) {
  if (project) {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    ForEach<XChFieldDef>(fields.get(), [this](XChFieldDef* field) {
      if (field->GetType() != kPictureField) m_fields[GetFieldsCount()] = field->GetId();
    });
  }
  GetPrimaryFieldIndex();
}

LONG CChartIndex::GetFieldId(LONG fieldIndex) const {
  auto found = m_fields.find(fieldIndex);
  return found == m_fields.end() ? -1 : found->second;
}

bool CChartIndex::GetFieldName(LONG fieldIndex, CString& name) const {
  XPtr<XChFieldDef> field;
  if (m_project && m_project->GetFieldDef(GetFieldId(fieldIndex), &field) && field) name = ObjectName(field.get());
  return true;
}

LONG CChartIndex::GetPrimaryFieldIndex() {
  if (m_primaryFieldIndex != -1) return m_primaryFieldIndex;
  const LONG primary = CPubDocStructure::GetPrimaryFieldID(m_project.get());
  m_primaryFieldId = -1;
  for (const auto& [index, id] : m_fields)
    if (id == primary) {
      m_primaryFieldIndex = index;
      m_primaryFieldId = id;
      break;
    }
  return m_primaryFieldIndex;
}

void CChartIndex::SetPrimaryField(LONG fieldIndex) {
  m_changes.clear();
  m_primaryFieldIndex = fieldIndex;
  m_primaryFieldId = GetFieldId(fieldIndex);
}

void CChartIndex::SetIndexText(LONG entry, const CString& text) {
  ItemInfo& info = m_changes[m_entries.at(entry)];
  info.customText = text.str();
  info.hasCustomText = true;
}

bool CChartIndex::IsRecordExcluded(LONG entry) const {
  auto found = m_changes.find(m_entries.at(entry));
  return found != m_changes.end() && found->second.excluded;
}

void CChartIndex::SetItemExcludeState(LONG entry, bool excluded) {
  const ItemKey& key = m_entries.at(entry);
  if (!excluded && !m_changes.count(key)) return;
  m_changes[key].excluded = excluded;
}

void CChartIndex::Save(IPidMgr* store) const {
  if (!store) return;
  store->PutParamLong(pubparam::IndexLevelFilter, m_levelFilter, kNoIndex);
  store->PutParamLong(pubparam::IndexPrimaryFieldIndex, m_primaryFieldIndex, kNoIndex);
  store->PutParamBool(pubparam::DownOverOrder, m_orderThenDown, kNoIndex);
  store->PutParamLong(pubparam::IndexPrimaryFieldId, m_primaryFieldId, kNoIndex);
  store->PutParamLong(pubparam::IndexSortFieldId, m_sortByFieldId, kNoIndex);
  CDataBuffer buffer;
  AppendLong(buffer, m_sortedBy == -1 ? -1 : GetFieldId(m_sortedBy));
  AppendByte(buffer, m_reversed ? 1 : 0);
  for (const auto& [key, info] : m_changes) {
    AppendLong(buffer, key.kind);
    if (key.kind == kRecords) AppendLong(buffer, key.record);
    AppendLong(buffer, key.object);
    AppendLong(buffer, key.scenario);
    AppendByte(buffer, info.excluded ? 1 : 0);
    AppendByte(buffer, info.hasCustomText ? 1 : 0);
    buffer.AppendString(info.customText.c_str());
  }
  buffer.SaveData(store, pubparam::IndexBlock, kNoIndex);
}

void CChartIndex::Load(IPidMgr* store) {
  if (!store) return;
  CDataBuffer buffer;
  const bool block = buffer.LoadData(store, pubparam::IndexBlock, kNoIndex);
  buffer.BeginRead();
  int32_t sortField = -1;
  BYTE reversed = 0;
  if (block && buffer.ReadLong(sortField) && buffer.ReadByte(reversed)) {
    m_reversed = reversed == 1;
    for (const auto& [index, id] : m_fields)
      if (id == sortField) {
        m_sortedBy = index;
        break;
      }
  }
  auto replace = [store](int pid, LONG& member) {
    if (store->IsPidExists(pid, kNoIndex)) member = store->GetParamLong(pid, kNoIndex);
  };
  replace(pubparam::IndexLevelFilter, m_levelFilter);
  replace(pubparam::IndexPrimaryFieldIndex, m_primaryFieldIndex);
  replace(pubparam::IndexPrimaryFieldId, m_primaryFieldId);
  if (store->IsPidExists(pubparam::DownOverOrder, kNoIndex)) m_orderThenDown = store->GetParamBool(pubparam::DownOverOrder, kNoIndex);
  replace(pubparam::IndexSortFieldId, m_sortByFieldId);
  m_changes.clear();
  ItemKey key{};
  // An entry cut off inside its flags or its text ends the list.
  while (ReadKey(buffer, key)) {
    BYTE excluded = 0, custom = 0;
    CString text;
    if (!buffer.ReadByte(excluded) || !buffer.ReadByte(custom) || !buffer.ReadString(text)) break;
    m_changes[key] = {custom != 0, excluded != 0, text.str()};
  }
}
