#pragma once
// The sheet that shows a wizard manager's steps, one page per step in step order, so that page
// and step indices coincide. Besides Back, Next, Finish and Cancel it has "&Statistic..." (2001),
// which lists the run's messages, and "&Last >>" (2002), which runs the steps up to the last
// page. A concrete wizard calls initPages at the end of its constructor and supplies
// EndSheetDialog.
#include <memory>
#include <vector>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/IWizardSheet.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"

class CWizardManager;
class QWidget;

// The sheet's pages, which it owns.
class ZT5WIZARD_API CWizardPagesList {
public:
  CWizardPagesList() = default;
  CWizardPagesList(const CWizardPagesList&) = delete;
  CWizardPagesList& operator=(const CWizardPagesList&) = delete;

  void AddTail(CXWizardPage* page) { m_pages.emplace_back(page); }
  int GetCount() const { return int(m_pages.size()); }
  CXWizardPage* GetAt(int index) const;
  void RemoveAll() { m_pages.clear(); }

private:
  std::vector<std::unique_ptr<CXWizardPage>> m_pages;
};

class ZT5WIZARD_API CXWizardPropSheet : public CHelpPropertySheet, public IWizardSheet {
public:
  // The name the sheet's placement is kept under.
  const CString& GetName() const { return m_strName; }
  enum : UINT { IDC_VIEWS = 2000, IDC_STATISTIC = 2001, IDC_LAST = 2002 };
  // The sheet's private message: its first parameter true hides "&Statistic...", false shows it.
  static constexpr UINT UM_SHOWSTATISTIC = 0x0918;

  // `name` keeps the sheet's size and place in the application profile.
  CXWizardPropSheet(CWizardManager* manager, const WCHAR* caption, const WCHAR* name, CWnd* parent = nullptr,
                    UINT selectPage = 0);
  CXWizardPropSheet(CWizardManager* manager, UINT captionId, const WCHAR* name, CWnd* parent = nullptr,
                    UINT selectPage = 0);
  ~CXWizardPropSheet() override;

  // One page per step, while every step accepts its source.
  virtual void initPages();
  // After an adapter added its steps behind the first one: their pages.
  void RebuildPropSheet();
  CXWizardPropSheet& operator+(CXWizardPage* page);
  // False when a step refused its source: the wizard is not shown.
  bool IsValidActions() const { return m_bValidActions; }
  void SetIgnoreShortcutMode() { m_bIgnoreShortcutMode = true; }
  bool IsFinishPressed() const { return m_bFinishPressed; }
  void RenameFinishButton(bool publish);
  void HideStatistics(bool hide);
  void EnableStatistics(bool enable);
  CWizardPagesList& GetPagesList() { return m_pages; }

  void showStatistic() override;
  void showViews() override {}
  void doHelp() override {}
  bool GotoLast() override;
  bool GotoFinish() override;
  void SetFinishPressed(bool pressed) override { m_bFinishPressed = pressed; }
  void CheckButtons() override;
  void DisableNextStep(bool enable, unsigned long mask) override;
  void DisablePrevStep(bool enable) override;
  CWizardManager* getWizardManager() override { return m_pManager; }
  void PreventBtnClick(int disable, int unused) override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void LayoutButtons() override;
  // Creates "&Statistic..." and "&Last >>" and fits every button to its text.
  virtual bool SetWizardBtns();
  void CorrectSizeForLocalization();
  LRESULT OnShowStatistic(WPARAM hide, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  bool IsButtonEnabled(UINT id) const;
  void EnableButton(UINT id, bool enable);
  // The page of each step from `first` on, added to the sheet.
  bool AddPagesFrom(int first);
  // Runs Load and Execute of the steps in [first, end); the index of the one that failed, or -1.
  int RunSteps(int first, int end);
  bool RunActivePage();
  // The sheet grows from its first size, with a grip, and opens where it last closed.
  void MakeResizable();

  CWizardManager* m_pManager;
  CWizardPagesList m_pages;
  CString m_strName;
  bool m_bFinishPressed = false;
  bool m_bIgnoreShortcutMode = false;
  bool m_bValidActions = false;
  // The states PreventBtnClick remembered: "Last >>", Next, Back, Finish.
  bool m_remembered[4] = {};
  bool m_buttonsSized = false;
  QWidget* m_grip = nullptr;
  CSize m_initialSize;
};
