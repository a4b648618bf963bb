#pragma once
// The print dialog: the printer (CUPS queues) with its properties, print to file, all pages or a
// page range in the dialog's own syntax, copies and collation, and, in the full form, what to
// print, the linked documents and the navigation arrows. It works on copies of the caller's print
// settings and of the application's printer; changing only the printer turns Cancel into Close,
// which ends with IDOK and the close mode set, so the caller keeps the printer without printing.
// The printer-choice dialog holds only the printer. Both stand where the platform's common print
// and print-setup dialogs would: their printer group is CPrinterChoiceDlg.
#include <memory>
#include <vector>

#include "ZTChart/elements/chart/CPrintSettings.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/GlobalMemory.h"
#include "platform/ui/Controls.h"

class QObject;

// What the caller knows of the job: the project has one chart, the current chart has one
// sub-chart, each sub-chart prints on one page.
struct CPrintDlgInfo {
  bool unused1 = false;
  bool unused2 = false;
  bool oneChart = false;
  bool oneSubChart = false;
  int onePagePerSubChart = 0;
};

// The printer group: the printer's name among the CUPS queues, its properties, and its status,
// type, location and comment as CUPS tells them, on copies of the application's printer, which
// belong to the caller afterwards.
class CPrinterChoiceDlg : public CHelpDlg {
public:
  static constexpr int IDC_PRINTER = 1139, IDC_PROPERTIES = 1025, IDC_TYPE = 1098, IDC_STATUS = 1099,
                       IDC_COMMENT = 1100, IDC_WHERE = 1101;

  HGLOBAL GetDevModeHandle() const { return m_hDevMode; }
  HGLOBAL GetDevNamesHandle() const { return m_hDevNames; }

protected:
  CPrinterChoiceDlg(const DLGTEMPLATE& dialogTemplate, CWnd* parent);
  BOOL OnInitDialog() override;
  void OnPrinterChange();
  void OnProperties();
  // Another printer than at opening was chosen, or its configuration changed.
  virtual void OnPrinterChanged() {}
  void enable(int id, bool on);
  DECLARE_MESSAGE_MAP()

  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;

private:
  void fillPrinters();
  // The status, type, where and comment lines of the chosen printer.
  void showPrinterFacts();

  int m_iPrinterAtOpening = -1;
};

// The page-range edit: digits, ",", "-", backspace and the copy, paste, cut and undo keys; other
// characters are dropped.
class CPrintRangeEdit : public CEdit {
public:
  CPrintRangeEdit();
  ~CPrintRangeEdit() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  static bool IsRangeCharacter(WCHAR c);

private:
  std::unique_ptr<QObject> m_keys;
};

class CPrintDlgEx : public CPrinterChoiceDlg {
public:
  static constexpr UINT IDD_FULL = 12641, IDD_SIMPLE = 12202;
  static constexpr int IDC_TO_FILE = 1040, IDC_ALL = 12648, IDC_PAGES = 12649, IDC_RANGE = 12643, IDC_COPIES = 1154,
                       IDC_COLLATE = 1041, IDC_COLLATE_PICTURE = 1086, IDC_PROJECT = 12644, IDC_CHART = 12645,
                       IDC_SUBCHART = 12646, IDC_SELECTION = 12647, IDC_LINKS = 12240, IDC_ARROWS = 12241;

  CPrintDlgEx(const CPrintSettings* settings, bool simple, bool selectionAllowed, CWnd* parent);
  ~CPrintDlgEx() override = default;

  int GetHelpID() override { return 155; }
  void SetPrintDlgInfo(const CPrintDlgInfo& info) { m_info = info; }
  void DisableChanges() { m_bDisableChanges = true; }
  void SetNavigationArrows(bool on, bool enabled) {
    m_bNavigationArrows = on;
    m_bNavigationArrowsEnabled = enabled;
  }
  bool GetNavigationArrows() const { return m_bNavigationArrows; }
  // The working settings, with the copies and collation the user chose.
  const CPrintSettings& GetPrintSettings();
  bool IsCloseMode() const { return m_bCloseMode; }
  int GetPrintWhat() const { return m_settings.printWhat; }

  // The page-range syntax: "1,3,5-12" gives 1, 3, 5, -1, 12; "7-" gives 7, -1. False for a text
  // that breaks it (empty, 0, a leading dash or comma, two separators in a row).
  static bool ParseRange(const CString& text, std::vector<int>& pages);
  static CString RangeText(const std::vector<int>& pages);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPrinterChanged() override;
  void OnAll();
  void OnRangeChange();
  void OnPrintWhat();
  DECLARE_MESSAGE_MAP()

private:
  bool checked(int id) const;
  void check(int id, bool on);
  void applyRangeRule();
  int readPrintWhat() const;

  CPrintSettings m_settings;
  bool m_bNavigationArrows = false;
  bool m_bNavigationArrowsEnabled = false;
  bool m_bUpdating = false;
  bool m_bSimple;
  bool m_bSelectionAllowed;
  bool m_bDisableChanges = false;
  bool m_bCloseMode = false;
  CPrintDlgInfo m_info;
  int m_iCopies = 1;
  bool m_bCollate = false;
  CPrintRangeEdit m_range;
};

// The printer choice alone (template 12809 "Select Printer").
class CSelectPrinterDlg : public CPrinterChoiceDlg {
public:
  static constexpr UINT IDD = 12809;
  explicit CSelectPrinterDlg(CWnd* parent);
};
