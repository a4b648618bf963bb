#pragma once
// The modeless progress dialog of a print job: the document, the printer, the port or file and
// the page being printed. Cancel sets the process-wide abort flag; the job stops after its
// current page.
#include "ZTViewCtrl/HelpDlg.h"

class CZTPrintingDialog : public CHelpDlg {
public:
  static constexpr UINT IDD = 30722;
  static constexpr int IDC_DOCUMENT = 201, IDC_PRINTER = 202, IDC_PORT = 203, IDC_PAGE = 204;

  explicit CZTPrintingDialog(CWnd* parent);
  // Creates the dialog, centred, with the caption; clears the abort flag.
  BOOL Create(const CString& caption);
  void SetItemText(int id, const CString& text);

protected:
  void OnCancel() override;
};
