#pragma once
// The small pieces every page of a published site is built from: numbers in drawing units,
// colours, CSS declarations, escaped text, links and file names. Each returns new text, or works
// on its argument in place; none touches a file but MakeTempFileName.
//
// The chart drawing is inline SVG whose user space has 200 units per inch; ToVmlUnits keeps the
// name of the unit the page's coordinate space has always been counted in.
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ImgKit/EImgType.h"
#include "platform/CString.h"
#include "platform/LogFont.h"
#include "vlx/ChartGeometry.h"

// printf into a new text; arguments are ASCII (numbers, literals). Text of the chart goes in by +.
CString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Inches × 200 + 0.5, truncated toward zero (−1.3 gives −259); kept within 32 bits.
int32_t ToVmlUnits(double inches);

// "#rrggbb", lower case.
CString ColorToHtml(COLORREF colour);
// "color:#rrggbb".
CString ColorCss(COLORREF colour);
// "FONT-FAMILY: " with the face, quoted, then a generic family that suits it.
CString FontFamilyCss(const WCHAR* face);
CString FontWeightCss(int32_t weight);
// Points, from the absolute height.
CString FontSizeCss(int32_t height);
CString FontStyleCss(const LOGFONTW& font);
CString TextDecorationCss(const LOGFONTW& font);
// Alignment bits 0x06 horizontal (2 right, 6 centre, else left), 0x18 vertical.
CString HorizontalAlignName(uint8_t align);
CString VerticalAlignName(uint8_t align);
CString TextAlignCss(uint8_t align);
// The dash pattern of a pen style for a line of the weight (inches); empty for solid and none.
CString DashStyleAttr(int32_t penStyle, double weight);
// Shapes 6 to 9 draw an inner figure inside their rectangle.
bool IsFramedShape(EBoxShape shape);
// "linearGradient" for the four linear styles, "radialGradient" for the corner and centre
// styles, empty for anything else.
CString GradientTypeName(int32_t gradientStyle);
// The shadow's displacement in inches, signed by its direction.
CDPoint ShadowOffset(const CShadowStyle& shadow);

// Markup escaping. With keepSpaces, trailing blanks and tabs go and each blank of a run of two
// or more (or beside a tab) becomes "&nbsp;". The apostrophe is escaped too: values are written
// inside single quotes.
void EscapeHtml(CString& text, bool keepSpaces);
// Full stops off both ends, then every character a file name or address could stumble on made
// an underscore.
void MakeSafeFileName(CString& name);
// `<param name="..." value="..."/>` after the tabs; an empty value writes no value attribute.
void ParamElement(CString& out, const WCHAR* name, const WCHAR* value, int tabs, const WCHAR* extra);
// The CSS of what the style changes from the base (everything without a base). For a drawing
// the size is in its units and the colour is left to the drawing's fill.
CString TextStyleCss(const CTextStyle& style, const CTextStyle* base, bool forDrawing);
// The escaped text in a span whose style lists what differs from the base style (all with none).
void TextSpan(CString& out, const WCHAR* text, const CTextStyle* style, const CTextStyle* base);
// "href='...'" for a web, FTP, file or mail address, escaped; empty for anything else.
CString LinkHref(const WCHAR* address);

// "Img%d_%s%s" made safe, numbered by one counter for the life of the library.
CString ImageFileName(const WCHAR* base, const WCHAR* extension);
CString ImageFileName(EImgType type, const WCHAR* base);
// "Chart<id>.html": the chart page of the sub-chart with the 64-bit id.
CString ChartPageName(LONGLONG subChartId);
// An ftp, http or file address of a picture file, by its extension.
bool IsPictureAddress(const WCHAR* text);
// A new empty file of our own, in a folder only this user can enter; false leaves out unchanged.
bool MakeTempFileName(CString& out);

// The pixel height of a line of the font (height in points) on the screen: ascent, descent and
// leading.
int32_t FontLineHeight(const LOGFONTW& font);
// The style-sheet rule ".fnt<n> {...}" of the fields the style sets.
CString FontClassCss(int32_t number, const CTextStyle& style);
// ".clr<n> {background-color: #rrggbb;}".
CString ColorClassCss(int32_t number, COLORREF colour);
