#pragma once
// "Hierarchy Mapper": the unassigned positions with their branches on the left, the chart's
// hierarchy on the right. The user drags positions with their branches into the chart, within it
// or back; a drop onto a position makes the dragged one its subordinate. OK hands the hierarchy
// step the moves and the positions still unassigned.
#include <map>
#include <memory>
#include <vector>

#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "ZTViewCtrl/XOleDragCtrls.h"
#include "platform/ui/Controls.h"

class CHierMapperDlg;
class CVerifyHierarchyWA;
class XChPosition;
class XProject;

class ZT5WIZARD_API CRootTreeCtrl : public CXOleDragTreeCtrl {};
class ZT5WIZARD_API CUnAssignedTreeCtrl : public CXOleDragTreeCtrl {};

// Both of a tree's drop hooks go to the dialog.
class CHierTreeDragController : public CTreeDragController {
public:
  CHierTreeDragController(CXOleDragTreeCtrl* tree, CHierMapperDlg* dialog) : CTreeDragController(tree), m_pDialog(dialog) {}
  BOOL moveItems(CDragInfo& info, CPoint point) override;
  BOOL addItems(CDragInfo& info, CPoint point) override;

private:
  CHierMapperDlg* m_pDialog;
};

// One step of the result: the position, its new manager (null for none) and whether it becomes a
// top position of the chart.
struct TOneAction {
  XChPosition* position;
  XChPosition* manager;
  int32_t top;
};

class ZT5WIZARD_API CHierMapperDlg : public ETSLayoutDialog {
public:
  enum : int {
    IDD = 4115,
    IDC_FIND = 4191,
    IDC_UNASSIGNED = 4192,
    IDC_HIERARCHY = 4131,
    IDC_SHOWN_FIELDS = 4194,
    IDC_SHOW_FIELDS = 4195,
    IDC_REMOVE_ALL = 4189,
    IDC_MAINTAIN = 4193,
  };

  CHierMapperDlg(CVerifyHierarchyWA* step, XProject* project, CWnd* parent);
  ~CHierMapperDlg() override;
  int GetHelpID() override { return 244; }

  // A drop of the positions of `values` (their node ids) from one tree onto the target item.
  void Drop(CXOleDragTreeCtrl& from, CXOleDragTreeCtrl& to, const std::vector<uint32_t>& values, HTREEITEM target);
  CRootTreeCtrl& HierarchyTree() { return m_hierarchy; }
  CUnAssignedTreeCtrl& UnassignedTree() { return m_unassigned; }
  const std::vector<TOneAction>& GetMoves() const { return m_moves; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRemoveAll();
  void OnMaintain();
  void OnFind();
  void OnShowFields();
  DECLARE_MESSAGE_MAP()

private:
  XChPosition* NodeOf(HTREEITEM item, const CTreeCtrl& tree) const;
  CString TextOf(XChPosition* node) const;
  void Fill(CXOleDragTreeCtrl& tree, UINT rootText, bool topMarked);
  void FillFind();
  void ShowFieldNames();
  HTREEITEM ItemOfNode(const CTreeCtrl& tree, LONG id) const;
  // Moves the item's branch under the new parent, checked and recorded as asked; the new item.
  HTREEITEM MoveBranch(CXOleDragTreeCtrl& source, CXOleDragTreeCtrl& target, HTREEITEM parent, HTREEITEM item, bool check,
                       bool record);
  void Record(XChPosition* moved, XChPosition* manager, bool top);

  std::unique_ptr<CComboBox> m_find;
  CUnAssignedTreeCtrl m_unassigned;
  CRootTreeCtrl m_hierarchy;
  CString m_strShownFields;
  int m_bRemoveAll;
  CVerifyHierarchyWA* m_pStep;
  XProject* m_pProject;
  std::vector<TOneAction> m_unassignedActions, m_moves;
  std::map<LONG, XPtr<XChPosition>> m_nodes;
};
