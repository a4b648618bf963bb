#pragma once
// The Excel bridge: tables sent to a workbook and worksheets read back, over workbook files that
// the bridge writes and reads itself. The "application" is an in-memory workbook of one sheet;
// saving writes it as .xls (a path ending in ".xls", any case) or as .xlsx (any other path), and
// leaving it open hands a saved copy to the desktop's spreadsheet program.
#include <list>
#include <stdexcept>

#include "platform/CString.h"
#include "platform/Types.h"

// One cell-format instruction: row and column 0-based, -1 for every row or every column.
struct CAdvExportExcelInfo {
  enum { kText = 1 };  // format as text; other kinds are passed over
  int row = 0;
  int column = 0;
  int kind = kText;
};

// What a reader fills; implemented by the caller. The names are the bridge's (AddRow,
// HasHeaderRow, GetFileName, GetKind, IsMappingSheet); the field-mapping dialog's description
// calls the same operations IgnoreFirstRow, GetPath and IsMapping.
class IHelpXlsFilling {
public:
  virtual void AddRow(CString first, CString second, CString third, bool isDefault) = 0;
  virtual bool HasHeaderRow() = 0;
  virtual CString GetFileName() = 0;
  // The bridge does not ask it.
  virtual int GetKind() = 0;
  // True: value-map columns; false: user and password columns.
  virtual bool IsMappingSheet() = 0;
  virtual ~IHelpXlsFilling() = default;
};

// A failure of the bridge's workbook, as Paste and Close pass it on.
class CXlError : public std::runtime_error {
public:
  CXlError(long code, const CString& source, const CString& description);
  long Error() const { return m_code; }
  const CString& Source() const { return m_source; }
  const CString& Description() const { return m_description; }
  // The text the system has for the code.
  CString ErrorMessage() const;

private:
  long m_code;
  CString m_source;
  CString m_description;
};

namespace xls {
struct CSheetCells;
}

class CExportExcel {
public:
  CExportExcel();
  ~CExportExcel();
  CExportExcel(const CExportExcel&) = delete;
  CExportExcel& operator=(const CExportExcel&) = delete;

  // A new, empty workbook of one worksheet.
  bool Open();
  // The clipboard's text into the sheet from cell A1, after the text formats are set.
  bool Paste(std::list<CAdvExportExcelInfo>* formats, bool autoFit);
  // False on any failure; an existing file at the path stays as it was.
  bool Save(LPCWSTR path);
  // Non-zero: the workbook goes to the desktop's spreadsheet program; zero: it is discarded.
  bool Close(int leaveOpen);
  bool Read(IHelpXlsFilling* filler);

  struct CRefs;

protected:
  static void CheckForMappedColumn(CString header, int column, int* roles);
  static void CheckForSecurityColumn(CString header, int column, int* roles);
  // One cell of the read sheet's used range (1-based) as text.
  static CString getBSTRVal(const xls::CSheetCells& values, bool date1904, int row, int column);
  static void accumulateError(const CXlError& error);

private:
  CRefs* m_refs;
};

// A whole send in one call: the text (or, without one, the clipboard) into a new workbook,
// optionally saved and left open.
bool g_fnDoXlPaste(bool autoFit, LPCWSTR savePath, std::list<CAdvExportExcelInfo>* formats, bool leaveOpen,
                   bool unicode, LPCWSTR text, bool useOleClipboard);
