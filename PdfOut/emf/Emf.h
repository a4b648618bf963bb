#pragma once
// A page's enhanced metafile as record objects. Loading checks every record against the header
// and against what remains of the file; a damaged file loads nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteIO.h"
#include "platform/gdi/GdiTypes.h"

class CHImg;
class CPDFDC;
namespace Gdiplus {
class Matrix;
}

namespace emr {
enum : uint32_t {
  HEADER = 1, POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6, POLYPOLYLINE = 7,
  POLYPOLYGON = 8, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10, SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12,
  SETBRUSHORGEX = 13, EOF_ = 14, SETPIXELV = 15, SETMAPPERFLAGS = 16, SETMAPMODE = 17, SETBKMODE = 18,
  SETPOLYFILLMODE = 19, SETROP2 = 20, SETSTRETCHBLTMODE = 21, SETTEXTALIGN = 22, SETCOLORADJUSTMENT = 23,
  SETTEXTCOLOR = 24, SETBKCOLOR = 25, OFFSETCLIPRGN = 26, MOVETOEX = 27, SETMETARGN = 28, EXCLUDECLIPRECT = 29,
  INTERSECTCLIPRECT = 30, SCALEVIEWPORTEXTEX = 31, SCALEWINDOWEXTEX = 32, SAVEDC = 33, RESTOREDC = 34,
  SETWORLDTRANSFORM = 35, MODIFYWORLDTRANSFORM = 36, SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39,
  DELETEOBJECT = 40, ANGLEARC = 41, ELLIPSE = 42, RECTANGLE = 43, ROUNDRECT = 44, ARC = 45, CHORD = 46, PIE = 47,
  SELECTPALETTE = 48, CREATEPALETTE = 49, SETPALETTEENTRIES = 50, RESIZEPALETTE = 51, REALIZEPALETTE = 52,
  EXTFLOODFILL = 53, LINETO = 54, ARCTO = 55, POLYDRAW = 56, SETARCDIRECTION = 57, SETMITERLIMIT = 58,
  BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61, FILLPATH = 62, STROKEANDFILLPATH = 63, STROKEPATH = 64,
  FLATTENPATH = 65, WIDENPATH = 66, SELECTCLIPPATH = 67, ABORTPATH = 68, GDICOMMENT = 70, FILLRGN = 71,
  FRAMERGN = 72, INVERTRGN = 73, PAINTRGN = 74, EXTSELECTCLIPRGN = 75, BITBLT = 76, STRETCHBLT = 77,
  MASKBLT = 78, PLGBLT = 79, SETDIBITSTODEVICE = 80, STRETCHDIBITS = 81,
  EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTA = 83, EXTTEXTOUTW = 84,
  POLYBEZIER16 = 85, POLYGON16 = 86, POLYLINE16 = 87, POLYBEZIERTO16 = 88, POLYLINETO16 = 89,
  POLYPOLYLINE16 = 90, POLYPOLYGON16 = 91, POLYDRAW16 = 92, CREATEMONOBRUSH = 93, CREATEDIBPATTERNBRUSHPT = 94,
  EXTCREATEPEN = 95, POLYTEXTOUTA = 96, POLYTEXTOUTW = 97, ALPHABLEND = 114, GRADIENTFILL = 118,
};
}  // namespace emr

class CEmfRecord {
public:
  explicit CEmfRecord(uint32_t type) : m_type(type) {}
  virtual ~CEmfRecord() = default;
  // False stops the page; `next` is the next record that will be played, or null.
  virtual bool Play(CPDFDC&, const CEmfRecord* /*next*/) { return true; }
  virtual bool IsSkipped() const { return false; }
  virtual bool KeepsTextOpen() const { return false; }
  // A record that asked for the page raster copies its area, right after the platform drew it.
  virtual void CaptureRaster(CPDFDC&, CHImg&, const Gdiplus::Matrix& /*logicalToRaster*/) {}

  uint32_t Type() const { return m_type; }
  size_t StoredIndex() const { return m_stored; }
  size_t FileIndex() const { return m_file; }

private:
  friend class CEmf;
  uint32_t m_type;
  size_t m_stored = 0, m_file = 0;
};

// Thrown by a record's reader when its fields do not fit it.
struct CEmfDamaged {};

// The factory: a record object for the types it knows, null for the others.
std::unique_ptr<CEmfRecord> CreateRecord(uint32_t type, CByteReader& body, uint32_t handleCount);

class CEmf {
public:
  // False for a file that cannot be read or is damaged; the list is then empty.
  bool Load(const std::string& path);
  bool LoadBytes(const std::vector<uint8_t>& bytes);
  void Reset(bool keepHeader = false);
  const ENHMETAHEADER& Header() const { return m_header; }
  const std::vector<std::unique_ptr<CEmfRecord>>& Records() const { return m_records; }
  // The stored record of a file index; null for records of ignored types.
  CEmfRecord* FindRecord(size_t fileIndex) const;
  // The file as loaded, for the platform to draw.
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
  // The file's records, the file then kept as it was read.
  bool Parse(std::vector<uint8_t> bytes);
  void AddRecord(std::unique_ptr<CEmfRecord> record);
  bool ReadHeader(CByteReader& in, size_t fileSize);

  static ENHMETAHEADER EmptyHeader();
  ENHMETAHEADER m_header = EmptyHeader();
  std::vector<std::unique_ptr<CEmfRecord>> m_records;
  std::vector<uint8_t> m_bytes;
  size_t m_seen = 0;
};
