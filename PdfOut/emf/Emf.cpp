#include "emf/Emf.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/AtomicFile.h"

namespace {

// Larger page metafiles are not pages of a chart.
constexpr size_t kMaxFile = size_t(1) << 30;

bool ReadRect(CByteReader& in, RECTL& r) {
  int32_t v[4];
  for (auto& x : v)
    if (!in.I32(x)) return false;
  r = RECTL{v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadSize(CByteReader& in, SIZEL& s) {
  int32_t cx, cy;
  if (!in.I32(cx) || !in.I32(cy)) return false;
  s.cx = cx, s.cy = cy;
  return true;
}

// A reference device of a real screen or printer: positive and below a metre of pixels per mm.
bool Plausible(const SIZEL& s) { return s.cx > 0 && s.cy > 0 && s.cx <= 10000000 && s.cy <= 10000000; }

}  // namespace

ENHMETAHEADER CEmf::EmptyHeader() {
  ENHMETAHEADER header;
  header.iType = emr::HEADER;
  header.nSize = 108;
  return header;
}

bool CEmf::Load(const std::string& path) {
  // The file is read before the last page's records go: their many small blocks, once free, are
  // taken again by the new page's records instead of being merged for the file's one large block.
  std::vector<uint8_t> bytes;
  if (!CAtomicFile::Read(path, bytes, kMaxFile)) return Reset(), false;
  return Parse(std::move(bytes));
}

bool CEmf::ReadHeader(CByteReader& in, size_t fileSize) {
  ENHMETAHEADER h;
  uint16_t handles = 0, reserved = 0;
  if (!in.U32(h.iType) || !in.U32(h.nSize) || !ReadRect(in, h.rclBounds) || !ReadRect(in, h.rclFrame) ||
      !in.U32(h.dSignature) || !in.U32(h.nVersion) || !in.U32(h.nBytes) || !in.U32(h.nRecords) ||
      !in.U16(handles) || !in.U16(reserved) || !in.U32(h.nDescription) || !in.U32(h.offDescription) ||
      !in.U32(h.nPalEntries) || !ReadSize(in, h.szlDevice) || !ReadSize(in, h.szlMillimeters))
    return false;
  h.nHandles = handles;
  if (h.iType != emr::HEADER || h.nSize < 88 || h.nSize > fileSize || h.nSize % 4 || h.dSignature != ENHMETA_SIGNATURE)
    return false;
  if (!Plausible(h.szlDevice) || !Plausible(h.szlMillimeters)) return false;
  m_header = h;
  return true;
}

bool CEmf::LoadBytes(const std::vector<uint8_t>& bytes) { return Parse(std::vector<uint8_t>(bytes)); }

bool CEmf::Parse(std::vector<uint8_t> bytes) {
  Reset();
  CByteReader header(bytes);
  if (!ReadHeader(header, bytes.size())) return Reset(), false;
  size_t at = m_header.nSize;
  m_seen = 1;
  // As many as the header counts, but no more than the file can hold.
  m_records.reserve(std::min<size_t>(m_header.nRecords, (bytes.size() - at) / 8));
  try {
    while (bytes.size() - at >= 8) {
      CByteReader head(bytes.data() + at, 8);
      uint32_t type = 0, size = 0;
      head.U32(type);
      head.U32(size);
      if (size < 8 || size % 4 || size > bytes.size() - at) throw CEmfDamaged();
      CByteReader body(bytes.data() + at + 8, size - 8);
      AddRecord(CreateRecord(type, body, m_header.nHandles));
      at += size;
      if (type == emr::EOF_) break;
    }
  } catch (const CEmfDamaged&) {
    Reset();
    return false;
  }
  m_seen = 0;
  m_bytes = std::move(bytes);
  return true;
}

CEmfRecord* CEmf::FindRecord(size_t fileIndex) const {
  const auto at = std::lower_bound(m_records.begin(), m_records.end(), fileIndex,
                                   [](const std::unique_ptr<CEmfRecord>& r, size_t index) { return r->FileIndex() < index; });
  return at != m_records.end() && (*at)->FileIndex() == fileIndex ? at->get() : nullptr;
}

void CEmf::AddRecord(std::unique_ptr<CEmfRecord> record) {
  const size_t file = m_seen++;
  if (!record) return;
  record->m_file = file;
  record->m_stored = m_records.size();
  m_records.push_back(std::move(record));
}

void CEmf::Reset(bool keepHeader) {
  // The large block goes first, while few small ones are free to be merged with it.
  std::vector<uint8_t>().swap(m_bytes);
  m_records.clear();
  m_seen = 0;
  if (!keepHeader) m_header = EmptyHeader();
}
