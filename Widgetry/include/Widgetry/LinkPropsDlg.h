#pragma once
// "Hyperlink Properties": the address of a link and the text it shows. The link arrives on one
// line (a line break between two letters becomes a blank), the title with its line breaks as
// "\n"; a fixed title is not offered for editing.
#include "ZTViewCtrl/HelpDlg.h"

class CLinkPropsDlg : public CHelpDlg {
public:
  enum { IDD = 5248, IDC_TITLE = 5250, IDC_LINK = 5251, IDC_BROWSE = 5252 };
  CLinkPropsDlg(const CString& link, const CString& title, bool titleFixed);
  int GetHelpID() override { return 292; }

  CString m_link, m_title;
  bool m_titleFixed;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

// The link made one line and the title's line breaks written as "\n", as the dialog shows them.
CString LinkOnOneLine(const CString& link);
CString TitleOnOneLine(const CString& title);

// True when the user confirmed: the link, and unless it is fixed the title, then hold the edits.
bool ShowLinkPropsDlg(CString& link, CString& title, bool titleFixed);
