#include "TxtStrings.h"

#include <string>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_TXT_FILTER, u"Delimited Text Files (*.txt)"},
    {IDS_TXT_EMPTY, u"The Source is empty."},
    {IDS_TXT_NO_RECORDS, u"%s holds no records: it is empty."},
    {IDS_TXT_BAD_DELIMITER, u"Invalid delimiter is assigned. Switch to auto-recognition."},
    {IDS_TXT_NO_DELIMITER, u"Delimiter is not assigned. Switch to auto-recognition."},
    {IDS_TXT_DELIMITER_NOT_FOUND,
     u"The selected delimiter could not be found in the data source.  Please select another delimiter."},
    {IDS_TXT_DELIMITER_IS, u"Delimiter is \"%s\"."},
    {IDS_TXT_ONE_FIELD, u"Records with only one field were detected. Import terminated."},
    {IDS_TXT_FIELD_RANGE, u"Records have a different number of fields (from %i to %i)."},
    {IDS_TXT_UNNAMED, u"Cannot open unnamed source."},
    {IDS_TXT_INVALID, u"Invalid source file."},
    {IDS_TXT_UNKNOWN_ERROR, u"Unknown error in \"%s\""},
    {IDS_TXT_FIELD_COUNT, u"Each record has %i field(s)."},
    {IDS_TXT_UNICODE, u"Source text is UNICODE."},
    {IDS_TXT_LINES, u"Source has %i lines."},
    {IDS_TXT_SOURCE_IS, u"Source is \"%s\""},
    {IDS_TXT_PAGE_HINT, u"Specify the data delimiters for the file."},
    {IDS_TXT_HEADER_KEYS, u"name\rtitle\rposition\rphone\rreportsto\rreport to\rreports to\r"},
    {IDS_TXT_HEADERS, u"Field Headers detected in first row."},
    {IDS_TXT_REFERENCE_CAPTION, u"Reference Data Wizard - Delimiters"},
    {IDS_TXT_CSV_FILTER, u"Comma Separated Values Files (*.csv)"},
    {IDS_TXT_CANT_OPEN, u"Can't open file: %s"},
};

constinit CResModule g_txtModule("TxtSource", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString TxtString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_txtModule.FindString(id, text);
  return text;
}

CString TxtString(UINT id, const CString& argument) {
  CString text = TxtString(id);
  text.Replace(u"%s", argument.GetString());
  return text;
}

CString TxtString(UINT id, int first, int second) {
  CString text = TxtString(id);
  for (const int value : {first, second}) {
    const int at = text.Find(u"%i");
    if (at < 0) break;
    const std::u16string number = FromUtf8(std::to_string(value)).str();
    text = text.Left(at) + CString(number.c_str()) + text.Mid(at + 2);
  }
  return text;
}
