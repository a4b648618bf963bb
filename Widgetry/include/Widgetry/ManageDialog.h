#pragma once
// Lists the items of one kind that a holder keeps and lets the user add, edit, copy, delete,
// rename, reorder and (for check lists) include them. Every change goes through the holder, and
// the caller's applier makes it one step of the project as it is made.
#include <vector>

#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XPtr.h"

class IApplyer;
class IConstantEdit;
class IXItemsHolder;
class XProject;

class CManageDialog : public ETSLayoutDialog {
public:
  enum EDialogType : int32_t { edtProfiles = 0, edtDirectories = 1, edtReports = 2, edtGroups = 3 };
  enum {
    IDC_LIST_LABEL = 5460,
    IDC_LIST = 5461,
    IDC_ADD = 5462,
    IDC_EDIT = 5463,
    IDC_COPY = 5464,
    IDC_DELETE = 5465,
    IDC_UP = 5466,
    IDC_DOWN = 5467,
  };
  // The grey of the rows whose box may not be checked.
  static constexpr COLORREF kGreyRow = 0x808080;

  CManageDialog(EDialogType kind, IXItemsHolder* holder, IApplyer* applyer, XProject* project, bool allowDelete,
                IConstantEdit* constants, CWnd* parent);
  int GetHelpID() override;

protected:
  BOOL OnInitDialog() override;
  void RefillList();
  void UpdateButtons();
  void OnBnClickedButtonNew();
  void OnBnClickedButtonEdit();
  void OnBnClickedButtonCopy();
  void OnBnClickedButtonDelete();
  void OnBnClickedUp();
  void OnBnClickedDown();
  void OnLvnEndlabeleditListDirectories(NMHDR* notice, LRESULT* result);
  void OnLvnItemchangedListDirectories(NMHDR* notice, LRESULT* result);
  void OnChkChange(int row);
  DECLARE_MESSAGE_MAP()

  CListCtrl m_list;

private:
  // The selected row when it carries an item, else -1.
  int SelectedItem() const;
  void SelectRow(int row);
  void ChangeInStep(void (IXItemsHolder::*change)(int), int row, int current);

  EDialogType m_kind;
  IXItemsHolder* m_holder;
  IApplyer* m_applyer;
  XProject* m_project;
  bool m_allowDelete;
  IConstantEdit* m_constants;
  std::vector<XPtr<vlx::XObj>> m_rowItems;
  bool m_refilling = false;
};
