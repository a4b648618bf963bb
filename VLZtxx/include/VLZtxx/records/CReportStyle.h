#pragma once
// A report: what it shows, its page, its selection and its row fills (kind XP_REPORT).
#include <utility>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CStyleRecord.h"
#include "VLZtxx/records/ExpressionCopy.h"

class CReportStyle : public vlx::CStyleRecord<CReportStyle, 0x3FF> {
public:
  enum EMember : LONG {
    M_SHOW_DETAIL = 0x1,
    M_REPORT_OPTION = 0x2,
    M_LANDSCAPE = 0x4,
    M_SELECTION = 0x8,
    M_ODD_FILL = 0x10,
    M_EVEN_FILL = 0x20,
    M_PAPER = 0x40,
    M_AUX_VALUE = 0x80,
    M_PARAMS1 = 0x100,
    M_PARAMS2 = 0x200,
  };

  BYTE showDetail = 0;  // 1 detail and summary, 0 summary only
  BYTE reportOption = 0;
  BYTE landscape = 0;
  BYTE showGrid = 0;  // one field with the paper
  CExpressionPtr selection;  // owned: a copied record gets a copy
  CBackground oddFill;  // one field with oddExtra
  CBackground evenFill;  // one field with evenExtra
  DWORD paperSize = 0;  // 0: the size in paperExtent
  std::pair<double, double> paperExtent{0.0, 0.0};
  DWORD auxValue = 0;  // one field with auxFlag
  DWORD oddExtra = 0;
  DWORD evenExtra = 0;
  std::pair<DWORD, DWORD> params1{0, 0};
  std::pair<DWORD, DWORD> params2{0, 0};
  BYTE auxFlag = 0;

  explicit CReportStyle(LONG requested = 0);
  CReportStyle(const CReportStyle& other);
  CReportStyle& operator=(const CReportStyle& other);
  ~CReportStyle() override;

  static std::span<const vlx::CFieldRule<CReportStyle>> Fields();
};
