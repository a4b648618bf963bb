#pragma once
// The sinks of the table forms of a delta report: tab- or semicolon-separated text and the
// workbook. The row builder opens a reporter on the path, sends titles, lines and rows, closes it
// and releases it. A reporter released without a successful Close leaves the target as it was.
#include <vector>

#include "ZTViewCtrl/StdioFileEx.h"
#include "platform/CString.h"

namespace DeltaReports {

struct IReporter {
  // Whether the output can be written at the path.
  virtual bool Open(const CString& path) = 0;
  // Puts the output in place; false when it could not be written.
  virtual bool Close() = 0;
  virtual void WriteTitle(const CString& text) = 0;
  virtual void WriteLine(const CString& text) = 0;
  // At least one cell.
  virtual void WriteRow(const std::vector<CString>& cells) = 0;
  virtual void Release() = 0;
  // The cells whose text lost characters that the output's encoding lacks.
  virtual int LossyCells() const { return 0; }

protected:
  virtual ~IReporter() = default;
};

// Whether a new file can be put at the path: its folder is writable, and so is the file when it
// exists.
bool CanCreateFile(const CString& path);
// The path a workbook is saved under: a binary workbook name gets the Open XML extension.
CString WorkbookPath(const CString& path);
// Whether the text survives the ANSI code page.
bool FitsAnsi(const CString& text);

class CTxtReporter : public CStdioFileEx, public IReporter {
public:
  CTxtReporter(WCHAR separator, bool unicode) : m_bUnicode(unicode), m_chSeparator(separator) {}

  using CStdioFileEx::Open;
  bool Open(const CString& path) override;
  bool Close() override;
  void WriteTitle(const CString& text) override { WriteLine(text); }
  void WriteLine(const CString& text) override;
  // A cell holding the separator, a double quote, CR or LF is quoted, its quotes doubled, so that
  // it stays one column.
  void WriteRow(const std::vector<CString>& cells) override;
  void Release() override;
  int LossyCells() const override { return m_nLossy; }

private:
  bool m_bUnicode;
  WCHAR m_chSeparator;
  bool m_bClosed = false;
  int m_nLossy = 0;
};

// Collects the report and writes the workbook when closed: the titles in A1 downwards, the table
// below them, every cell as text, the columns as wide as the table's texts.
class CXlsReporter : public IReporter {
public:
  bool Open(const CString& path) override;
  bool Close() override;
  void WriteTitle(const CString& text) override { m_arrTitles.push_back(text); }
  // A line splits into cells at its tabs.
  void WriteLine(const CString& text) override;
  void WriteRow(const std::vector<CString>& cells) override { m_arrRows.push_back(cells); }
  void Release() override { delete this; }

private:
  std::vector<CString> m_arrTitles;
  std::vector<std::vector<CString>> m_arrRows;
  CString m_strPath;
};

}  // namespace DeltaReports
