#include "platform/gdi/WmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Charset.h"
#include "EmfRecords.h"
#include "RecordWriter.h"
#include "platform/CString.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/MetafileInfo.h"

using namespace Gdiplus;

namespace {

constexpr uint32_t kCommentIdentifier = 0x43464D57;  // "WMFC"
constexpr size_t kPlaceableBytes = 22, kHeaderBytes = 18;

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
int16_t i16(const uint8_t* p) { return int16_t(u16(p)); }
uint32_t u32(const uint8_t* p) { return uint32_t(u16(p)) | (uint32_t(u16(p + 2)) << 16); }

struct WmfRecord {
  uint16_t function;
  const uint8_t* params;
  size_t bytes;  // of the parameters
};

// The records after the header, each checked against the input; false when one is damaged or the end record is missing.
bool wmfRecords(const std::vector<uint8_t>& wmf, std::vector<WmfRecord>& out, std::string& error) {
  size_t at = (wmf.size() >= 4 && u32(wmf.data()) == PLACEABLE_KEY ? kPlaceableBytes : 0) + kHeaderBytes;
  while (at + 6 <= wmf.size()) {
    const uint64_t words = u32(wmf.data() + at);
    const uint16_t function = u16(wmf.data() + at + 4);
    if (words < 3 || words * 2 > wmf.size() - at) {
      error = "damaged record at offset " + std::to_string(at);
      return false;
    }
    if (function == 0) return true;
    out.push_back(WmfRecord{function, wmf.data() + at + 6, size_t(words * 2 - 6)});
    at += size_t(words * 2);
  }
  error = "the metafile has no end record";
  return false;
}

// Turns WMF records into EMF records, keeping the object slots of the WMF as EMF indices + 1.
class CTranslator {
public:
  CTranslator(const MetafileHeader& header) : m_header(header), m_slots(std::max<size_t>(header.WmfHeader.mtNoObjects, 1)) {}
  bool Record(const WmfRecord& r);
  std::vector<uint8_t> Finish();
  void Prologue();

private:
  bool points(const uint8_t* p, size_t bytes, size_t count, CByteWriter& out);
  bool create(uint16_t function, const WmfRecord& r);
  bool text(const WmfRecord& r, bool extended);
  bool bitmap(const WmfRecord& r);
  int slot();
  void simple(uint32_t type, std::initializer_list<int32_t> values);

