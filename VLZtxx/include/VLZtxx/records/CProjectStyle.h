#pragma once
// The display switches and values of a project (kind XP_PROJECT).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CProjectStyle : public vlx::CStyleRecord<CProjectStyle, 0x7FFFF> {
public:
  enum EMember : LONG {
    M_SHOW_SYMBOLS = 0x1,
    M_PROJECT_FLAG1 = 0x2,
    M_SHOW_HIDDEN_BOXES = 0x4,
    M_SHOW_HIDDEN_LINES = 0x8,
    M_SHOW_PAGE_LINES = 0x10,
    M_SHOW_HIDDEN_FIELDS = 0x20,
    M_AUTO_RECALC_OFF = 0x40,
    M_PROJECT_FLAG12 = 0x1000,
    M_PROJECT_FLAG13 = 0x2000,
    M_PROJECT_FLAG14 = 0x4000,
    M_SHOW_RULER = 0x10000,
    M_SHOW_GRID = 0x20000,
    M_HIDE_COMMENTS = 0x40000,
    M_PROJECT_CODE = 0x8000,
    M_PROJECT_VALUE1 = 0x100,
    M_PROJECT_VALUE2 = 0x200,
    M_PROJECT_VALUE3 = 0x400,
    M_PROJECT_VALUE4 = 0x800,
    M_PROJECT_VALUE5 = 0x80,
  };

  BYTE showSymbols = 0;
  BYTE projectFlag1 = 0;
  BYTE showHiddenBoxes = 0;
  BYTE showHiddenLines = 0;
  BYTE showPageLines = 0;
  BYTE showHiddenFields = 0;
  BYTE autoRecalcOff = 0;
  BYTE projectFlag12 = 0;
  BYTE projectFlag13 = 0;
  BYTE projectFlag14 = 0;
  BYTE showRuler = 0;
  BYTE showGrid = 0;
  BYTE hideComments = 0;
  int32_t projectCode = 0;
  XVariant projectValue1;
  XVariant projectValue2;
  XVariant projectValue3;
  XVariant projectValue4;
  XVariant projectValue5;

  explicit CProjectStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // What saving a project as a template reads.
  static constexpr LONG kTemplateValues = 0xF80;

  static std::span<const vlx::CFieldRule<CProjectStyle>> Fields();
};
