#pragma once
// "Select Fields": the fields of a table export and their order, the header row, the reporting
// relationship, what is exported and where to, the sort, and the table templates that keep these
// choices. The settings change on OK only, but for the sort keys of an opened template.
#include <memory>

#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/HelpDlg.h"

class CDragList;
class CListCtrl;
class CTableTemplate;

class CCopyTableDlg : public CHelpDlg {
public:
  enum {
    IDD = 12229,
    IDC_AVAILABLE = 12228,
    IDC_EXPORTED = 12229,
    IDC_ADD = 12230,
    IDC_ADD_ALL = 12231,
    IDC_REMOVE = 12232,
    IDC_REMOVE_ALL = 12233,
    IDC_BASED_ON_LIST = 12234,
    IDC_HEADERS = 12236,
    IDC_SELECTION = 12237,
    IDC_ACTIVE_SUBCHART = 12238,
    IDC_ENTIRE_CHART = 12239,
    IDC_REPORTING = 12598,
    IDC_SORT = 12599,
    IDC_TARGET = 12600,
    IDC_MOVE_UP = 12601,
    IDC_MOVE_DOWN = 12602,
    IDC_BASED_ON = 12603,
    IDC_TARGET_LABEL = 12607,
    IDC_EXPORT_WHAT = 12820,
    IDC_POSITION_IDS = 22603,
    IDC_OPEN_TEMPLATE = 3,
    IDC_SAVE_TEMPLATE = 4
  };
  // Where the last chosen target is kept.
  static constexpr const WCHAR* kProfileSection = u"ExportDlgStg";
  static constexpr const WCHAR* kProfileEntry = u"ExportType";

  CCopyTableDlg(CCopyTableInfo* info, CWnd* parent, UINT captionId);
  ~CCopyTableDlg() override;
  int GetHelpID() override { return 72; }

  // What the two template buttons do, with the file already chosen.
  bool SaveTemplate(const CString& path);
  bool OpenTemplate(const CString& path);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();
  void OnMoveUp();
  void OnMoveDown();
  void OnSort();
  void OnOpenTemplate();
  void OnSaveTemplate();
  void OnListDoubleClick(NMHDR* header, LRESULT* result);
  void OnListChanged(NMHDR* header, LRESULT* result);
  void Refresh();

  // The names of the all-names list that the export list does not hold.
  void FillAvailable();
  void FillExported(const std::vector<CString>& names);
  void MoveSelected(CListCtrl& from, CListCtrl& to);
  bool InBasedOnList(const CString& name) const;
  bool IsChecked(int id) const;
  void Check(int id, bool on);
  int CheckedOf(const int* ids, int count) const;
  void CheckOneOf(const int* ids, int count, int index);

  CCopyTableInfo& m_info;
  UINT m_captionId;
  bool m_headers;
  int m_exportWhat;
  std::unique_ptr<CListCtrl> m_available;
  std::unique_ptr<CDragList> m_exported;
};