  MetafileHeader m_header;
  CRecordWriter m_out;
  struct Slot {
    bool used = false, font = false;
    BYTE charset = 1;
  };
  std::vector<Slot> m_slots;
  int m_selectedFont = -1;
  bool m_anyUsed = false;
};

void CTranslator::simple(uint32_t type, std::initializer_list<int32_t> values) {
  CByteWriter& w = m_out.Begin(type);
  for (int32_t v : values) w.I32(v);
  m_out.End();
}

// The window starts as the frame, so a file without window records maps one to one.
void CTranslator::Prologue() {
  const MetafileHeader& h = m_header;
  simple(emr::SETMAPMODE, {MM_ANISOTROPIC});
  simple(emr::SETVIEWPORTORGEX, {h.X, h.Y});
  simple(emr::SETVIEWPORTEXTEX, {h.Width, h.Height});
  simple(emr::SETWINDOWORGEX, {h.X, h.Y});
  simple(emr::SETWINDOWEXTEX, {h.Width, h.Height});
}

int CTranslator::slot() {
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (!m_slots[i].used) return int(i);
  return -1;
}

bool CTranslator::points(const uint8_t* p, size_t bytes, size_t count, CByteWriter& out) {
  if (count > bytes / 4) return false;
  for (size_t i = 0; i < count; ++i) out.I32(i16(p + 4 * i)), out.I32(i16(p + 4 * i + 2));
  return true;
}

bool CTranslator::create(uint16_t function, const WmfRecord& r) {
  const int index = slot();
  if (index < 0) return false;
  const uint8_t* p = r.params;
  m_slots[size_t(index)] = Slot{true, false, 1};
  const uint32_t ih = uint32_t(index) + 1;
  if (function == 0x02FA && r.bytes >= 10) {  // CREATEPENINDIRECT
    simple(emr::CREATEPEN, {int32_t(ih), u16(p), i16(p + 2), i16(p + 4), int32_t(u32(p + 6))});
  } else if (function == 0x02FC && r.bytes >= 8) {  // CREATEBRUSHINDIRECT
    simple(emr::CREATEBRUSHINDIRECT, {int32_t(ih), u16(p), int32_t(u32(p + 2)), u16(p + 6)});
  } else if (function == 0x02FB && r.bytes >= 18) {  // CREATEFONTINDIRECT
    LOGFONT lf{};
    lf.lfHeight = i16(p), lf.lfWidth = i16(p + 2), lf.lfEscapement = i16(p + 4), lf.lfOrientation = i16(p + 6);
    lf.lfWeight = i16(p + 8);
    lf.lfItalic = p[10], lf.lfUnderline = p[11], lf.lfStrikeOut = p[12], lf.lfCharSet = p[13];
    lf.lfOutPrecision = p[14], lf.lfClipPrecision = p[15], lf.lfQuality = p[16], lf.lfPitchAndFamily = p[17];
    const size_t faceBytes = std::min<size_t>(r.bytes - 18, 32);
    const char* face = reinterpret_cast<const char*>(p + 18);
    CString wide;
    MultiByteToWide(std::string_view(face, strnlen(face, faceBytes)), 1252, wide);
    SetFixedText(lf.lfFaceName, wide.str());
    m_slots[size_t(index)] = Slot{true, true, lf.lfCharSet};
    CByteWriter& w = m_out.Begin(emr::EXTCREATEFONTINDIRECTW);
    w.U32(ih);
    WriteLogFont(w, lf);
    m_out.End();
  } else if (function == 0x0142 && r.bytes >= 4) {  // DIBCREATEPATTERNBRUSH
    CByteWriter& w = m_out.Begin(emr::CREATEDIBPATTERNBRUSHPT);
    const uint32_t dib = uint32_t(r.bytes - 4);
    w.U32(ih), w.U32(0), w.U32(32), w.U32(dib), w.U32(32), w.U32(dib);
    w.Bytes(p + 4, dib);
    m_out.End();
  }
  return true;
}

bool CTranslator::text(const WmfRecord& r, bool extended) {
  const uint8_t* p = r.params;
  int16_t x, y, count;
  uint16_t options = 0;
  size_t at;
  if (extended) {
    if (r.bytes < 8) return false;
    y = i16(p), x = i16(p + 2), count = i16(p + 4), options = u16(p + 6), at = 8;
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) at += 8;
  } else {
    if (r.bytes < 2) return false;
    count = i16(p), at = 2;
    const size_t padded = (size_t(std::max<int16_t>(count, 0)) + 1) & ~size_t(1);
    if (at + padded + 4 > r.bytes) return false;
    y = i16(p + at + padded), x = i16(p + at + padded + 2);
  }
  if (count <= 0) return true;
  if (at + size_t(count) > r.bytes) return false;
  const BYTE charset = m_selectedFont >= 0 ? m_slots[size_t(m_selectedFont)].charset : 1;
  CString wide;
  if (!MultiByteToWide(std::string_view(reinterpret_cast<const char*>(p + at), size_t(count)),
                       CCharset::CodePage(charset), wide))
    return true;
  const size_t dxAt = at + ((size_t(count) + 1) & ~size_t(1));
  const bool dx = extended && dxAt + size_t(count) * 2 <= r.bytes && size_t(wide.GetLength()) == size_t(count);
  const uint32_t chars = uint32_t(wide.GetLength());
  const uint32_t textBytes = (chars * 2 + 3) / 4 * 4;
  CByteWriter& w = m_out.Begin(emr::EXTTEXTOUTW);
  for (int i = 0; i < 4; ++i) w.I32(0);
  w.U32(1), w.U32(0), w.U32(0);
  w.I32(x), w.I32(y), w.U32(chars), w.U32(76), w.U32(options & ETO_OPAQUE), w.I32(0), w.I32(0), w.I32(-1), w.I32(-1);
  w.U32(dx ? 76 + textBytes : 0);
  for (char16_t c : wide.str()) w.U16(c);
  while (w.Size() % 4) w.U8(0);
  if (dx)
    for (int i = 0; i < count; ++i) w.I32(i16(p + dxAt + 2 * size_t(i)));
  m_out.End();
  return true;
}

