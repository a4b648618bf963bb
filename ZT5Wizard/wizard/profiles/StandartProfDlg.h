#pragma once
// The page of a standard profile: the project's fields to pick from, the profile's lines in a grid
// that looks like the profile, edited in place, ordered, merged and filled. Every change goes into
// the profile's copy at once.
#include <map>
#include <utility>

#include "Widgetry/ColorPicker.h"
#include "Widgetry/XProfile.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/ListCtrl.h"
#include "sheets/IXPropEvent.h"
#include "vlx/XPtr.h"
#include "wizard/profiles/ProfileDlg.h"
#include "wizard/profiles/ProfileGrid.h"
#include "wizard/profiles/ProfilePage.h"

// The fill button: a chosen colour goes to the page.
class CProfColorPicker : public CColorPicker {
public:
  explicit CProfColorPicker(IXColorReceiver* receiver) : m_receiver(receiver) {}
  void onEvColorSelected(COLORREF colour) override;

private:
  IXColorReceiver* m_receiver;
};

class ZT5WIZARD_API CStandartProfDlg : public CProfilePage, public IProfileDialog, public CXColorReceiver, public IXPropEvent {
public:
  enum {
    IDD = 5449,
    IDC_GROUP = 5385,
    IDC_FIELDS = 1120,
    IDC_GRID = 5277,
    // The grid made in the place of IDC_GRID.
    IDC_GRID_WINDOW = 5278,
    IDC_SELECTED_LABEL = 5279,
    IDC_ADD = 1013,
    IDC_REMOVE = 1004,
    IDC_ADD_ALL = 1014,
    IDC_REMOVE_ALL = 1065,
    IDC_UP = 1005,
    IDC_DOWN = 1008,
    IDC_FORMAT = 4773,
    IDC_CONDITIONS = 5438,
    IDC_HOTSPOTS = 5397,
    IDC_ADVANCED = 5439,
    IDC_MERGE = 5208,
    IDC_FILL_LABEL = 4704,
    IDC_FILL = 1007
  };
  CStandartProfDlg(XProfile* profile, XProject* project, CWnd* parent, CProfileDlg* dialog);
  ~CStandartProfDlg() override;

  bool Apply() override { return true; }
  bool Refresh() override;

  bool OnCellTextChanged(int row, int col, const CString& text) override;
  void OnSelectionChanged() override;
  int GetRowCount() override;
  int GetColCount() override { return 2; }
  const CTextStyle* GetCellStyle(int row, int col, COLORREF* background, bool merged) override;
  bool CanShowCellMenu(int row, int col) override;
  void UseOriginalLabel() override;
  void FormatSelection() override { OnFormat(); }

  void onEvColorSelected(COLORREF colour) override;
  // The hotspots sheet's changes go into the profile's box and shadow at once.
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override;

  CListCtrl& Fields() { return m_fields; }
  CProfileGrid& Grid() { return m_grid; }
  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();
  void OnUp() { MoveRows(-1); }
  void OnDown() { MoveRows(1); }
  void OnMerge();
  void OnHotspots();
  // The selected value cells' item styles in the program's format sheet.
  void OnFormat();

protected:
  BOOL OnInitDialog() override;
  void OnConditions();
  void OnAdvanced();
  DECLARE_MESSAGE_MAP()

private:
  using CacheKey = std::pair<LONG, XProfile*>;
  void FillFields();
  // The entry of the list row: a field's item from the cache (made when new) or a new free text.
  void AddEntry(int row);
  void Rebuild(int current);
  void ShowItem(int row);
  // The selected rows as one block one place up (-1) or down (1).
  void MoveRows(int by);
  void UpdateButtons();
  void Changed();
  XProfDirItem* ItemAt(int row) const;
  std::vector<XProfDirItem*> FormattedItems();
  static CProfileItemStyle* ItemStyle(XProfDirItem* item);

  XPtr<XProfile> m_profile;
  XPtr<XProject> m_project;
  CProfileDlg* m_dialog;
  CListCtrl m_fields;
  CProfileGrid m_grid{this};
  CProfColorPicker m_fill{this};
  std::map<CacheKey, XPtr<XProfDirItem>> m_cache;
  LONG m_textKey = 0;
  int m_menuRow = -1;
};
