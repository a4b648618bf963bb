#pragma once
// The base of every wizard page, the adapters' among them: one page per step. Next and Back save
// the page into its step, run the step and move to the nearest page whose step is active.
#include "ZT5Wizard/IWizardSheet.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/PropertySheet.h"

class CComboBox;
class CWizardAction;

class ZT5WIZARD_API CXWizardPage : public CPropertyPage, public IWizardPage {
public:
  CXWizardPage(UINT templateId, UINT captionId);
  explicit CXWizardPage(const DLGTEMPLATE& dialogTemplate, UINT captionId = 0);
  ~CXWizardPage() override = default;

  IWizardSheet* getWizardPropSheet() const { return m_pSheet; }
  void SetIWizardSheet(IWizardSheet* sheet) { m_pSheet = sheet; }
  void setAction(CWizardAction* action) { m_pAction = action; }
  CWizardAction* GetAction() const { return m_pAction; }
  CWizardAction* getCurrentAction() const { return m_pAction; }
  // Shown as the sheet's title while the page is, when not empty.
  void SetTitle(const CString& title) { m_strTitle = title; }
  const CString& GetTitle() const { return m_strTitle; }
  void HideStatistic(bool hide);

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override { return TRUE; }
  // Fills `text` for the control and answers non-zero, or answers 0; asked once for each control
  // when the page is made.
  virtual int GetToolTip(CString& text, UINT controlId) const;
  // The combo box with the item at `index` renamed, every item's data and the selection kept.
  static void ChangeComboItemName(CComboBox& combo, int index, const CString& name);

protected:
  BOOL OnInitDialog() override;

private:
  // Each control of the page shows the tip GetToolTip gives it.
  void ShowToolTips();
  // The page `index` places on, or the nearest active one from it in `direction`; -1 for none.
  int ActivePageFrom(int index, int direction) const;
  bool IsPublishSkip() const;

  IWizardSheet* m_pSheet = nullptr;
  CWizardAction* m_pAction = nullptr;
  CString m_strTitle;
};
