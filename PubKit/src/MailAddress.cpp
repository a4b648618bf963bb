#include "PubKit/MailAddress.h"

#include <cstring>
#include <string>

#include "PubKit/ProjectLookup.h"
#include "ZTChart/elements/content/CComparer.h"
#include "platform/ByteIO.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"

namespace MailAddress {

namespace {

constexpr uint32_t kPartTag = 2;
constexpr uint32_t kEndTag = 3;

void PutLong(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The fields of a part record, each as its bytes.
std::vector<std::string> RecordFields(long version, int32_t type, const CString& title, const CString& address) {
  auto number = [](uint32_t value) {
    CByteWriter out;
    out.U32(value);
    return std::string(out.Data().begin(), out.Data().end());
  };
  auto text = [](const CString& value) {
    CByteWriter out;
    for (char16_t unit : value.str()) out.U16(unit);
    return std::string(out.Data().begin(), out.Data().end());
  };
  return {number(uint32_t(version)), number(uint32_t(type)), number(uint32_t(title.GetLength())), text(title),
          number(uint32_t(address.GetLength())), text(address)};
}

bool ReadText(CByteReader& in, CString& text) {
  uint32_t length = 0;
  if (!in.U32(length) || length > in.Remaining() / 2) return false;
  std::u16string units(length, u'\0');
  for (char16_t& unit : units) {
    uint16_t value = 0;
    in.U16(value);
    unit = char16_t(value);
  }
  text = CString(units);
  return true;
}

}  // namespace

HRESULT CUnk::QueryInterface(const InterfaceId& id, void** out) {
  if (!out || id != IID_IAddrBit) return E_FAIL;
  AddRef();
  *out = static_cast<IAddrBit*>(this);
  return S_OK;
}

ULONG CUnk::AddRef() { return ++m_references; }

ULONG CUnk::Release() {
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

bool CAddrBit::OleSerialize(uint8_t* buffer, long* size, bool save) {
  if (!save || !size) return false;
  CString title, address;
  if (!GetAddressTitle(title) || !GetAddressString(address)) return false;
  const std::vector<std::string> fields = RecordFields(GetOleSaveVer(), GetAddrBitType(), title, address);
  long written = 0;
  for (const std::string& field : fields) {
    if (buffer && written + long(field.size()) > *size) {
      *size = written;
      return false;
    }
    if (buffer) std::memcpy(buffer + written, field.data(), field.size());
    written += long(field.size());
  }
  *size = written;
  return true;
}

bool CAddrBit::DrawAddrBit(CDC* dc, const RECT* rect, DWORD /*flags*/) {
  if (!dc || dc == reinterpret_cast<CDC*>(-1) || !rect) return false;
  CString title;
  GetAddressTitle(title);
  const CSize extent = dc->GetTextExtent(title.GetString(), title.GetLength());
  dc->ExtTextOut(rect->left, rect->top + (rect->bottom - rect->top - extent.cy) / 2, 0, rect, title.GetString(),
                 UINT(title.GetLength()));
  CPen black(PS_SOLID, 1, COLORREF(0));
  CPen* previousPen = dc->SelectObject(&black);
  const CPoint previous = dc->MoveTo(rect->left, rect->bottom - 2);
  dc->LineTo(rect->right, rect->bottom - 2);
  dc->MoveTo(previous);
  dc->SelectObject(previousPen);
  return true;
}

CAddrPersonBit::CAddrPersonBit(XChPerson* person, long fieldId) : m_person(person), m_fieldId(fieldId) {}

IAddrBit* CAddrPersonBit::Clone() const { return new CAddrPersonBit(m_person.get(), m_fieldId); }

bool CAddrPersonBit::GetAddressString(CString& address) {
  XPtr<XChFieldVal> value;
  if (!m_person || !m_person->GetFieldVal(LONG(m_fieldId), &value) || !value) return false;
  address = GetFieldValText(value.get());
  return true;
}

CAddrPositionBit::CAddrPositionBit(XChPosition* position, long fieldId) : m_position(position), m_fieldId(fieldId) {}

IAddrBit* CAddrPositionBit::Clone() const { return new CAddrPositionBit(m_position.get(), m_fieldId); }

bool CAddrPositionBit::GetAddressString(CString& address) {
  XPtr<XChField> field;
  if (!m_position || !m_position->GetField(LONG(m_fieldId), &field) || !field) return false;
  address = GetFieldDisplayText(field.get());
  return true;
}

CAddrGroupBit::CAddrGroupBit(XChExpGroup* group, long fieldId) : m_group(group), m_fieldId(fieldId) {}

IAddrBit* CAddrGroupBit::Clone() const { return new CAddrGroupBit(m_group.get(), m_fieldId); }

bool CAddrGroupBit::GetAddressString(CString& address) {
  if (!m_group) return false;
  address = pubkit::ObjectName(m_group.get());
  return true;
}

IAddrBit* CAddrOleBit::Clone() const { return new CAddrOleBit(*this); }

bool CAddrOleBit::GetAddressString(CString& address) {
  address = m_address;
  return true;
}

bool CAddrOleBit::GetAddressTitle(CString& title) {
  title = m_title;
  return true;
}

void CAddrOleBit::SetOleAddrBitData(const CString& title, const CString& address) {
  m_title = title;
  m_address = address;
  m_read = true;
}

bool CAddrOleBit::OleSerialize(uint8_t* buffer, long* size, bool save) {
  if (save) return CAddrBit::OleSerialize(buffer, size, save);
  if (!buffer || !size || *size < 0) return false;
  CByteReader in(buffer, size_t(*size));
  // A read part takes a record of any type and stays a read part.
  uint32_t version = 0, type = 0;
  CString title, address;
  const bool read = in.U32(version) && version == uint32_t(GetOleSaveVer()) && in.U32(type) && ReadText(in, title) &&
                    ReadText(in, address);
  *size = long(in.Position());
  if (!read) return false;
  SetOleAddrBitData(title, address);
  return true;
}

long CAddrOleBit::CreateFromBuffer(IAddrBit** out, const uint8_t* buffer, long size) {
  if (!out) return -1;
  auto* part = new CAddrOleBit;
  part->AddRef();
  long consumed = size;
  if (!part->OleSerialize(const_cast<uint8_t*>(buffer), &consumed, false)) {
    part->Release();
    return -1;
  }
  *out = part;
  return consumed;
}

bool CAddrSimple::GetAddressString(CString& address) {
  address = m_text;
  return true;
}

bool CAddrSimple::GetAddressTitle(CString& title) {
  title = m_text;
  return true;
}

long CSimpleAddrCreator::WriteToBuffer(uint8_t* buffer, long size, const std::vector<IAddrBit*>& parts) const {
  long written = 0;
  for (IAddrBit* part : parts) {
    if (!part) continue;
    if (buffer && size - written < 4) break;
    long record = buffer ? size - written - 4 : 0;
    if (!part->OleSerialize(buffer ? buffer + written + 4 : nullptr, &record, true)) break;
    if (buffer) PutLong(buffer + written, kPartTag);
    written += 4 + record;
  }
  if (!buffer) return written + 4;
  if (size - written < 4) return written;
  PutLong(buffer + written, kEndTag);
  return written + 4;
}

bool CSimpleAddrCreator::CreateFromBuffer(const uint8_t* buffer, long size, std::vector<IAddrBit*>* parts) const {
  if (!buffer || !parts || size < 0) return false;
  long at = 0;
  while (size - at >= 4) {
    uint32_t tag = 0;
    CByteReader(buffer + at, 4).U32(tag);
    at += 4;
    if (tag != kPartTag) break;
    IAddrBit* part = nullptr;
    const long read = CAddrOleBit::CreateFromBuffer(&part, buffer + at, size - at);
    if (read < 0) return false;
    parts->push_back(part);
    at += read;
  }
  return true;
}

bool GetAddressFromString(const CString* text, std::vector<CString>* out) {
  if (!text || !out) return false;
  int start = 0;
  while (start <= text->GetLength()) {
    int end = text->Find(u';', start);
    if (end < 0) end = text->GetLength();
    CString piece = text->Mid(start, end - start);
    piece.Trim();
    if (!piece.IsEmpty()) out->push_back(piece);
    start = end + 1;
  }
  return true;
}

}  // namespace MailAddress
