#pragma once
// The dialogs that choose levels of a chart.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

// One level of 1 to the level count, from a drop-down list.
class CShowLevelDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 6701;
  static constexpr int IDC_LEVELS = 6700;

  // The proposed level is brought into 1 to the level count; fewer than two levels list nothing.
  CShowLevelDlg(const WCHAR* caption, long levelCount, long currentLevel, CWnd* parent);
  int GetHelpID() override { return 195; }
  // After OK: the level picked, -1 when none was.
  long GetCurLevel() const { return m_current; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CString m_caption;
  long m_count;
  long m_current;
};
