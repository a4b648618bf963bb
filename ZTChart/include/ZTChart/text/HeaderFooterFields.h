#pragma once
// Field tags in texts printed or published with a sub-chart: "&[" + tag name + U+0001 + "]" for
// the page number, dates, file name, author, sub-chart and chart names; a date tag may be followed
// by a format tag "&[" + five digits + U+0001 + "]" holding its date-time format code. Each field
// kind has its field object; a list of them replaces every tag of a plain text by its value for a
// sub-chart. The values are reached one by one (GetTagValue), so rich text can fill its own tags.
#include <memory>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"

class XChSubChart;

enum EAutoTextTag : int32_t {
  aatPageNumber = 0,
  aatPages = 1,
  aatToday = 2,
  aatCreated = 3,
  aatModified = 4,
  aatLastPrinted = 5,
  aatTime = 6,
  aatPath = 7,
  aatFile = 8,
  aatAuthor = 9,
  aatEMail = 10,
  aatSubchart = 11,
  aatSubchartPath = 12,
  aatChart = 13,
  aatGroup = 14,
  aatRefreshed = 15,
  aatSubchartNum = 16,
};
constexpr int kAutoTextTagCount = 17;

class ZTCHART_API CHFTarget {
public:
  virtual ~CHFTarget() = default;

  virtual EAutoTextTag GetType() const = 0;
  // The field's value for the sub-chart; empty when it cannot be had.
  virtual void GetTagValue(CString& value, unsigned short format, XChSubChart* subChart) const = 0;
  // Replaces this field's tags in a plain text.
  virtual void Do(CString& text, XChSubChart* subChart) const;
  void GetTag(CString& tag) const;
  // The date fields take a format code.
  virtual bool IsFormattingSupported() const { return false; }
  // A date field lets the user choose its code in the Format Date dialog; true, with the code,
  // when the user confirmed.
  virtual bool FormatTag(unsigned short& format) const;
  virtual unsigned short GetDefaultFormat() const { return 0; }

  // True, with the code, for a text of exactly a format tag.
  static bool GetTagFormatCode(const WCHAR* text, unsigned short& code);
  static void GetTagFormat(CString& tag, unsigned short code);
  static int GetTagFormatSize() { return 9; }

  // A default value is shown in place of the computed one; empty means none.
  void SetDefaultValue(const CString& value) { m_defaultValue = value; }
  bool CheckDefaultValue(CString& value) const;

protected:
  virtual const WCHAR* TagName() const = 0;

private:
  CString m_defaultValue;
};

class ZTCHART_API CHFTargetList {
public:
  CHFTargetList();
  CHFTargetList(const CHFTargetList&) = delete;
  CHFTargetList& operator=(const CHFTargetList&) = delete;

  // Replaces the tags of every field, in the list's order.
  bool Do(CString& text, XChSubChart* subChart) const;
  // The same inside a rich text, keeping its formatting.
  bool DoRTF(CString& rtf, XChSubChart* subChart) const;
  // Kinds outside 0..16 are ignored.
  void GetTagString(EAutoTextTag kind, CString& tag) const;
  void GetTagValue(EAutoTextTag kind, CString& value, unsigned short format, XChSubChart* subChart) const;
  CHFTarget* GetTag(EAutoTextTag kind) const;
  void SetDefaultValue(EAutoTextTag kind, const CString& value);

private:
  std::vector<std::unique_ptr<CHFTarget>> m_list;  // in replacing order
  CHFTarget* m_byKind[kAutoTextTagCount] = {};
};

// The process-wide list.
ZTCHART_API const CHFTargetList& GetHFTargetList();
ZTCHART_API bool ExposeAutoText(CString& text, XChSubChart* subChart);
ZTCHART_API bool ExposeAutoTextRTF(CString& rtf, XChSubChart* subChart);
ZTCHART_API void GetTagString(EAutoTextTag kind, CString& tag);
ZTCHART_API void GetTagValue(EAutoTextTag kind, CString& value, unsigned short format, XChSubChart* subChart);
ZTCHART_API CHFTarget* GetTag(EAutoTextTag kind);
// The format tag of the field's default format; the tag is left alone for other fields.
ZTCHART_API void GetDefaultTagFormatString(EAutoTextTag kind, CString& tag);
