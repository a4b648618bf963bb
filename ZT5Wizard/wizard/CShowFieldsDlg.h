#pragma once
// Which of the import's fields, and in which order, a data view of the wizard shows: the user
// moves fields between "Allowable" (sorted) and "Show" (in showing order) over a grid of the
// records. OK answers IDOK only when the shown fields changed; picture fields are never offered.
#include <memory>

#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/ui/ToolTipCtrl.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CCombineFields;
class CUnicodeListBox;

class ZT5WIZARD_API CShowFieldsDlg : public ETSLayoutDialog {
public:
  enum : int {
    IDD = 4544,
    IDC_ADD = 4013,
    IDC_REMOVE = 4105,
    IDC_GRID = 4166,
    IDC_ALLOWABLE = 4582,
    IDC_SHOW_LABEL = 4584,
    IDC_SHOW = 4585,
  };
  static constexpr UINT IDS_FILTER_SHOW_FIELDS = 4518, IDS_MAPPER_SHOW_FIELDS = 4596;

  // Caption 0 keeps the template's caption.
  CShowFieldsDlg(XProject* source, CCombineFields* shown, CWnd* parent, UINT captionId);
  ~CShowFieldsDlg() override;

  int GetHelpID() override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAdd();
  void OnRemove();
  void OnSelectionChanged();
  DECLARE_MESSAGE_MAP()

private:
  void FillLists();
  void FillGrid();
  void EnableButtons();
  // Moves the selected entries, in ascending order: to the end of Show, or to their sorted place
  // in Allowable.
  static void MoveSelected(CUnicodeListBox& from, CUnicodeListBox& to, bool sorted);

  XPtr<XProject> m_source;
  CCombineFields* m_shown;
  UINT m_captionId;
  std::unique_ptr<CUnicodeListBox> m_allowable, m_show;
  CListDecorModel m_decorModel{false, false, COLORREF(-1)};
  std::unique_ptr<CCPHolderCustomDrawListCtrl> m_grid;
  CToolTipCtrl m_tips;
};
