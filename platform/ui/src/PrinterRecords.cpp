#include "platform/ui/PrinterRecords.h"

#include <cstring>


namespace {

constexpr size_t kNameChars = 32;
constexpr size_t kHeaderBytes = 8;

void PutWord(std::vector<BYTE>& bytes, size_t at, WORD value) {
  bytes[at] = BYTE(value & 0xFF);
  bytes[at + 1] = BYTE(value >> 8);
}

WORD GetWord(const BYTE* bytes, size_t at) { return WORD(bytes[at] | (bytes[at + 1] << 8)); }

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (block && !bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  return block;
}

// The zero-ended name at `offset` characters into the block; none when it runs past the end.
std::optional<CString> NameAt(const BYTE* bytes, size_t count, size_t offset) {
  CString name;
  for (size_t at = offset * 2; at + 1 < count; at += 2) {
    const WCHAR c = WCHAR(GetWord(bytes, at));
    if (c == 0) return name;
    name += c;
  }
  return std::nullopt;
}

}  // namespace

CDevMode::CDevMode(const CString& device) : m_bytes(kFullSize, 0) {
  SetDeviceName(device);
  put16(64, 0x0401);  // the record version of the current layout
  put16(68, WORD(kFullSize));
  SetFields(DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE);
  SetOrientation(DMORIENT_PORTRAIT);
  SetPaperSize(1);
  SetCopies(1);
}

std::optional<CDevMode> CDevMode::Read(const BYTE* bytes, size_t count) {
  if (!bytes || count < kLeastSize) return std::nullopt;
  const size_t size = GetWord(bytes, 68), extra = GetWord(bytes, 70);
  if (size < kLeastSize || size > kFullSize || size + extra > count) return std::nullopt;
  return CDevMode(std::vector<BYTE>(bytes, bytes + size + extra), true);
}

std::optional<CDevMode> CDevMode::FromBlock(HGLOBAL block) {
  return Read(static_cast<const BYTE*>(GlobalLock(block)), GlobalSize(block));
}

HGLOBAL CDevMode::ToBlock() const { return BlockOf(m_bytes); }

CString CDevMode::DeviceName() const {
  CString name;
  for (size_t i = 0; i < kNameChars; ++i) {
    const WCHAR c = WCHAR(get16(i * 2));
    if (c == 0) break;
    name += c;
  }
  return name;
}

void CDevMode::SetDeviceName(const CString& name) {
  for (size_t i = 0; i < kNameChars; ++i) {
    // The last character always ends the name.
    const bool inside = int(i) < name.GetLength() && i + 1 < kNameChars;
    put16(i * 2, inside ? WORD(name[int(i)]) : 0);
  }
}

// The header up to the fields mask is in every record.
constexpr size_t kHeaderEnd = 72;

WORD CDevMode::get16(size_t at) const {
  if (at + 2 > m_bytes.size() || (at >= kHeaderEnd && at + 2 > Size())) return 0;
  return GetWord(m_bytes.data(), at);
}

DWORD CDevMode::get32(size_t at) const { return DWORD(get16(at)) | (DWORD(get16(at + 2)) << 16); }

void CDevMode::put16(size_t at, WORD value) {
  if (at + 2 <= m_bytes.size() && (at < kHeaderEnd || at + 2 <= Size())) PutWord(m_bytes, at, value);
}

void CDevMode::put32(size_t at, DWORD value) {
  put16(at, WORD(value & 0xFFFF));
  put16(at + 2, WORD(value >> 16));
}

std::optional<CDevNames> CDevNames::Read(const BYTE* bytes, size_t count) {
  if (!bytes || count < kHeaderBytes) return std::nullopt;
  CDevNames names;
  const auto driver = NameAt(bytes, count, GetWord(bytes, 0));
  const auto device = NameAt(bytes, count, GetWord(bytes, 2));
  const auto output = NameAt(bytes, count, GetWord(bytes, 4));
  // Every name lies past the header.
  for (size_t i = 0; i < 3; ++i)
    if (GetWord(bytes, i * 2) * 2 < kHeaderBytes) return std::nullopt;
  if (!driver || !device || !output) return std::nullopt;
  names.driver = *driver;
  names.device = *device;
  names.output = *output;
  names.flags = GetWord(bytes, 6);
  return names;
}

std::optional<CDevNames> CDevNames::FromBlock(HGLOBAL block) {
  return Read(static_cast<const BYTE*>(GlobalLock(block)), GlobalSize(block));
}

std::vector<BYTE> CDevNames::Bytes() const {
  std::vector<BYTE> bytes(kHeaderBytes, 0);
  size_t offset = kHeaderBytes / 2;
  int slot = 0;
  for (const CString* name : {&driver, &device, &output}) {
    PutWord(bytes, size_t(slot++) * 2, WORD(offset));
    for (int i = 0; i < name->GetLength(); ++i) {
      bytes.push_back(BYTE((*name)[i] & 0xFF));
      bytes.push_back(BYTE((*name)[i] >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    offset += size_t(name->GetLength()) + 1;
  }
  PutWord(bytes, 6, flags);
  return bytes;
}

HGLOBAL CDevNames::ToBlock() const { return BlockOf(Bytes()); }
