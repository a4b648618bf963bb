#pragma once
// The docking kit's pages of a toolbar customisation sheet, bound to a toolbar manager.
//
// The toolbars page lists the manager's toolbars, each with a check box that shows or hides it.
// The selected toolbar's name stands in the name field, which is enabled for user toolbars only;
// when the field loses the focus with a changed name the toolbar takes it. The cool-look box
// switches the manager's cool look. New asks the page for a new toolbar (OnNewToolbar); the kit's
// own New dialog is not built here, so a page without a derived New does nothing.
//
// The commands page shows the button groups defined on it: the groups' names, and the commands of
// the selected group by their tips (the command number when a command has no tip).
#include <vector>

#include "platform/ui/PropertySheet.h"
#include "platform/ui/ToolBarManagerKit.h"

class SECToolBarsPage : public CPropertyPage {
public:
  static constexpr UINT IDD = 20508;
  static constexpr int IDC_NEW_TOOLBAR = 43098, IDC_TOOLBAR_LIST = 43101, IDC_TOOLBAR_NAME = 43102,
                       IDC_COOL_LOOK = 43103;

  SECToolBarsPage();
  void SetManager(SECToolBarManager* manager) { m_pManager = manager; }
  SECToolBarManager* GetManager() const { return m_pManager; }
  // The toolbar selected in the list, or null.
  SECCustomToolBar* GetSelectedToolBar() const;
  // Fills the list afresh and selects the toolbar (the first without one).
  void FillToolBarList(SECCustomToolBar* select = nullptr);

protected:
  BOOL OnInitDialog() override;
  virtual void OnNewToolbar() {}
  // The kit's handling of the name field losing the focus: a changed name renames the toolbar.
  virtual void OnNameKillFocus();
  // The toolbar and its list item take the name.
  void RenameSelectedToolBar(const CString& name);
  CWnd* NameField() const { return GetDlgItem(IDC_TOOLBAR_NAME); }

  void OnNewClicked() { OnNewToolbar(); }
  void OnSelChange();
  void OnCheckChange();
  void OnCoolLook();
  DECLARE_MESSAGE_MAP()

private:
  SECToolBarManager* m_pManager = nullptr;
  std::vector<SECCustomToolBar*> m_listed;
};

class SECToolBarCmdPage : public CPropertyPage {
public:
  static constexpr UINT IDD = 20509;
  static constexpr int IDC_GROUPS = 43110, IDC_COMMANDS = 43111;

  struct BtnGroup {
    CString name;
    std::vector<UINT> ids;
  };

  // The kit's page template with the string of the id as its caption.
  explicit SECToolBarCmdPage(UINT captionId);
  void SetManager(SECToolBarManager* manager) { m_pManager = manager; }
  SECToolBarManager* GetManager() const { return m_pManager; }
  // A group of the commands; separators (0) are left out.
  void DefineBtnGroup(LPCWSTR name, int count, const UINT* ids);
  const std::vector<BtnGroup>& GetBtnGroups() const { return m_groups; }

protected:
  BOOL OnInitDialog() override;
  void OnGroupChange();
  DECLARE_MESSAGE_MAP()

private:
  SECToolBarCmdPage(UINT captionId, std::unique_ptr<DLGTEMPLATE> pageTemplate);

  CString m_caption;
  std::unique_ptr<DLGTEMPLATE> m_template;
  SECToolBarManager* m_pManager = nullptr;
  std::vector<BtnGroup> m_groups;
};
