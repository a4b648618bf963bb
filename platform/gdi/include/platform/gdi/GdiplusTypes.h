#pragma once
// The value types and enumerations of the GDI+-shaped drawing interface. Values are those of the
// published GDI+ flat interface, so numbers stored by the engine keep their meaning.
#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace Gdiplus {

using REAL = float;
using ARGB = uint32_t;
using GraphicsState = UINT;
using GraphicsContainer = UINT;

enum Status {
  Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, ObjectBusy = 4, InsufficientBuffer = 5,
  NotImplemented = 6, Win32Error = 7, WrongState = 8, Aborted = 9, FileNotFound = 10, ValueOverflow = 11,
  AccessDenied = 12, UnknownImageFormat = 13, FontFamilyNotFound = 14, FontStyleNotFound = 15,
  NotTrueTypeFont = 16, UnsupportedGdiplusVersion = 17, GdiplusNotInitialized = 18
};

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
enum SmoothingMode { SmoothingModeInvalid = -1, SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1,
                     SmoothingModeHighQuality = 2, SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum InterpolationMode { InterpolationModeDefault = 0, InterpolationModeLowQuality = 1, InterpolationModeHighQuality = 2,
                         InterpolationModeBilinear = 3, InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5,
                         InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5 };
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2, CombineModeXor = 3,
                   CombineModeExclude = 4, CombineModeComplement = 5 };
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4,
                 DashStyleCustom = 5 };
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3, LineCapNoAnchor = 0x10,
               LineCapSquareAnchor = 0x11, LineCapRoundAnchor = 0x12, LineCapDiamondAnchor = 0x13,
               LineCapArrowAnchor = 0x14, LineCapCustom = 0xff };
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum BrushType { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2, BrushTypePathGradient = 3,
                 BrushTypeLinearGradient = 4 };
enum HatchStyle { HatchStyleHorizontal = 0, HatchStyleVertical = 1, HatchStyleForwardDiagonal = 2,
                  HatchStyleBackwardDiagonal = 3, HatchStyleCross = 4, HatchStyleDiagonalCross = 5 };
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
enum LinearGradientMode { LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1,
                          LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3,
                 FontStyleUnderline = 4, FontStyleStrikeout = 8 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringTrimming { StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2,
                      StringTrimmingEllipsisCharacter = 3, StringTrimmingEllipsisWord = 4, StringTrimmingEllipsisPath = 5 };
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x0001, StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004, StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400, StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  StringFormatFlagsNoWrap = 0x1000, StringFormatFlagsLineLimit = 0x2000, StringFormatFlagsNoClip = 0x4000
};
enum EmfType { EmfTypeEmfOnly = 3, EmfTypeEmfPlusOnly = 4, EmfTypeEmfPlusDual = 5 };
enum MetafileFrameUnit { MetafileFrameUnitPixel = 2, MetafileFrameUnitPoint = 3, MetafileFrameUnitInch = 4,
                         MetafileFrameUnitDocument = 5, MetafileFrameUnitMillimeter = 6, MetafileFrameUnitGdi = 7 };
enum MetafileType { MetafileTypeInvalid = 0, MetafileTypeWmf = 1, MetafileTypeWmfPlaceable = 2, MetafileTypeEmf = 3,
                    MetafileTypeEmfPlusOnly = 4, MetafileTypeEmfPlusDual = 5 };
enum EmfToWmfBitsFlags { EmfToWmfBitsFlagsDefault = 0, EmfToWmfBitsFlagsEmbedEmf = 1,
                         EmfToWmfBitsFlagsIncludePlaceable = 2, EmfToWmfBitsFlagsNoXORClip = 4 };
enum ImageType { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };
enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0 };

using PixelFormat = int32_t;
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr PixelFormat PixelFormat16bppARGB1555 = 0x00061007;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr PixelFormat PixelFormat48bppRGB = 0x0010300C;
constexpr PixelFormat PixelFormat64bppARGB = 0x0034400D;
constexpr PixelFormat PixelFormat64bppPARGB = 0x001A400E;

struct PointF {
  REAL X = 0, Y = 0;
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct Point {
  int32_t X = 0, Y = 0;
  Point() = default;
  Point(int32_t x, int32_t y) : X(x), Y(y) {}
};

struct SizeF {
  REAL Width = 0, Height = 0;
  SizeF() = default;
  SizeF(REAL w, REAL h) : Width(w), Height(h) {}
};

struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
  bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  void Inflate(REAL dx, REAL dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
  void Offset(REAL dx, REAL dy) { X += dx; Y += dy; }
  bool Contains(const PointF& p) const { return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height; }
  static bool Intersect(RectF& out, const RectF& a, const RectF& b);
  static void Union(RectF& out, const RectF& a, const RectF& b);
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct Rect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(int32_t x, int32_t y, int32_t w, int32_t h) : X(x), Y(y), Width(w), Height(h) {}
};

class Color {
public:
  enum : ARGB { Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF008000, Blue = 0xFF0000FF,
                LightGray = 0xFFD3D3D3, Silver = 0xFFC0C0C0, Transparent = 0x00FFFFFF };
  Color() = default;
  Color(ARGB argb) : m_argb(argb) {}
  Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
  }
  BYTE GetA() const { return BYTE(m_argb >> 24); }
  BYTE GetR() const { return BYTE(m_argb >> 16); }
  BYTE GetG() const { return BYTE(m_argb >> 8); }
  BYTE GetB() const { return BYTE(m_argb); }
  ARGB GetValue() const { return m_argb; }
  void SetValue(ARGB argb) { m_argb = argb; }
  COLORREF ToCOLORREF() const { return COLORREF(GetR()) | (COLORREF(GetG()) << 8) | (COLORREF(GetB()) << 16); }
  void SetFromCOLORREF(COLORREF c) { m_argb = MakeARGB(255, BYTE(c), BYTE(c >> 8), BYTE(c >> 16)); }
  friend bool operator==(const Color&, const Color&) = default;

private:
  ARGB m_argb = Black;
};

struct CharacterRange {
  int32_t First = 0, Length = 0;
  CharacterRange() = default;
  CharacterRange(int32_t first, int32_t length) : First(first), Length(length) {}
};

// A class id as the encoder table hands it out; ours carry the encoder's MIME type in Data1.
struct CLSID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0, Data3 = 0;
  uint8_t Data4[8] = {};
  friend bool operator==(const CLSID&, const CLSID&) = default;
};

struct ImageCodecInfo {
  CLSID Clsid;
  std::u16string CodecName;
  std::u16string FormatDescription;
  std::u16string FilenameExtension;
  std::u16string MimeType;
};

struct EncoderParameters;

struct ColorMatrix {
  REAL m[5][5];
};

}  // namespace Gdiplus
