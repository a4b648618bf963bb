#include "ZTViewCtrl/CopyTableInfo.h"

#include <algorithm>
#include <string>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "XlBridge/ExportExcel.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CComparer.h"
#include "platform/ByteIO.h"
#include "platform/ResModule.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace {

constexpr UINT IDS_MANAGER_KEY = 12167, IDS_LEVEL_KEY = 12124, IDS_HIERARCHY_KEY = 12125, IDS_REPORTS_TO = 12168;
constexpr const WCHAR* kPositionIdHeader = u"ZT_Position_ID";
constexpr const WCHAR* kReportsToIdHeader = u"ZT_Reports_To";
constexpr const WCHAR* kEmbedded = u"EMBEDDED";

CString TableText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool IsHyperlinked(XChField* field) {
  XPtr<XChFieldDef> definition;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return field->GetFieldDef(&definition) && definition && definition->GetFieldDefStyle(style) &&
         (style.members & CFieldDefStyle::M_HYPERLINKED) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

CString LinkAddress(XChField* field) {
  XPtr<XChFieldVal> value;
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (!field->GetFieldVal(&value) || !value || !value->GetFieldValStyle(style) || !(style.members & CFieldValStyle::M_VALUE) ||
      style.value.Tag() != XVariant::kText)
    return {};
  return CString(style.value.GetText());
}

// A linked picture names its source; a stored one is only "EMBEDDED"; no picture gives nothing.
CString PictureCell(XChField* field) {
  XVariant value;
  GetFieldValue(field, value);
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
  if (!picture || picture->GetKind() == 0) return {};
  const BYTE kind = picture->GetKind();
  return kind == 1 || kind == 2 ? GetObjectName(picture) : CString(kEmbedded);
}

// The field's text on one line, with its link address after it.
CString FieldCell(XChField* field) {
  if (field->GetType() == eftPicture) return PictureCell(field);
  CString text = GetFieldDisplayText(field);
  text.Replace(u"\r\n", u" ");
  text.Replace(u"\n", u" ");
  text.Replace(u"\r", u" ");
  text.Replace(u"\t", u" ");
  if (IsHyperlinked(field)) {
    const CString address = LinkAddress(field);
    if (!address.IsEmpty()) text += u":" + address;
  }
  return text;
}

bool IsReservedHeader(const std::vector<CString>& reserved, const CString& column) {
  return std::any_of(reserved.begin(), reserved.end(), [&](const CString& name) { return name.CompareNoCase(column) == 0; });
}

CString JoinedCells(const std::vector<CString>& cells) {
  CString row;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) row += u"\t";
    row += cells[i];
  }
  return row;
}

int PlaceInList(const CXPositionList& positions, XChPosition* box) {
  int place = 1;
  for (XChPosition* entry : positions) {
    if (entry == box) return place;
    ++place;
  }
  return -1;
}

CString NumberText(int value) { return FromUtf8(std::to_string(value)); }

int SignOf(int value) { return (value > 0) - (value < 0); }

// The fields of a version-3 binary form in order, as they are written.
void WriteString(CByteWriter& out, const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) out.U16(uint16_t(text[i]));
  out.U16(0);
}

// A zero-ended UTF-16 string within what remains; false, taking nothing, when it does not end there.
bool ReadString(CByteReader& in, CString& text) {
  std::u16string read;
  for (uint16_t unit = 0; in.U16(unit);) {
    if (unit == 0) {
      text = CString(read.c_str());
      return true;
    }
    read += char16_t(unit);
  }
  return false;
}

}  // namespace

CCopyTableInfo::CCopyTableInfo(XProject* project) : CSortInfoExt(project) {}

CString CCopyTableInfo::ManagerKey() { return TableText(IDS_MANAGER_KEY); }
CString CCopyTableInfo::LevelKey() { return TableText(IDS_LEVEL_KEY); }
CString CCopyTableInfo::HierarchyKey() { return TableText(IDS_HIERARCHY_KEY); }
CString CCopyTableInfo::ReportsToHeader() { return TableText(IDS_REPORTS_TO); }

// Sorting --------------------------------------------------------------------------------------

bool CCopyTableInfo::GetManagerString(CString& text, XChPosition* box, XChPosition** manager) const {
  text.Empty();
  if (manager) *manager = nullptr;
  if (!box) return false;
  XPtr<XChPosition> superior;
  if (box->GetSuperior(&superior) < 0 || !superior) return false;
  // A co-manager group shows no fields: the boxes beside it do.
  std::vector<XPtr<XChPosition>> candidates;
  XPtr<XChPosition> parent;
  if (superior->GetKind() == 1 && superior->GetParent(&parent) >= 0 && parent) {
    XPtr<XIterator> children;
    parent->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
      XPtr<XChPosition> child(item.get());
      if (child && child->GetKind() != 1) candidates.push_back(child);
    }
  } else {
    candidates.push_back(superior);
  }
  for (const XPtr<XChPosition>& candidate : candidates) {
    XPtr<XChField> field;
    if (!CComparer::GetFieldByName(&field, candidate.get(), m_basedOn.GetString()) || !field) continue;
    CComparer::GetFieldText(text, field.get());
    if (manager) {
      candidate->AddRef();
      *manager = candidate.get();
    }
    return true;
  }
  return false;
}

