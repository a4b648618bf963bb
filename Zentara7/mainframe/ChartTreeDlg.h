#pragma once
// The records of one chart as a tree, each labelled with the value of a chosen field in its box;
// the user picks a record and the field to show. The items keep record ids, so a relabel looks
// the records up again.
#include <memory>
#include <set>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/TreeCtrl.h"
#include "vlx/XPtr.h"

class XChart;
class XChBackBone;
namespace vlx {
class XObj;
}

class CChartTreeDlg : public CHelpDlg {
public:
  static constexpr int IDD = 795;
  static constexpr int IDC_TREE = 1034, IDC_FIELD = 1309;
  static constexpr UINT WM_FOCUS_TREE = 0x0906;

  // A caption that is empty keeps the dialog's own.
  CChartTreeDlg(vlx::XObj* chart, LONG selectedRecord, bool onlyBranches, LONG fieldId, const WCHAR* caption,
                CWnd* parent);

  LONG GetSelectedRecord() const { return m_selectedRecord; }
  LONG GetFieldId() const { return m_fieldId; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnFieldChange();
  LRESULT OnFocusTree(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void fillFields();
  void fillTree();
  void addRecords(XChBackBone* record, HTREEITEM parent);
  CString labelOf(LONG recordId) const;
  CTreeCtrl& tree();

  HTREEITEM m_itemToSelect = nullptr;
  CString m_caption;
  std::unique_ptr<CTreeCtrl> m_tree;
  XPtr<XChart> m_chart;
  bool m_onlyBranches;
  LONG m_selectedRecord;
  LONG m_fieldId;
  std::set<LONG> m_listed;
};
