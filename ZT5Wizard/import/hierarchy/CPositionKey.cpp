#include "ZT5Wizard/CPositionKey.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "ZTChart/elements/content/CComparer.h"
#include "import/hierarchy/RecordValues.h"
#include "platform/CodePage.h"
#include "vlx/XData.h"

namespace {

std::array<DWORD, 256> MakeTable() {
  std::array<DWORD, 256> table{};
  for (DWORD i = 0; i < 256; ++i) {
    DWORD c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// The text of one key field; none when the position's record has no value there.
std::optional<CString> KeyText(XProject* project, XChOffice* office, LONG fieldId) {
  if (fieldId == CPositionKey::kPersonName) {
    XPtr<XChPerson> person;
    if (!office->GetPerson(&person) || !person) return std::nullopt;
    auto* object = dynamic_cast<XObject*>(person.get());
    return object ? std::optional<CString>(object->GetName()) : std::nullopt;
  }
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(fieldId, &field) || !field) return std::nullopt;
  XPtr<XChFieldVal> value = OfficeFieldVal(office, field.get());
  if (!value || IsFieldValEmpty(value.get())) return std::nullopt;
  return GetFieldValText(value.get());
}

DWORD AddText(DWORD crc, const CString& text, bool ansi) {
  if (ansi) {
    CStringA bytes;
    WideToMultiByte(text.str(), GetAnsiCodePage(), bytes);
    return CPositionKey::Crc32(crc, reinterpret_cast<const BYTE*>(bytes.GetString()), bytes.GetLength() + 1);
  }
  for (char16_t c : text.str()) {
    const BYTE pair[] = {BYTE(c), BYTE(c >> 8)};
    crc = CPositionKey::Crc32(crc, pair, 2);
  }
  const BYTE zero[] = {0, 0};
  return CPositionKey::Crc32(crc, zero, 2);
}

}  // namespace

void CPositionKey::Set(XProject* project, std::vector<LONG> fields, bool ansi) {
  m_project = project;
  m_fields = std::move(fields);
  m_ansi = ansi;
}

bool CPositionKey::HasPersonName() const {
  return std::find(m_fields.begin(), m_fields.end(), kPersonName) != m_fields.end();
}

DWORD CPositionKey::Compute(XChPosition* position, bool ansi) const {
  if (!position) return kNoPosition;
  XPtr<XChOffice> office;
  position->GetOffice(&office);
  DWORD crc = 0xFFFFFFFF;
  if (!office) return crc;
  for (LONG field : m_fields)
    if (std::optional<CString> text = KeyText(m_project, office.get(), field)) crc = AddText(crc, *text, ansi);
  return crc;
}

DWORD CPositionKey::Crc32(DWORD crc, const BYTE* data, size_t length) {
  static const std::array<DWORD, 256> table = MakeTable();
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}
