#pragma once
// Whether this version reads a project file: files of a newer minor version open after a warning,
// files of a newer major version are refused with a dialog naming the version that wrote them,
// and missing or foreign files are reported in a box.
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/IEStatic.h"

class XReadBytes;
class CProjectFileInfo;

// The answer of the file information: 0 readable, 1 readable but newer, 2 not readable.
int ClassifyProjectVersion(const CProjectFileInfo& info);

// False stops the opening; with `showMessages` the user is told why, or warned.
bool IsCompatible(const WCHAR* path, bool showMessages);
bool IsCompatible(XReadBytes* bytes, CWnd* parent, bool showMessages);
// What IsCompatible tells of a path that is no project file (missing, or foreign); empty for one
// whose file information reads.
CString ForeignFileText(const WCHAR* path);

// A warning with the system's warning icon, OK and a page of HTML.
class CFormatDlgBase : public CDialog {
public:
  // The version text names the product version that wrote the file, for the pages that show it.
  CFormatDlgBase(UINT dialogId, UINT pageId, CWnd* parent, const CString& versionText = CString());
  // The filled page; empty when a value was missing.
  const CString& GetPage() const { return m_html.GetPage(); }

protected:
  BOOL OnInitDialog() override;
  // Replaces the dialog's placeholders; false when a value is missing.
  virtual bool FillPage(CString& page);
  virtual CString GetVersionText() const { return m_version; }

private:
  CString m_version;
  CIEStatic m_html;
};

class CWarningFormatDlg : public CFormatDlgBase {
public:
  CWarningFormatDlg(CWnd* parent, UINT dialogId);
};

class CLostFormatDlg : public CFormatDlgBase {
public:
  CLostFormatDlg(const CString& versionText, CWnd* parent);
};

class CWarningFormatReaderDlg : public CFormatDlgBase {
public:
  explicit CWarningFormatReaderDlg(CWnd* parent);
};

class CLostFormatReaderDlg : public CFormatDlgBase {
public:
  CLostFormatReaderDlg(const CString& versionText, CWnd* parent);
};
