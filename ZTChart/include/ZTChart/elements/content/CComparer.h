#pragma once
// The order of field values for sorting boxes, directories, reports and indexes, and the small
// readers of a field's value, display text and emptiness that the chart's other parts share.
#include <optional>
#include <string>
#include <string_view>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class ZTCHART_API CComparer {
public:
  // A field value read once, for a sort that compares it many times; its display text is
  // formatted when a comparison first needs it.
  class ZTCHART_API CSortValue {
  public:
    explicit CSortValue(XChFieldVal* fieldVal);

  private:
    friend class CComparer;
    const std::u16string& displayText() const;

    XPtr<XChFieldVal> m_pFieldVal;
    bool m_bComparable = false;  // a value of a project, which the comparison orders
    EFieldType m_type{};
    EFieldSchema m_schema{};
    bool m_bRead = false;
    XVariant m_value;
    mutable std::optional<std::u16string> m_displayText;
  };

  // Negative, 0 or positive; values of different types or formats are equal, an empty value
  // comes first.
  static int CompareFieldVals(XChFieldVal* a, XChFieldVal* b);
  static int Compare(const CSortValue& a, const CSortValue& b);
  static int CompareFields(XChField* a, XChField* b);
  // By the values of the fields named so (case-sensitive) in the two positions.
  static int CompareFields(XChPosition* a, XChPosition* b, const WCHAR* name);
  static bool GetFieldByName(XChField** out, XChPosition* position, const WCHAR* name);
  // The field's plain text for lists; true when it is not empty.
  static bool GetFieldText(CString& out, XChField* field);
  // Digit strings of phone, ZIP and social-security formats compare without their punctuation,
  // the shorter padded with leading zeros.
  static void PreparePhoneStringToCompare(CString& text);
  static void AddLeadingZeros(CString& text, int count);
  static void PreparePhoneStringsToCompare(CString& a, CString& b);
};

ZTCHART_API CString GetObjectName(vlx::XObj* object);
// The object an object value holds, or null.
ZTCHART_API vlx::XObj* GetVariantObject(const XVariant& value);
// The value of the field's value object; cleared when the field gives none.
ZTCHART_API void GetFieldValue(XChField* field, XVariant& value);
// Formatted for display by the value's field definition; false when reading or formatting fails.
ZTCHART_API bool GetFieldValDisplayValue(XChFieldVal* fieldVal, XVariant& value, bool removeLineBreaks);
ZTCHART_API CString GetFieldValText(XChFieldVal* fieldVal);
ZTCHART_API void GetFieldDisplayValue(XChField* field, XVariant& value);
ZTCHART_API CString GetFieldDisplayText(XChField* field);
ZTCHART_API bool IsFieldValEmpty(XChFieldVal* fieldVal);
// The same in steps, for a reader that keeps the value read: the value as stored (false when the
// value gives none), then its emptiness or its display form (false when formatting fails).
ZTCHART_API bool ReadFieldValValue(XChFieldVal* fieldVal, XVariant& value);
ZTCHART_API bool IsReadFieldValEmpty(XChFieldVal* fieldVal, const XVariant& value);
ZTCHART_API bool FormatReadFieldVal(XChFieldVal* fieldVal, XVariant& value, bool removeLineBreaks);
// The display text without a copy, borrowed from the value where its definition shows the stored
// text as it is and (when line breaks go) it holds none; valid while the value stays unchanged.
// False where the value must be read and formatted instead.
ZTCHART_API bool GetFieldValShownText(XChFieldVal* fieldVal, bool removeLineBreaks, std::u16string_view& text);
// The display text, borrowed where it can be, else formatted into `value` and viewed there; empty
// where reading or formatting fails or the value shows no text.
ZTCHART_API std::u16string_view GetFieldValDisplayText(XChFieldVal* fieldVal, bool removeLineBreaks, XVariant& value);
ZTCHART_API bool IsFieldEmpty(XChField* field);
