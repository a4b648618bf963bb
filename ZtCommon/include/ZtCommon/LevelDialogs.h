#pragma once
// The dialogs that choose levels of a chart.
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

// A check list with "Check All" and "Clear All"; the caller gives the caption.
class CCheckListDialog : public CHelpDlg {
public:
  static constexpr UINT IDD = 6703;
  static constexpr int IDC_LIST = 6702, IDC_CHECK_ALL = 6703, IDC_CLEAR_ALL = 6704;

  explicit CCheckListDialog(CWnd* parent);

protected:
  BOOL OnInitDialog() override;
  void OnBnClickedButtonSelectAll() { CheckAll(1); }
  void OnBnClickedButtonUnselectAll() { CheckAll(0); }
  DECLARE_MESSAGE_MAP()

  CString m_caption;

private:
  void CheckAll(int check);
};

// The levels 1 to the level count, checked where the caller's levels say; OK writes the checked
// ones back, in list order.
class CSelectLevelsDlg : public CCheckListDialog {
public:
  CSelectLevelsDlg(long levelCount, std::vector<long>& levels, CWnd* parent);
  int GetHelpID() override { return 188; }
  const std::vector<int>& GetLevels() const { return m_checked; }
  // A level the caller gave; never one below 1.
  bool IsNeedToCheck(long level) const;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  long m_count;
  std::vector<int> m_checked;
  std::vector<long>& m_levels;
};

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
