#pragma once
// The GDI value types, constants and stored metafile headers used by the device-context interface.
#include <cstdint>

#include "platform/LogFont.h"
#include "platform/Types.h"

struct POINT {
  LONG x = 0, y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};
using POINTL = POINT;
struct SIZE {
  LONG cx = 0, cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};
using SIZEL = SIZE;
struct RECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};
using RECTL = RECT;
struct XFORM {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};
struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  uintptr_t lbHatch = 0;
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE(c >> 16); }

// Mapping modes.
enum { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
       MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
// Pen styles.
enum : DWORD {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7, PS_ALTERNATE = 8, PS_STYLE_MASK = 0x0F, PS_ENDCAP_ROUND = 0, PS_ENDCAP_SQUARE = 0x100,
  PS_ENDCAP_FLAT = 0x200, PS_ENDCAP_MASK = 0xF00, PS_JOIN_ROUND = 0, PS_JOIN_BEVEL = 0x1000,
  PS_JOIN_MITER = 0x2000, PS_JOIN_MASK = 0xF000, PS_COSMETIC = 0, PS_GEOMETRIC = 0x10000, PS_TYPE_MASK = 0xF0000
};
// Brush styles and hatches.
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5 };
enum : UINT { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };
// Stock objects.
enum { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
       HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13, DEFAULT_GUI_FONT = 17,
       DC_BRUSH = 18, DC_PEN = 19 };
// Background modes, fill modes, text alignment, ExtTextOut options.
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { ALTERNATE = 1, WINDING = 2 };
enum : UINT { TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
              TA_BOTTOM = 8, TA_BASELINE = 24 };
enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_GLYPH_INDEX = 0x10, ETO_PDY = 0x2000 };
// Region combination.
enum { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// Device capabilities.
enum { DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12,
       PLANES = 14, NUMCOLORS = 24, RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110,
       PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113 };
enum { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_METAFILE = 5 };
enum { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };
enum { FW_NORMAL = 400, FW_BOLD = 700 };
enum { DEFAULT_CHARSET = 1, ANSI_CHARSET = 0, SYMBOL_CHARSET = 2, RUSSIAN_CHARSET = 204 };

// The stored headers of the two metafile formats, as their readers fill them.
struct ENHMETAHEADER {
  DWORD iType = 0;
  DWORD nSize = 0;
  RECTL rclBounds;  // device pixels, inclusive
  RECTL rclFrame;   // 0.01 mm, inclusive
  DWORD dSignature = 0;
  DWORD nVersion = 0;
  DWORD nBytes = 0;
  DWORD nRecords = 0;
  WORD nHandles = 0;
  WORD sReserved = 0;
  DWORD nDescription = 0;
  DWORD offDescription = 0;
  DWORD nPalEntries = 0;
  SIZEL szlDevice;
  SIZEL szlMillimeters;
  DWORD cbPixelFormat = 0;
  DWORD offPixelFormat = 0;
  DWORD bOpenGL = 0;
  SIZEL szlMicrometers;
};
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"

struct METAHEADER {
  WORD mtType = 0;
  WORD mtHeaderSize = 0;
  WORD mtVersion = 0;
  DWORD mtSize = 0;  // in 16-bit words
  WORD mtNoObjects = 0;
  DWORD mtMaxRecord = 0;
  WORD mtNoParameters = 0;
};

// The placeable header some Windows metafiles carry before their own header.
struct PLACEABLEMETAHEADER {
  DWORD key = 0;
  WORD hmf = 0;
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  WORD inch = 0;
  DWORD reserved = 0;
  WORD checksum = 0;
};
constexpr DWORD PLACEABLE_KEY = 0x9AC6CDD7;