// DIB records become STRETCHDIBITS; the bitmap follows the fixed parameters.
bool CTranslator::bitmap(const WmfRecord& r) {
  const uint8_t* p = r.params;
  size_t fixed;
  int32_t sx, sy, sw, sh, dx, dy, dw, dh;
  uint32_t rop = u32(p);
  if (r.function == 0x0F43 && r.bytes >= 22) {  // STRETCHDIB
    sh = i16(p + 6), sw = i16(p + 8), sy = i16(p + 10), sx = i16(p + 12);
    dh = i16(p + 14), dw = i16(p + 16), dy = i16(p + 18), dx = i16(p + 20), fixed = 22;
  } else if (r.function == 0x0B41 && r.bytes >= 20) {  // DIBSTRETCHBLT
    sh = i16(p + 4), sw = i16(p + 6), sy = i16(p + 8), sx = i16(p + 10);
    dh = i16(p + 12), dw = i16(p + 14), dy = i16(p + 16), dx = i16(p + 18), fixed = 20;
  } else if (r.function == 0x0940 && r.bytes >= 16) {  // DIBBITBLT
    sy = i16(p + 4), sx = i16(p + 6), dh = i16(p + 8), dw = i16(p + 10), dy = i16(p + 12), dx = i16(p + 14), fixed = 16;
    sw = dw, sh = dh;
  } else {
    return r.bytes >= 4;
  }
  if (r.bytes < fixed + 40) return true;
  const uint8_t* dib = p + fixed;
  const size_t dibBytes = r.bytes - fixed;
  const uint32_t headerSize = u32(dib);
  const uint16_t depth = u16(dib + 14);
  const uint32_t used = u32(dib + 32);
  const uint64_t colors = depth <= 8 ? (used ? std::min<uint64_t>(used, 1u << depth) : (1u << depth)) : (u32(dib + 16) == 3 ? 3 : 0);
  const uint64_t bmi = uint64_t(headerSize) + colors * 4;
  if (headerSize < 40 || bmi > dibBytes) return true;
  CByteWriter& w = m_out.Begin(emr::STRETCHDIBITS);
  for (int i = 0; i < 4; ++i) w.I32(0);
  w.I32(dx), w.I32(dy), w.I32(sx), w.I32(sy), w.I32(sw), w.I32(sh);
  w.U32(80), w.U32(uint32_t(bmi)), w.U32(80 + uint32_t(bmi)), w.U32(uint32_t(dibBytes - bmi));
  w.U32(0), w.U32(rop), w.I32(dw), w.I32(dh);
  w.Bytes(dib, dibBytes);
  m_out.End();
  return true;
}

