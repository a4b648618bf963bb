#pragma once
// How a picture is shown: its size, frame and fill (kind XP_IMAGE).
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CStyleRecord.h"

class CZtImageStyle : public vlx::CStyleRecord<CZtImageStyle, 0xFE, 0xFE, false> {
public:
  enum EMember : LONG {
    M_SIZE = 0x2,
    M_KEEP_ASPECT_RATIO = 0x4,
    M_ALIGN = 0x8,
    M_STYLE = 0x10,
    M_LINE_COLOR = 0x20,
    M_LINE_STYLE = 0x40,
    M_BACKGROUND = 0x80,
  };

  // One field: the sizing 0 autoscale, 1 autoframe (scale in percent), 2 manual (rect), with both sizes.
  int32_t sizeMode = 0;
  std::pair<double, double> scale{0.0, 0.0};
  CDoubleRect rect;
  BYTE keepAspectRatio = 0;
  EBorderStyle style = BORDER_NONE;
  COLORREF lineColor = 0;
  ELineStyle lineStyle = LINE_SOLID;
  CBackground background;
  BYTE align = 0;  // the alignment byte of a text style

  explicit CZtImageStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // Where a picture of the given size stands in the area with its aspect ratio kept: scaled by the
  // smaller ratio and placed by the alignment along the other direction. Without a style the
  // picture is centred.
  static constexpr LONG kFrameMembers = M_STYLE | M_LINE_COLOR | M_LINE_STYLE | M_BACKGROUND;
  // The frame as a box record, with the box bits of the frame fields set here; no shape.
  CBoxStyle GetFrame() const;
  // The frame fields under the mask (all four for 0) taken from the box record, set where it sets them.
  void SetFrame(const CBoxStyle& frame, LONG mask = 0);
  static CDoubleRect Fit(const CDoubleRect& area, double width, double height, const CZtImageStyle* style);

  static std::span<const vlx::CFieldRule<CZtImageStyle>> Fields();
};
