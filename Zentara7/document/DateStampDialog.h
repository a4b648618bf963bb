#pragma once
// Format Date for a date stamp: which project date it shows (created, last printed, last
// modified) and in which of the offered formats, each shown as a sample date.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class XLocaleInfo;

class CDateStampDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 464;
  static constexpr int IDC_DATES = 1085, IDC_CREATION = 1083, IDC_PRINT = 1084, IDC_MODIFICATION = 1079,
                       IDC_PREFIX = 1128, IDC_DESCRIPTION = 1151;
  enum EKind : int { kCreation = 0, kLastPrint = 1, kLastModification = 2 };
  static constexpr int kFormatCount = 11;

  // A format with the prefix tag in front loses it here; the prefix check box stands for it.
  CDateStampDlg(int kind, const WCHAR* format, const WCHAR* caption, CWnd* parent);

  // After OK: the date kind, and the format with the prefix tag in front when Prefix is checked.
  int m_kind;
  CString m_format;
  int m_prefix = 1;
  CString m_caption;

  // The offered format, a date and a time pattern joined by a line feed.
  static CString OfferedFormat(int index);
  // The sample date in the format, as the list shows it.
  static CString SampleText(XLocaleInfo& locale, const CString& format);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnKindClicked();
  void OnDatesDoubleClick() { OnOK(); }
  DECLARE_MESSAGE_MAP()

private:
  void ShowDescription();
};
