#pragma once
// Field tags in texts printed or published with a sub-chart: the page number, dates, file name,
// author, sub-chart and chart names. Each field kind has its field object; a list of them
// replaces every tag of a plain text by its value for a sub-chart, and is the list rich text
// finds and fills its tags by.
#include <memory>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/richtext/FieldTags.h"
#include "platform/CString.h"

class ZTCHART_API CHFTarget : public IFieldTag {
public:
  // Replaces this field's tags in a plain text.
  virtual void Do(CString& text, XChSubChart* subChart) const;
  void GetTag(CString& tag) const override;
  // The date fields take a format code.
  bool IsFormattingSupported() const override { return false; }
  // A date field lets the user choose its code in the Format Date dialog; true, with the code,
  // when the user confirmed.
  virtual bool FormatTag(unsigned short& format) const;
  unsigned short GetDefaultFormat() const override { return 0; }

  // A default value is shown in place of the computed one; empty means none.
  void SetDefaultValue(const CString& value) { m_defaultValue = value; }
  bool CheckDefaultValue(CString& value) const;

protected:
  virtual const WCHAR* TagName() const = 0;

private:
  CString m_defaultValue;
};

class ZTCHART_API CHFTargetList : public IFieldTagList {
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
  CHFTarget* GetTag(EAutoTextTag kind) const override;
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