// The value of one key of a box: its field, its manager's text or its level.
struct CCopyTableInfo::CKeyValue {
  enum EKind { kField, kManager, kLevel, kHierarchy } kind = kField;
  XPtr<XChField> field;
  CString text;
  bool found = false;
  LONG level = 0;

  static int Compare(const CKeyValue& a, const CKeyValue& b) {
    switch (a.kind) {
      case kField: return a.field && b.field ? CComparer::CompareFields(a.field.get(), b.field.get()) : 0;
      case kManager: return a.found && b.found ? SignOf(a.text.Compare(b.text)) : 0;
      case kLevel: return (a.level > b.level) - (a.level < b.level);
      default: return 0;
    }
  }
};

CCopyTableInfo::CKeyValue CCopyTableInfo::KeyValue(XChPosition* box, const CString& key) const {
  CKeyValue value;
  if (key == ManagerKey()) {
    value.kind = CKeyValue::kManager;
    value.found = GetManagerString(value.text, box, nullptr);
  } else if (key == LevelKey()) {
    value.kind = CKeyValue::kLevel;
    value.level = vlxutils::GetPositionLevel(box);
  } else if (key == HierarchyKey()) {
    value.kind = CKeyValue::kHierarchy;
  } else {
    CComparer::GetFieldByName(&value.field, box, key.GetString());
  }
  return value;
}

int CCopyTableInfo::ComparePositions(XChPosition* a, XChPosition* b, const WCHAR* key) const {
  return CKeyValue::Compare(KeyValue(a, key), KeyValue(b, key));
}

void CCopyTableInfo::SortPositions(CXPositionList* positions) {
  if (!positions || positions->IsEmpty() || IsSortEmpty()) return;
  int keys = 0;
  while (keys < kMaxKeys && !m_keys[keys].IsEmpty()) ++keys;
  struct CEntry {
    XPtr<XChPosition> box;
    std::vector<CKeyValue> values;
  };
  std::vector<CEntry> entries;
  for (XChPosition* box : *positions) {
    CEntry& entry = entries.emplace_back(CEntry{XPtr<XChPosition>(box), {}});
    for (int key = 0; key < keys; ++key) entry.values.push_back(KeyValue(box, m_keys[key]));
  }
  std::stable_sort(entries.begin(), entries.end(), [&](const CEntry& a, const CEntry& b) {
    for (int key = 0; key < keys; ++key) {
      const int result = CKeyValue::Compare(a.values[size_t(key)], b.values[size_t(key)]);
      if (result != 0) return (m_ascending[key] ? result : -result) < 0;
    }
    return false;
  });
  positions->Clear();
  for (const CEntry& entry : entries) positions->AddItemRef(entry.box.get());
}

// The table ---------------------------------------------------------------------------------------

std::vector<CString> CCopyTableInfo::ReservedHeaders() const {
  if (!m_headers || m_basedOn.IsEmpty()) return {};
  if (m_reportingForm == erfPositionIds) return {kPositionIdHeader, kReportsToIdHeader};
  return {ReportsToHeader()};
}

void CCopyTableInfo::CopyTable(CString& text, CXPositionList* positions, std::list<CAdvExportExcelInfo>* cells) {
  if (cells) cells->clear();
  if (!positions || positions->IsEmpty()) return;
  const bool reporting = !m_basedOn.IsEmpty();
  const std::vector<CString> reserved = ReservedHeaders();
  std::list<CAdvExportExcelInfo> records;
  if (m_headers) {
    std::vector<CString> row;
    if (reporting && m_reportingForm == erfPositionIds) row = {kPositionIdHeader, kReportsToIdHeader};
    for (const CString& column : m_columns)
      if (!column.IsEmpty() && !IsReservedHeader(reserved, column)) row.push_back(column);
    if (reporting && m_reportingForm == erfBasedOn) row.push_back(ReportsToHeader());
    for (size_t i = 0; i < row.size(); ++i) records.push_back({0, int(i), CAdvExportExcelInfo::kText});
    text += JoinedCells(row) + u"\r\n";
  }
  int number = 0;
  for (XChPosition* box : *positions) WriteBoxRow(text, box, ++number, *positions, reserved, records);
  if (cells) cells->splice(cells->end(), records);
}

