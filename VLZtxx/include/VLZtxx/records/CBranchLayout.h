#pragma once
// How the branch below a box is laid out (kind XP_BRANCH_LAYOUT).
#include <utility>

#include "VLZtxx/records/CStyleRecord.h"

class CBranchLayout : public vlx::CStyleRecord<CBranchLayout, 0x7> {
public:
  enum EMember : LONG {
    M_BRANCH_OPTION = 0x1,
    M_STYLE = 0x2,
    M_DISPLACEMENT = 0x4,
  };

  int32_t branchOption = 0;  // second code of the branch layout, kept with the style
  int32_t style = 0;         // branch style: the low five bits the arrangement, bits 5 to 7 the assistant variant
  std::pair<double, double> displacement{0.0, 0.0};

  explicit CBranchLayout(LONG requested = 0) : CStyleRecord(requested) {}

  // Trees and stagger trees carry their alignment in the code: 1 and 4 right, 2 and 5 left.
  enum EAlign { ALIGN_CENTER, ALIGN_RIGHT, ALIGN_LEFT };
  EAlign GetAlignment() const;

  static std::span<const vlx::CFieldRule<CBranchLayout>> Fields();
};
