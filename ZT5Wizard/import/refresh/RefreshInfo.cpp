#include "ZT5Wizard/RefreshInfo.h"

#include <string>
#include <utility>

#include "import/fields/ProjectFields.h"
#include "import/refresh/RefreshKeyField.h"
#include "platform/ByteIO.h"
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
  CByteWriter entries;
  uint32_t count = 0;
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    if (!IsFieldRefreshable(field.get())) continue;
    auto* named = dynamic_cast<XObject*>(field.get());
    const CString name = named && named->HasName() ? named->GetName() : CString();
    entries.I32(field->GetId());
    entries.I32(field->GetId());
    entries.I32(1);
    entries.I32(name.GetLength());
    for (const char16_t unit : name.str()) entries.U16(unit);
    ++count;
  }
  if (count == 0) return;
  CByteWriter block;
  block.U32((kMappingVersion << 16) | (count & 0xFFFF));
  block.Bytes(entries.Data().data(), entries.Size());
  XVariant value;
  value.SetBytes(static_cast<DWORD>(block.Size()), block.Data().data());
  project->SetParameterValue(kRefreshOptions, kFieldMappingIndex, value);
}

std::vector<BYTE> MakeRefreshInfo(LONG keyField, double importTime, const CString& source, const CString& adapter) {
  CByteWriter out;
  out.I32(-1);
  out.I32(keyField);
  out.F64(importTime);
  out.U64(0);
  Text(out, source);
  Text(out, adapter);
  return out.Data();
}

bool ReadRefreshInfo(const std::vector<BYTE>& info, CString* source, CString* adapter) {
  CByteReader in(info);
  return in.Skip(kMinimumRecord - 4) && ReadText(in, *source) && ReadText(in, *adapter);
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