bool CTranslator::Record(const WmfRecord& r) {
  const uint8_t* p = r.params;
  const size_t n = r.bytes;
  auto need = [&](size_t bytes) { return n >= bytes; };
  switch (r.function) {
    case 0x0201: if (!need(4)) return false; simple(emr::SETBKCOLOR, {int32_t(u32(p))}); return true;
    case 0x0209: if (!need(4)) return false; simple(emr::SETTEXTCOLOR, {int32_t(u32(p))}); return true;
    case 0x0102: if (!need(2)) return false; simple(emr::SETBKMODE, {u16(p)}); return true;
    case 0x0106: if (!need(2)) return false; simple(emr::SETPOLYFILLMODE, {u16(p)}); return true;
    case 0x012E: if (!need(2)) return false; simple(emr::SETTEXTALIGN, {u16(p)}); return true;
    case 0x020B: if (!need(4)) return false; simple(emr::SETWINDOWORGEX, {i16(p + 2), i16(p)}); return true;
    case 0x020C: if (!need(4)) return false; simple(emr::SETWINDOWEXTEX, {i16(p + 2), i16(p)}); return true;
    case 0x0214: if (!need(4)) return false; simple(emr::MOVETOEX, {i16(p + 2), i16(p)}); return true;
    case 0x0213: if (!need(4)) return false; simple(emr::LINETO, {i16(p + 2), i16(p)}); return true;
    case 0x001E: simple(emr::SAVEDC, {}); return true;
    case 0x0127: if (!need(2)) return false; simple(emr::RESTOREDC, {i16(p)}); return true;
    case 0x041B: case 0x0418: case 0x0415: case 0x0416:
      if (!need(8)) return false;
      simple(r.function == 0x041B ? emr::RECTANGLE : r.function == 0x0418 ? emr::ELLIPSE
             : r.function == 0x0415 ? emr::EXCLUDECLIPRECT : emr::INTERSECTCLIPRECT,
             {i16(p + 6), i16(p + 4), i16(p + 2), i16(p)});
      return true;
    case 0x061C:
      if (!need(12)) return false;
      simple(emr::ROUNDRECT, {i16(p + 10), i16(p + 8), i16(p + 6), i16(p + 4), i16(p + 2), i16(p)});
      return true;
    case 0x061D:  // PATBLT
      if (!need(12)) return false;
      {
        CByteWriter& w = m_out.Begin(emr::BITBLT);
        for (int i = 0; i < 4; ++i) w.I32(0);
        w.I32(i16(p + 10)), w.I32(i16(p + 8)), w.I32(i16(p + 6)), w.I32(i16(p + 4)), w.U32(u32(p));
        for (int i = 0; i < 14; ++i) w.U32(i == 2 || i == 5 ? 0x3F800000u : 0);
        m_out.End();
      }
      return true;
    case 0x0324: case 0x0325: {
      if (!need(2)) return false;
      const size_t count = u16(p);
      CByteWriter& w = m_out.Begin(r.function == 0x0324 ? emr::POLYGON : emr::POLYLINE);
      for (int i = 0; i < 4; ++i) w.I32(0);
      w.U32(uint32_t(count));
      const bool ok = points(p + 2, n - 2, count, w);
      m_out.End();
      return ok;
    }
    case 0x0538: {
      if (!need(2)) return false;
      const size_t polygons = u16(p);
      if (2 + polygons * 2 > n) return false;
      size_t total = 0;
      for (size_t i = 0; i < polygons; ++i) total += u16(p + 2 + 2 * i);
      CByteWriter& w = m_out.Begin(emr::POLYPOLYGON);
      for (int i = 0; i < 4; ++i) w.I32(0);
      w.U32(uint32_t(polygons)), w.U32(uint32_t(total));
      for (size_t i = 0; i < polygons; ++i) w.U32(u16(p + 2 + 2 * i));
      const bool ok = points(p + 2 + polygons * 2, n - 2 - polygons * 2, total, w);
      m_out.End();
      return ok;
    }
    case 0x012D: case 0x01F0: {
      if (!need(2)) return false;
      const uint16_t index = u16(p);
      if (index >= m_slots.size()) return false;
      if (r.function == 0x01F0) {
        m_slots[index] = Slot();
        if (m_selectedFont == index) m_selectedFont = -1;
      } else if (m_slots[index].font) {
        m_selectedFont = index;
      }
      simple(r.function == 0x012D ? emr::SELECTOBJECT : emr::DELETEOBJECT, {int32_t(index) + 1});
      return true;
    }
    case 0x02FA: case 0x02FC: case 0x02FB: case 0x0142: return create(r.function, r);
    case 0x00F7: case 0x01F9: case 0x06FF: {
      const int index = slot();
      if (index < 0) return false;
      m_slots[size_t(index)] = Slot{true, false, 1};
      return true;
    }
    case 0x0521: return text(r, false);
    case 0x0A32: return text(r, true);
    case 0x0F43: case 0x0B41: case 0x0940: return bitmap(r);
    default: return true;
  }
}

