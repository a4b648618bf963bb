#pragma once
// The choice of the fields a delta report compares, and their order: the Compare project's fields
// on the left (picture fields left out), the chosen ones on the right, reordered with the buttons
// or by dragging. OK rewrites the caller's list; Cancel leaves it.
#include <memory>
#include <vector>

#include "ZTViewCtrl/DragList.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace DeltaReports {

class CDeltaReportsSelectFieldsDlg : public CHelpDlg {
public:
  static constexpr int IDD = 755;
  static constexpr int IDC_AVAILABLE = 1251, IDC_CHOSEN = 1252, IDC_ADD = 1013, IDC_REMOVE = 1254, IDC_ADD_ALL = 1253,
                       IDC_REMOVE_ALL = 1255, IDC_UP = 1256, IDC_DOWN = 1257;

  // Any interface of the project.
  CDeltaReportsSelectFieldsDlg(vlx::XObj* project, std::vector<LONG>& fields, CWnd* parent = nullptr);
  ~CDeltaReportsSelectFieldsDlg() override;
  int GetHelpID() override { return 273; }

  CListCtrl& Available() { return *m_available; }
  CListCtrl& Chosen() { return *m_chosen; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();
  void OnUp();
  void OnDown();
  void OnAvailableDoubleClick(NMHDR*, LRESULT* result);
  void OnChosenDoubleClick(NMHDR*, LRESULT* result);
  void OnItemChanged(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  static void Append(CListCtrl& list, const CString& text, LONG id);
  void MoveRows(CListCtrl& from, CListCtrl& to);
  void MoveRow(int from, int to);
  void UpdateButtons();

  std::vector<LONG>& m_fields;
  XPtr<XProject> m_project;
  std::unique_ptr<CListCtrl> m_available;
  std::unique_ptr<CDragList> m_chosen;
};

}  // namespace DeltaReports
