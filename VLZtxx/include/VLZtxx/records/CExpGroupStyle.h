#pragma once
// A group of boxes defined by criteria, and how the boxes outside it are shown (kind XP_EXP_GROUP).
#include "VLZtxx/records/CStyleRecord.h"
#include "VLZtxx/records/ExpressionCopy.h"

class CExpGroupStyle : public vlx::CStyleRecord<CExpGroupStyle, 0x7> {
public:
  enum EMember : LONG {
    M_EXPRESSION = 0x1,
    M_DISPLAY_OPTIONS = 0x2,
    M_ACTIVE = 0x4,
  };

  CExpressionPtr expression;
  DWORD displayOptions = 0;
  BYTE active = 0;  // the group is applied to the chart

  explicit CExpGroupStyle(LONG requested = 0);
  CExpGroupStyle(const CExpGroupStyle& other);
  CExpGroupStyle& operator=(const CExpGroupStyle& other);
  ~CExpGroupStyle() override;

  enum EDisplay : DWORD {
    F_HIDE_CONTENTS = 0x1,  // clear: grey the contents of the boxes outside
    F_HIDE_KEEP_HIERARCHY = 0x2,
    F_HIDE_BOXES = 0x4,  // neither this nor the one before: grey the boxes outside
  };

  // Two groups have nothing in common; only an empty record is completed, and then whole.
  void Intersect(const CExpGroupStyle&) { members = 0; }
  void CompleteFrom(const CExpGroupStyle& other) {
    if (members == 0) *this = other;
  }

  static std::span<const vlx::CFieldRule<CExpGroupStyle>> Fields();
};
