#include "ZT5Wizard/RefreshInfo.h"

#include <string>
#include <string_view>
#include <utility>

#include "import/fields/ProjectFields.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kRefreshOptions = 1204, kFieldMappingIndex = 8;
constexpr uint32_t kMappingVersion = 1;
// The numbers, the time, its 8 zero bytes and two empty texts.
constexpr size_t kMinimumRecord = 4 + 4 + 8 + 8 + 2 + 2;

void Text(CByteWriter& out, const CString& text) {
  for (const char16_t unit : text.str()) out.U16(unit);
  out.U16(0);
}

bool ReadText(CByteReader& in, CString& text) {
  std::u16string units;
  for (uint16_t unit; in.U16(unit);) {
    if (unit == 0) {
      text = CString(units);
      return true;
    }
    units.push_back(static_cast<char16_t>(unit));
  }
  return false;
}

// The entry's name, as UTF-16 units in version 1 and as 8-bit text before.
bool ReadName(CByteReader& in, int32_t length, uint32_t version, CString& name) {
  if (length < 0 || static_cast<size_t>(length) * (version == 0 ? 1 : 2) > in.Remaining()) return false;
  if (version == 0) {
    std::string bytes(static_cast<size_t>(length), '\0');
    return in.Bytes(bytes.data(), bytes.size()) && MultiByteToWide(bytes, CP_ACP, name);
  }
  std::u16string units(static_cast<size_t>(length), u'\0');
  for (char16_t& unit : units) {
    uint16_t read = 0;
    in.U16(read);
    unit = static_cast<char16_t>(read);
  }
  name = CString(std::u16string_view(units));
  return true;
}

template <class Item, class Enum>
std::vector<XPtr<Item>> Listed(Enum&& enumerate) {
  std::vector<XPtr<Item>> items;
  XPtr<XIterator> list;
  enumerate(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<Item> typed(item.get()); typed) items.push_back(typed);
  return items;
}

}  // namespace

void SetDefaultRefreshMathInfo(XProject* project) {
  if (!project) return;
  std::vector<TFieldMapEntry> entries;
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    if (!IsFieldRefreshable(field.get())) continue;
    auto* named = dynamic_cast<XObject*>(field.get());
    entries.push_back({named && named->HasName() ? named->GetName() : CString(), field->GetId(), field->GetId(), 1});
  }
  if (entries.empty()) return;
  const std::vector<BYTE> block = WriteFieldMapping(entries);
  XVariant value;
  value.SetBytes(static_cast<DWORD>(block.size()), block.data());
  project->SetParameterValue(kRefreshOptions, kFieldMappingIndex, value);
}

std::vector<BYTE> WriteFieldMapping(const std::vector<TFieldMapEntry>& entries) {
  CByteWriter block;
  block.U32((kMappingVersion << 16) | (static_cast<uint32_t>(entries.size()) & 0xFFFF));
  for (const TFieldMapEntry& entry : entries) {
    block.I32(entry.chartFieldId);
    block.I32(entry.sourceFieldId);
    block.I32(entry.refresh);
    block.I32(entry.sourceName.GetLength());
    for (const char16_t unit : entry.sourceName.str()) block.U16(unit);
  }
  return block.Data();
}

bool ReadFieldMapping(const BYTE* data, size_t length, bool current, std::vector<TFieldMapEntry>& entries) {
  entries.clear();
  CByteReader in(data, length);
  uint32_t header = 0;
  if (!data || !in.U32(header)) return false;
  const uint32_t version = current ? header >> 16 : 0;
  if (version > kMappingVersion) return false;
  while (in.Remaining() > 0) {
    TFieldMapEntry entry;
    int32_t chart = 0, source = 0, refresh = 0, count = 0;
    if (!in.I32(chart) || !in.I32(source) || !in.I32(refresh) || !in.I32(count) ||
        !ReadName(in, count, version, entry.sourceName)) {
      entries.clear();
      return false;
    }
    entry.chartFieldId = chart, entry.sourceFieldId = source, entry.refresh = refresh;
    entries.push_back(std::move(entry));
  }
  return true;
}

std::vector<BYTE> MakeRefreshInfo(LONG keyField, double importTime, const CString& source, const CString& adapter,
                                  DWORD refreshFlags) {
  CByteWriter out;
  out.I32(-1);
  out.I32(keyField);
  out.F64(importTime);
  out.U32(refreshFlags);
  out.U32(0);
  Text(out, source);
  Text(out, adapter);
  return out.Data();
}

bool ReadRefreshInfo(const std::vector<BYTE>& info, CString* source, CString* adapter) {
  CByteReader in(info);
  return in.Skip(kMinimumRecord - 4) && ReadText(in, *source) && ReadText(in, *adapter);
}

std::vector<BYTE> WithRefreshSource(const std::vector<BYTE>& info, const CString& source) {
  CString stored, adapter;
  if (!ReadRefreshInfo(info, &stored, &adapter)) return info;
  CByteWriter out;
  for (size_t i = 0; i < kMinimumRecord - 4; ++i) out.U8(info[i]);
  Text(out, source);
  Text(out, adapter);
  return out.Data();
}

bool ReadRefreshFlags(const std::vector<BYTE>& info, DWORD& flags) {
  if (info.size() < kMinimumRecord) return false;
  CByteReader in(info);
  uint32_t read = 0;
  if (!in.Skip(kRefreshFlagsOffset) || !in.U32(read)) return false;
  flags = read;
  return true;
}

bool WriteRefreshFlags(std::vector<BYTE>& info, DWORD flags) {
  if (info.size() < kMinimumRecord) return false;
  for (size_t i = 0; i < 4; ++i) info[kRefreshFlagsOffset + i] = static_cast<BYTE>(flags >> (8 * i));
  return true;
}

std::vector<XPtr<XChHierarchy>> AllHierarchies(XProject* project) {
  std::vector<XPtr<XChHierarchy>> all;
  if (!project) return all;
  for (const XPtr<XChScenario>& scenario : Listed<XChScenario>([&](XIterator** out) { project->EnumScenarios(out); }))
    for (XPtr<XChHierarchy>& hierarchy : Listed<XChHierarchy>([&](XIterator** out) { scenario->EnumHierarchies(out); }))
      all.push_back(std::move(hierarchy));
  return all;
}

void StampHierarchies(XProject* project, const std::vector<BYTE>& info) {
  for (const XPtr<XChHierarchy>& hierarchy : AllHierarchies(project)) {
    hierarchy->SetRefreshStamp(nullptr, 0);
    hierarchy->SetRefreshStamp(info.data(), static_cast<LONG>(info.size()));
  }
}

XPtr<XChHierarchy> StampedHierarchy(XProject* project, std::vector<BYTE>* info) {
  for (const XPtr<XChHierarchy>& hierarchy : AllHierarchies(project)) {
    std::vector<BYTE> stamp(hierarchy->GetRefreshStamp(nullptr, 0));
    stamp.resize(hierarchy->GetRefreshStamp(stamp.data(), static_cast<LONG>(stamp.size())));
    if (stamp.size() < kMinimumRecord) continue;
    if (info) *info = std::move(stamp);
    return hierarchy;
  }
  return nullptr;
}
