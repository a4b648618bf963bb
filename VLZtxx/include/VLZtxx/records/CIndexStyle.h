#pragma once
// A directory: the fills of its odd and even rows and its grid (kind XP_INDEX).
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CStyleRecord.h"

class CIndexStyle : public vlx::CStyleRecord<CIndexStyle, 0x7> {
public:
  enum EMember : LONG {
    M_ODD_FILL = 0x1,
    M_EVEN_FILL = 0x2,
    M_SHOW_GRID = 0x4,
  };

  CBackground oddFill;
  CBackground evenFill;
  BYTE showGrid = 0;

  explicit CIndexStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CIndexStyle>> Fields();
};
