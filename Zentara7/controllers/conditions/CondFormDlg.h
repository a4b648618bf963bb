#pragma once
// Conditional Formatting: the named conditions of a chart or a profile in their order, each with a
// check box that makes it active, and for the selected one a preview of the box format it applies
// or, for a composite profile, the member profiles it shows. The dialog edits condition records
// only; the helper object writes them into the project after OK.
#include <list>
#include <vector>

#include "ZTViewCtrl/CalloutDlg.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/ImgPropHelper.h"
#include "controllers/conditions/CFPreview.h"
#include "controllers/conditions/CondItem.h"
#include "controllers/conditions/ConditionRows.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ToolTipCtrl.h"

class CZentaraView;
class ICondCatcher;
struct NMHDR;

class CCondFormDlg : public ETSLayoutDialog, public CImgPropHelper, public INotifyElement {
public:
  enum {
    IDD = 5300,
    IDC_CONDITIONS = 5211,
    IDC_ADD = 5377,
    IDC_EDIT = 5374,
    IDC_COPY = 1241,
    IDC_DELETE = 5235,
    IDC_UP = 5364,
    IDC_DOWN = 5365,
    IDC_PREVIEW_LABEL = 5378,
    IDC_PREVIEW = 1197,
    IDC_FORMAT_BOX = 5344,
    IDC_FORMAT_FIELDS = 5372,
    IDC_CLEAR_FORMAT = 5373,
    IDC_FORMAT_CONNECTOR = 1068,
    IDC_PROFILES_LABEL = 5379,
    IDC_PROFILES = 1310,
  };
  static constexpr int kMaxCopies = 50;

  CCondFormDlg(CWnd* parent, CZentaraView* view, ICondCatcher* catcher, CStdPropList* standardList,
               CCondFormatSet::DesignMap* fieldFormats);
  ~CCondFormDlg() override;

  int GetHelpID() override;
  // The window the next showing is modal over.
  void SetParentWindow(CWnd* parent) { m_pParentWnd = parent; }

  // INotifyElement
  bool IsNotifyQuery() override { return false; }
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

  // What the format commands and the helper object work with.
  std::list<CCondItem*>& GetRecords() { return m_records; }
  const std::vector<CCondItem*>& GetRowOrder() const { return m_rowOrder; }
  CZentaraView* GetView() const { return m_view; }
  ICondCatcher* GetCatcher() const { return m_catcher; }
  CStdPropList* GetStandardList() const { return m_standardList; }
  CCondFormatSet::DesignMap* GetFieldFormats() const { return m_fieldFormats; }
  CCFPreview& Preview() { return m_preview; }
  int GetMode() const;
  // The name Copy gives a copy of the base among the taken names; clashes counts the taken
  // names met on the way, above kMaxCopies when Copy must refuse.
  static CString CopyName(const CString& base, const std::vector<CString>& taken, int* clashes);
  // The selected row's record; null without one.
  CCondItem* SelectedRecord() const;

  // The list commands, also reached by their buttons.
  void OnAdd();
  void OnEdit();
  void OnCopy();
  void OnDelete();
  void OnMoveUp() { m_rows.MoveSelected(-1); }
  void OnMoveDown() { m_rows.MoveSelected(1); }
  void OnFormatBox();
  void OnFormatConnector();
  void OnFormatFields();
  void OnClearFormat();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnConditionChanged(NMHDR* notice, LRESULT* result);
  void OnProfileChanged(NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void CopyFormats(CCondItem& source, CCondItem& copy);
  void UpdateControls();
  void FillProfiles(CCondItem& record);
  void ShowModeControls();
  void AddToolTips();

  CArrowButton m_up{true};
  CArrowButton m_down{false};
  CCFPreview m_preview;
  CToolTipCtrl m_tips;
  CConditionRows m_rows;
  CListCtrl m_profiles;
  CZentaraView* m_view;
  ICondCatcher* m_catcher;
  std::list<CCondItem*> m_records;
  std::vector<CCondItem*> m_rowOrder;
  int m_counter = 0;
  CStdPropList* m_standardList;
  CCondFormatSet::DesignMap* m_fieldFormats;
  bool m_fillingProfiles = false;
};
