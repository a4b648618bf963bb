#pragma once
// The format records that several groups share (frame 0x53, fill 0x84, line 0x56, shadow 0x92,
// arrow 0x94), turned into the style records they stand for. Each reads its body within its
// real length.
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/RecordStream.h"

namespace ZTX {

// Shape, border, pen and colour (mask 0x1D); no pen means a solid pen and no shape.
CBoxStyle FrameOf(const CRecord& record);
// A fill of the colour at `colourAt` while the word at `limitAt` is below 0x45, else no fill.
CBackground FillOf(const CRecord& record, size_t colourAt, size_t limitAt);
// Pen, width and colour (mask 0x0D).
CLineStyle LineOf(const CRecord& record, double unit);
// Kind, two offsets, direction and two colours (mask 0x3F).
CShadowStyle ShadowOf(const CRecord& record, double unit);
// The image style a picture-format record (0x80) gives a field or a value.
CZtImageStyle PictureFormatOf(const CRecord& record, double unit);
// The start or end arrow into the line style; false for another selector.
bool ArrowOf(const CRecord& record, double unit, CLineStyle& line);

}  // namespace ZTX
