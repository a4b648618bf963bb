#pragma once
// An editable, self-contained copy of one report of a project: its style, name, fonts, groups
// with their summaries, sort keys and columns. Dialogs change the copy freely; Save writes it back
// as a short series of project commands (one undo step when the caller brackets it in an update).
// Summary fields are written with the engine's member commands: 14 takes a field into a summary,
// 15 takes it out (the engine's summaries decide that order).
#include <vector>

#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class IXFieldAssigner;
class XIterator;
class XProject;

enum EReportFieldsType : int32_t {
  erftField = 0,     // keyed by a field definition
  erftRelation = -2  // keyed by who reports to whom
};

enum ESummaryType : int32_t { estTotals = 0, estAverage = 1, estMinimum = 2, estMaximum = 3 };
constexpr int kSummaryTypeCount = 4;

// The fields a summary computes, and its font.
struct ZTCHART_API CRepSummarySlot {
  CTextStyle font;
  std::vector<XPtr<XChFieldDef>> fields;

  bool Holds(XChFieldDef* field) const;
  void Add(XChFieldDef* field);
};

class ZTCHART_API CRepGroupWrap : public vlx::CObj {
public:
  CRepGroupWrap(XProject* project, EReportFieldsType kind);
  explicit CRepGroupWrap(XChRepGroupItem* item);
  CRepGroupWrap(const CRepGroupWrap& other) = default;
  CRepGroupWrap& operator=(const CRepGroupWrap& other) = default;

  EReportFieldsType GetFieldType() const { return m_kind; }
  // The field's id, or the kind for a group without field.
  LONG GetKey() const;
  void Save(XProject* project, XChRepGroupItem* item) const;
  // Binds the group's fields to the target's fields that the assigner maps them to; false, and
  // no field, when the target lacks the group's own field (summary fields it lacks are dropped).
  bool ConvertToProject(XProject* source, XProject* target, IXFieldAssigner* assigner);

  CRepGroupStyle style{0xF};
  XPtr<XChFieldDef> field;
  CTextStyle headerFont{0};
  CRepSummarySlot summaries[kSummaryTypeCount];

private:
  EReportFieldsType m_kind = erftField;
};

// A sort key or a column without field stands for the reporting relationship.
struct CRepSortWrap {
  XPtr<XChFieldDef> field;
  BYTE flag = 0;
};

struct CRepSelWrap {
  XPtr<XChFieldDef> field;
  CString title;
  CTextStyle font{0};
};

class ZTCHART_API CReportWrap : public vlx::CObj {
public:
  // A new report; without a name it takes the first free "Report<n>".
  CReportWrap(XProject* project, const WCHAR* name);
  CReportWrap(XChReport* report, XProject* project);
  CReportWrap(const CReportWrap& other);
  CReportWrap& operator=(const CReportWrap&) = delete;

  XChReport* GetOriginalReport() const { return m_original.get(); }
  bool getOriginal(XChReport** report) const;
  // The next Save creates a new report.
  void ResetOriginal() { m_original.Release(); }

  // The row fill colours when the fills are solid colours, else 0xFF000000; that value clears them.
  COLORREF getClrOdd() const { return FillColour(style.oddFill); }
  COLORREF getClrEven() const { return FillColour(style.evenFill); }
  void setClrOdd(COLORREF colour) { SetFillColour(style.oddFill, colour); }
  void setClrEven(COLORREF colour) { SetFillColour(style.evenFill, colour); }

  bool IsSelected(XChFieldDef* field) const;
  void FillDefaultFonts();
  static CString GetSumNameStr(ESummaryType type);
  void Save(XProject* project);

  CReportStyle style{0};
  CString name;
  std::vector<XPtr<CRepGroupWrap>> groups;  // outermost first
  XPtr<CRepGroupWrap> detail;               // the whole report
  std::vector<CRepSortWrap> sorts;          // most significant first
  std::vector<CRepSelWrap> columns;         // left to right
  CTextStyle headerFont{0};
  CTextStyle printHeaderFont{0};
  CTextStyle printFooterFont{0};
  CTextStyle columnsFont{0};
  CTextStyle countColumnFont{0};
  CTextStyle totalCountRowFont{0};

private:
  static COLORREF FillColour(const CBackground& fill);
  static void SetFillColour(CBackground& fill, COLORREF colour);
  void StartStyle();
  void FillProjectFonts();

  XPtr<XChReport> m_original;
};

// Deletes the first n items in one command; n of 0 or less keeps the last |n| items instead.
ZTCHART_API void ClearNValues(vlx::XObj* owner, XIterator* items, XProject* project, int n);