// A box that lacks a column's field gets an empty cell there, so its later cells stay under their
// headers.
void CCopyTableInfo::WriteBoxRow(CString& text, XChPosition* box, int row, const CXPositionList& positions,
                                 const std::vector<CString>& reserved, std::list<CAdvExportExcelInfo>& records) const {
  if (!box) return;
  std::vector<CString> cells;
  const auto cell = [&](const CString& value, int kind) {
    records.push_back({-1, int(cells.size()), kind});
    cells.push_back(value);
  };
  const bool reporting = !m_basedOn.IsEmpty();
  if (reporting && m_reportingForm == erfPositionIds) {
    cell(NumberText(row), 0);
    CString managerText;
    XPtr<XChPosition> manager;
    GetManagerString(managerText, box, &manager);
    cell(manager ? NumberText(PlaceInList(positions, manager.get())) : CString(), 0);
  }
  for (const CString& column : m_columns) {
    if (column.IsEmpty() || IsReservedHeader(reserved, column)) continue;
    XPtr<XChField> field;
    if (CComparer::GetFieldByName(&field, box, column.GetString()) && field) {
      cell(FieldCell(field.get()), int(field->GetType()));
    } else {
      cells.emplace_back();
    }
  }
  if (reporting && m_reportingForm == erfBasedOn) {
    CString managerText;
    GetManagerString(managerText, box, nullptr);
    cell(managerText, CAdvExportExcelInfo::kText);
  }
  const CString joined = JoinedCells(cells);
  if (!joined.IsEmpty()) text += joined + u"\r\n";
}

// The binary form -----------------------------------------------------------------------------

long CCopyTableInfo::GetBinaryData(void* buffer, long size) const {
  CByteWriter out;
  std::vector<size_t> ends;  // where each field ends
  const auto field = [&](auto write) {
    write();
    ends.push_back(out.Size());
  };
  field([&] { out.I32(kBinaryVersion); });
  field([&] { out.I32(m_target); });
  field([&] { out.I32(m_reportingForm); });
  field([&] { out.U8(m_headers ? 1 : 0); });
  field([&] { out.I32(int32_t(m_columns.size())); });
  for (const CString& column : m_columns) field([&] { WriteString(out, column); });
  field([&] { WriteString(out, m_basedOn); });
  field([&] { out.I32(m_dialogMode); });
  field([&] { out.I32(kMaxKeys); });
  for (int key = 0; key < kMaxKeys; ++key) field([&] { WriteString(out, m_keys[key]); });
  for (int key = 0; key < kMaxKeys; ++key) field([&] { out.U8(m_ascending[key] ? 1 : 0); });
  field([&] { out.I32(m_furtherOption); });
  if (buffer && size > 0) {
    size_t fits = 0;
    for (size_t end : ends) {
      if (end > size_t(size)) break;
      fits = end;
    }
    std::copy_n(out.Data().begin(), fits, static_cast<uint8_t*>(buffer));
  }
  return long(out.Size());
}

long CCopyTableInfo::SetBinaryData(const void* buffer, long size) {
  constexpr long kNothing = 4;
  if (!buffer || size < 4) return kNothing;
  CByteReader in(buffer, size_t(size));
  int32_t version = 0;
  in.I32(version);
  if (version < 1) return kNothing;
  // What the version's fields take, also past the end of the buffer: a field that is not there
  // counts its fixed size, a string its terminator.
  long counted = 4;
  const auto fixed = [&](auto& value, long width) {
    counted += width;
    return in.Ok() && in.Remaining() >= size_t(width) && (in.I32(reinterpret_cast<int32_t&>(value)), true);
  };
  int32_t target = 0, form = 0, count = 0, mode = 0;
  uint8_t headers = 0;
  if (fixed(target, 4)) m_target = target;
  if (fixed(form, 4)) m_reportingForm = form;
  ++counted;
  if (in.Ok() && in.U8(headers)) m_headers = headers != 0;
  if (fixed(count, 4)) count = std::max(count, 0);
  else count = 0;
  const auto string = [&](CString& value) {
    const size_t start = in.Position();
    CString read;
    const bool whole = in.Ok() && ReadString(in, read);
    counted += whole ? long(in.Position() - start) : 2;
    if (whole) value = read;
    return whole;
  };
  // Each name takes at least its terminator: a count beyond what remains reads what is there.
  for (int32_t i = 0; i < count; ++i) {
    CString column;
    if (!string(column)) break;
    m_columns.push_back(column);
  }
  string(m_basedOn);
  if (fixed(mode, 4)) m_dialogMode = mode;
  if (version >= 2) {
    int32_t keys = 0;
    if (fixed(keys, 4)) keys = std::clamp(keys, 0, int32_t(kMaxKeys));
    else keys = 0;
    for (int key = 0; key < keys; ++key) string(m_keys[key]);
    for (int key = 0; key < keys; ++key) {
      uint8_t ascending = 1;
      ++counted;
      if (in.Ok() && in.U8(ascending)) m_ascending[key] = ascending != 0;
    }
  }
  int32_t further = 0;
  if (version >= 3 && fixed(further, 4)) m_furtherOption = further;
  return counted;
}
