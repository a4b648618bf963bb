#pragma once
// The code tables that turn the codes of the earliest project files into the values of the
// current object model, and the small helpers their readers share. Every table is total: a code
// not listed gives the table's default.
#include "VLZtxx/records/CDoubleRect.h"
#include "platform/Types.h"

class CBoxStyle;
class XVariant;

namespace ZTX {

int SmallCode(int code);      // 1 to 9 kept, else 0
int FrameStyle(int code);     // border style of a box
int BoxShape(int code);
int PenStyle(int code);       // 5 means no line; the callers decide what that becomes
int KeptRange(int code);      // name formats: 1 to 5, 8 to 12 and 15 to 28 kept, else 0
int Alignment(int code);      // a branch alignment bit set
int LayoutByCode(int code);   // a branch style
int LayoutByPair(int code, int variant);
int ShiftedByOne(int code);   // 0 to 5 give the code + 1, else 0
int FiveLevels(int code);     // 1 to 5 kept, else 0
// The drawing type of a frame code; `flag` is set for code 2 (a drawing that takes text) only.
int KindWithFlag(int code, bool& flag);

void Inflate(CDoubleRect& rect, double dx, double dy);
void Deflate(CDoubleRect& rect, double dx, double dy);
void Offset(CDoubleRect& rect, double dx, double dy);

// The border width in points that a box style's border code draws.
double BorderPoints(int borderStyle);
// A drawing's frame (inches) without its border and the corners its shape cuts off.
void InnerRect(const CBoxStyle& style, CDoubleRect& rect);

// A wide text value of an 8-bit text read with the code page; a missing text is the empty text.
void MakeTextValue(XVariant& value, const char* text, UINT codePage);

}  // namespace ZTX
