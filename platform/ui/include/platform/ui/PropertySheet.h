#pragma once
// Property sheets and wizards. A sheet shows one page at a time (tabs above the pages, or in
// wizard mode no tabs) over a row of buttons: OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help,
// or in wizard mode Back, Next or Finish (Back, Next and Finish side by side with
// PSH_WIZARDHASFINISH), Cancel and Help. Help shows only when the sheet or one of its pages asks
// for it.
// A derived sheet adds its own buttons with AddButton and may lay the row out itself
// (LayoutButtons); their clicks reach its message map as commands.
#include <set>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/TabCtrl.h"

constexpr DWORD PSH_WIZARDHASFINISH = 0x10, PSH_NOAPPLYNOW = 0x80, PSH_WIZARD = 0x20, PSH_HASHELP = 0x200;
constexpr DWORD PSP_HASHELP = 0x20;
constexpr DWORD PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8;
constexpr UINT ID_APPLY_NOW = 0x3021, ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025;

struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
};
struct PROPSHEETPAGE {
  DWORD dwFlags = 0;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
  explicit CPropertyPage(UINT templateId) : CDialog(templateId) {}
  explicit CPropertyPage(const DLGTEMPLATE& dialogTemplate) : CDialog(dialogTemplate) {}

  // The page becomes the shown one; the base answers TRUE.
  virtual BOOL OnSetActive() { return TRUE; }
  // The page is left; FALSE (a failed validation) keeps it.
  virtual BOOL OnKillActive() { return UpdateData(TRUE); }
  // Where Next and Back go: 0 the neighbouring page, -1 nowhere, else the template id of a page.
  virtual LRESULT OnWizardNext() { return 0; }
  virtual LRESULT OnWizardBack() { return 0; }
  // FALSE keeps the wizard open.
  virtual BOOL OnWizardFinish() { return TRUE; }
  CPropertySheet* GetSheet() const { return m_sheet; }

  PROPSHEETPAGE m_psp;

protected:
  // A page's OK and Cancel come from its sheet, which ends; the page itself does not.
  void OnOK() override {}
  void OnCancel() override {}

private:
  friend class CPropertySheet;
  CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public CWnd {
public:
  explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* page);
  // Takes the page out of the sheet and destroys its window; the active page cannot be removed.
  void RemovePage(CPropertyPage* page);
  int GetPageCount() const { return int(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const { return GetPage(m_active); }
  // The page's place, -1 when the sheet does not hold it.
  int GetPageIndex(const CPropertyPage* page) const;
  int GetActiveIndex() const { return m_active; }
  BOOL SetActivePage(int index);
  // A disabled page's tab cannot be chosen; disabling the shown page shows the next enabled one.
  void EnablePage(int index, bool enable);
  bool IsPageEnabled(int index) const;
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  // A tab control of the caller's in place of the plain tabs, made with the sheet over the pages'
  // captions (before DoModal; the pages stay the same afterwards): its TCN_SELCHANGE switches pages.
  void SetTabControl(CTabCtrl* tabs) { m_tabControl = tabs; }
  bool IsWizard() const { return m_psh.dwFlags & PSH_WIZARD; }
  // Which of Back, Next and Finish are enabled; Finish shows in place of Next while asked for.
  void SetWizardButtons(DWORD flags);
  DWORD GetWizardButtons() const { return m_wizardButtons; }

  // ID_WIZFINISH, IDOK or IDCANCEL; -1 without pages or when the watchdog ended the loop.
  virtual INT_PTR DoModal();
  using CWnd::Create;
  // The sheet as a child of another window: its tabs above the page area, no buttons.
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
  void EndDialog(int result);
  CWnd* GetDlgItem(int id) const override;

  PROPSHEETHEADER m_psh;

protected:
  // Called once the sheet, its buttons and its first page exist; the button row is laid out after it.
  virtual BOOL OnInitDialog() { return TRUE; }
  // Adds a button to the row, before the Help button.
  CWnd* AddButton(UINT id, LPCWSTR text);
  // Lays the visible buttons out from the right, in the order they were added.
  virtual void LayoutButtons();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The sheet's own buttons in their order.
  const std::vector<UINT>& ButtonIds() const { return m_buttonOrder; }
  // The pixel size of `units` dialog units across and down in the sheet's font.
  CSize DialogUnits(int x, int y) const;

private:
  void CreateButtons();
  // The size of the largest page.
  CSize PageSize() const;
  // A tab per page at the top left of the page area; returns the tabs' height.
  int CreateTabs(QWidget* sheet, CPoint at, int width);
  void UpdateButtons();
  void Go(LRESULT where, int step);
  int PageOfTemplate(UINT templateId) const;
  bool HelpWanted() const;

  CString m_caption;
  CWnd* m_pParentWnd;
  int m_startPage;
  int m_active = -1;
  DWORD m_wizardButtons = PSWIZB_NEXT;
  std::vector<CPropertyPage*> m_pages;
  std::set<const CPropertyPage*> m_disabledPages;
  std::vector<UINT> m_buttonOrder;
  std::map<UINT, std::unique_ptr<CWnd>> m_buttons;
  QWidget* m_tabs = nullptr;
  CTabCtrl* m_tabControl = nullptr;
  CRect m_pageArea;
  std::unique_ptr<CModalLoop> m_modal;
};
