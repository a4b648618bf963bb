#pragma once
// The Windows logical font record and its stored form (92 bytes, little-endian, no gaps).
#include <string>

#include "platform/ByteIO.h"
#include "platform/FixedText.h"
#include "platform/Types.h"

constexpr int LF_FACESIZE = 32;
constexpr size_t LOGFONT_BYTES = 92;

struct LOGFONT {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTW = LOGFONT;

inline void WriteLogFont(CByteWriter& out, const LOGFONT& font) {
  for (LONG v : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}) out.I32(v);
  for (BYTE v : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                 font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
    out.U8(v);
  out.FixedText(FixedTextView(font.lfFaceName), LF_FACESIZE);
}

// On failure `font` is left unchanged. The face name is cut at its first terminator and
// zero-filled after it, whatever the stored buffer held there.
inline bool ReadLogFont(CByteReader& in, LOGFONT& font) {
  LOGFONT read{};
  std::u16string face;
  const bool ok = in.I32(read.lfHeight) && in.I32(read.lfWidth) && in.I32(read.lfEscapement) &&
                  in.I32(read.lfOrientation) && in.I32(read.lfWeight) && in.U8(read.lfItalic) &&
                  in.U8(read.lfUnderline) && in.U8(read.lfStrikeOut) && in.U8(read.lfCharSet) &&
                  in.U8(read.lfOutPrecision) && in.U8(read.lfClipPrecision) && in.U8(read.lfQuality) &&
                  in.U8(read.lfPitchAndFamily) && in.FixedText(face, LF_FACESIZE);
  if (!ok) return false;
  SetFixedText(read.lfFaceName, face);
  font = read;
  return true;
}
