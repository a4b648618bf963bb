#pragma once
// The two printer descriptions in their published layouts, as they travel in movable blocks and
// in project files: DEVMODE (the Unicode form: device name, fields mask, orientation, paper,
// copies, collation, ..., then the driver's private bytes, kept opaque) and DEVNAMES (three
// offsets, counted in characters, to the driver, device and output names, and a default flag).
// Readers check every size and offset before use.
#include <optional>
#include <vector>

#include "platform/CString.h"
#include "platform/GlobalMemory.h"

constexpr DWORD DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8,
                DM_SCALE = 0x10, DM_COPIES = 0x100, DM_PRINTQUALITY = 0x400, DM_COLOR = 0x800,
                DM_DUPLEX = 0x1000, DM_YRESOLUTION = 0x2000, DM_COLLATE = 0x8000;
constexpr short DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
constexpr WORD DN_DEFAULTPRN = 0x1;

class CDevMode {
public:
  static constexpr size_t kFullSize = 220;  // the public part of the current version
  static constexpr size_t kLeastSize = 84;  // up to the paper width: what every version has

  // A portrait letter page for the device, one copy.
  explicit CDevMode(const CString& device = CString());
  // The record at the start of `bytes`; none when its sizes do not fit the bytes.
  static std::optional<CDevMode> Read(const BYTE* bytes, size_t count);
  static std::optional<CDevMode> FromBlock(HGLOBAL block);
  // The public part and the driver's bytes, exactly as read.
  const std::vector<BYTE>& Bytes() const { return m_bytes; }
  // A new movable block holding the record; null when none can be had.
  HGLOBAL ToBlock() const;

  CString DeviceName() const;
  void SetDeviceName(const CString& name);
  DWORD Fields() const { return get32(72); }
  void SetFields(DWORD fields) { put32(72, fields); }
  WORD Size() const { return WORD(m_bytes[68] | (m_bytes[69] << 8)); }
  WORD DriverExtra() const { return WORD(m_bytes[70] | (m_bytes[71] << 8)); }
  short Orientation() const { return short(get16(76)); }
  void SetOrientation(short value) { put16(76, WORD(value)); }
  short PaperSize() const { return short(get16(78)); }
  void SetPaperSize(short value) { put16(78, WORD(value)); }
  // Tenths of a millimetre.
  short PaperLength() const { return short(get16(80)); }
  void SetPaperLength(short value) { put16(80, WORD(value)); }
  short PaperWidth() const { return short(get16(82)); }
  void SetPaperWidth(short value) { put16(82, WORD(value)); }
  short Copies() const { return short(get16(86)); }
  void SetCopies(short value) { put16(86, WORD(value)); }
  short Collate() const { return short(get16(100)); }
  void SetCollate(short value) { put16(100, WORD(value)); }

  bool operator==(const CDevMode& other) const { return m_bytes == other.m_bytes; }

private:
  CDevMode(std::vector<BYTE> bytes, bool) : m_bytes(std::move(bytes)) {}
  // Fields past the record's own size read 0 and are not written.
  WORD get16(size_t at) const;
  DWORD get32(size_t at) const;
  void put16(size_t at, WORD value);
  void put32(size_t at, DWORD value);

  std::vector<BYTE> m_bytes;
};

struct CDevNames {
  CString driver;
  CString device;
  CString output;
  WORD flags = 0;

  static std::optional<CDevNames> Read(const BYTE* bytes, size_t count);
  static std::optional<CDevNames> FromBlock(HGLOBAL block);
  // The header, then the three names in order, each ending in a zero character.
  std::vector<BYTE> Bytes() const;
  HGLOBAL ToBlock() const;
};
