#pragma once
// The field tags rich text finds, fills and inserts: "&[" + tag name + U+0001 + "]", a date tag
// followed by a format tag "&[" + five digits + U+0001 + "]" holding its date-time format code.
// Rich text knows only the format tag; which fields there are, their tags and their values come
// from the list its caller hands it.
#include <cstdint>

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

// One field: its tag and its value.
class ZTCHART_API IFieldTag {
public:
  virtual ~IFieldTag() = default;

  virtual EAutoTextTag GetType() const = 0;
  virtual void GetTag(CString& tag) const = 0;
  // The field's value for the sub-chart; empty when it cannot be had.
  virtual void GetTagValue(CString& value, unsigned short format, XChSubChart* subChart) const = 0;
  // Only these fields' tags take a format tag; a new tag gets the default format.
  virtual bool IsFormattingSupported() const = 0;
  virtual unsigned short GetDefaultFormat() const = 0;

  // True, with the code, for a text of exactly a format tag.
  static bool GetTagFormatCode(const WCHAR* text, unsigned short& code);
  static void GetTagFormat(CString& tag, unsigned short code);
  static int GetTagFormatSize() { return 9; }
};

// The fields by kind.
class ZTCHART_API IFieldTagList {
public:
  virtual ~IFieldTagList() = default;

  // Null for a kind the list does not hold.
  virtual const IFieldTag* GetTag(EAutoTextTag kind) const = 0;
};
