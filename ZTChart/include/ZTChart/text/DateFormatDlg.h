#pragma once
// The Format Date dialog: a date pattern, a time pattern, and whether the time and the field's
// prefix are shown, as one 16-bit date-time format code. Its help is topic 6 of the help folder
// beside the program.
#include "ZTChart/ZTChartApi.h"
#include "platform/ui/Dialog.h"

class ZTCHART_API CDateFormatDlg : public CDialog {
public:
  static constexpr UINT IDD = 3106;
  static constexpr int IDC_DATE_LIST = 3018, IDC_TIME_LIST = 3019, IDC_INCLUDE_TIME = 3020, IDC_INCLUDE_PREFIX = 3021;
  static constexpr int kHelpTopic = 6;

  CDateFormatDlg(unsigned short code, CWnd* parent = nullptr);
  unsigned short GetFormat() const { return m_code; }

  BOOL PreTranslateMessage(MSG* message) override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnIncludeTime();
  void OnSysCommand(UINT id, LPARAM lParam);

private:
  unsigned short m_code;
  DECLARE_MESSAGE_MAP()
};

// Shows the dialog on the code; true, with the new code, when the user pressed OK.
ZTCHART_API bool FormatDateTime(unsigned short& code);