std::vector<uint8_t> CTranslator::Finish() {
  CByteWriter out;
  const int32_t w = m_header.Width, h = m_header.Height;
  out.U32(emr::HEADER), out.U32(emr::kHeaderBytes);
  for (int32_t v : {m_header.X, m_header.Y, m_header.X + w - 1, m_header.Y + h - 1}) out.I32(v);
  for (int32_t v : {m_header.FrameHiMetric.left, m_header.FrameHiMetric.top, m_header.FrameHiMetric.right, m_header.FrameHiMetric.bottom}) out.I32(v);
  out.U32(ENHMETA_SIGNATURE), out.U32(0x10000), out.U32(uint32_t(emr::kHeaderBytes + m_out.Bytes().size() + 20));
  out.U32(m_out.Count() + 2), out.U16(uint16_t(std::min<size_t>(m_slots.size() + 1, 0xFFFF))), out.U16(0);
  out.U32(0), out.U32(0), out.U32(0);
  // A device of the frame's size whose resolution is the metafile's.
  const double dpi = m_header.DpiX > 0 ? m_header.DpiX : 96;
  out.I32(std::max(w, 1)), out.I32(std::max(h, 1));
  out.I32(int32_t(std::lround(std::max(w, 1) * 25.4 / dpi))), out.I32(int32_t(std::lround(std::max(h, 1) * 25.4 / dpi)));
  out.U32(0), out.U32(0), out.U32(0);
  out.I32(int32_t(std::lround(std::max(w, 1) * 25400.0 / dpi))), out.I32(int32_t(std::lround(std::max(h, 1) * 25400.0 / dpi)));
  out.Bytes(m_out.Bytes().data(), m_out.Bytes().size());
  out.U32(emr::EOF_), out.U32(20), out.U32(0), out.U32(16), out.U32(20);
  return out.Data();
}

}  // namespace

bool CWmfPlayer::EmbeddedEmf(const std::vector<uint8_t>& wmf, std::vector<uint8_t>& emf) {
  emf.clear();
  std::vector<WmfRecord> records;
  std::string error;
  wmfRecords(wmf, records, error);
  uint32_t expected = 0;
  for (const WmfRecord& r : records) {
    if (r.function != 0x0626 || r.bytes < 38 || u16(r.params) != 0x000F || u32(r.params + 4) != kCommentIdentifier ||
        u32(r.params + 8) != 1)
      continue;
    const uint32_t current = u32(r.params + 26), total = u32(r.params + 34);
    if (current > r.bytes - 38 || total > kMaxEmbeddedBytes || (expected && total != expected)) return false;
    expected = total;
    if (emf.size() + current > total) return false;
    emf.insert(emf.end(), r.params + 38, r.params + 38 + current);
  }
  return expected > 0 && emf.size() == expected && CMetafileInfo::IsEmf(emf.data(), emf.size());
}

bool CWmfPlayer::ToEmf(const std::vector<uint8_t>& wmf, const MetafileHeader& header, std::vector<uint8_t>& emf,
                       std::string* error) {
  std::string local;
  std::string& message = error ? *error : local;
  std::vector<WmfRecord> records;
  bool ok = wmfRecords(wmf, records, message);
  CTranslator translator(header);
  translator.Prologue();
  for (const WmfRecord& r : records) {
    if (!translator.Record(r)) {
      message = "damaged record " + std::to_string(r.function);
      ok = false;
      break;
    }
  }
  emf = translator.Finish();
  return ok;
}

bool CWmfPlayer::Play(const std::vector<uint8_t>& wmf, IDrawDevice& device, const Matrix& toDevice,
                      const MetafileHeader& header, std::string* error) {
  std::vector<uint8_t> emf;
  MetafileHeader emfHeader;
  if (EmbeddedEmf(wmf, emf) && CMetafileInfo::Read(emf.data(), emf.size(), emfHeader) && emfHeader.Width > 0 &&
      emfHeader.Height > 0) {
    const Matrix frameToFrame(double(header.Width) / emfHeader.Width, 0, 0, double(header.Height) / emfHeader.Height,
                              header.X - emfHeader.X * double(header.Width) / emfHeader.Width,
                              header.Y - emfHeader.Y * double(header.Height) / emfHeader.Height);
    return CEmfPlayer::Play(emf, device, Matrix::Then(frameToFrame, toDevice), emfHeader, error);
  }
  const bool translated = ToEmf(wmf, header, emf, error);
  if (!CMetafileInfo::Read(emf.data(), emf.size(), emfHeader)) return false;
  emfHeader.DpiX = header.DpiX, emfHeader.DpiY = header.DpiY;
  const bool played = CEmfPlayer::Play(emf, device, toDevice, emfHeader, translated ? error : nullptr);
  return translated && played;
}
