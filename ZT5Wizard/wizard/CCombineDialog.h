#pragma once
// "Combine" and "Group": two small sheets over one record. Records of one manager with the same
// value in a field are combined into one multi-record box, or peers with the same value are
// grouped; optionally only boxes without subordinates, optionally also those without peers, and
// optionally only records that meet a criterion, edited on the sheets' second page.
#include <memory>

#include "VLZtsm/CExpression.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XPtr.h"

class CExpressionCtrl;
class IConstantEdit;
class XProject;

struct CCombineInfo {
  bool enabled = false;
  bool leavesOnly = false;
  bool withoutPeers = false;
  bool criteriaOn = false;
  // Carried for the caller (combining only), not shown.
  int32_t flatten = 0;
  int32_t multiRecordStyle = 0;
  LONG fieldId = -1;
  XPtr<CExpression> criteria;
  // The main page's first check box as the user sees it now.
  bool mainShown = false;
};

class CImportManager;

// An import manager's combine and group settings as the sheets show them, and back; a switched-off
// criterion is stored as none.
ZT5WIZARD_API CCombineInfo CombineSettingsOf(const CImportManager& manager);
ZT5WIZARD_API void TakeCombineSettings(CImportManager& manager, const CCombineInfo& info);
ZT5WIZARD_API CCombineInfo GroupSettingsOf(const CImportManager& manager);
ZT5WIZARD_API void TakeGroupSettings(CImportManager& manager, const CCombineInfo& info);

// What every record meets: where a criterion starts before it is defined.
XPtr<CExpression> TrueCondition();

// A page of these sheets takes its controls into the record when the sheet's OK is pressed;
// false keeps the sheet open.
class ZT5WIZARD_API CCombineSheetPage : public CPropertyPage {
public:
  using CPropertyPage::CPropertyPage;
  virtual bool ApplyPage() = 0;
};

// OK takes every page that was shown; a page that refuses is shown again and the sheet stays.
class ZT5WIZARD_API CCombineSheet : public CHelpPropertySheet {
public:
  // Without an Apply button.
  CCombineSheet(UINT captionId, CWnd* parent, int helpId);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The main page: the switch, the field and the two options.
class ZT5WIZARD_API CPeerFieldPage : public CCombineSheetPage {
public:
  struct SIds {
    int enabled, field, leavesOnly, withoutPeers;
    // The group's field list offers no picture fields.
    bool withPictures;
  };

  CPeerFieldPage(const DLGTEMPLATE& dialogTemplate, const SIds& ids, XProject* project, CCombineInfo* info);
  bool ApplyPage() override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnEnabled();

private:
  bool Checked(int id) const;

  SIds m_ids;
  XProject* m_pProject;
  CCombineInfo* m_pInfo;
};

class ZT5WIZARD_API CCombineDialog : public CPeerFieldPage {
public:
  static constexpr int IDD = 4920, IDC_ENABLED = 4689, IDC_FIELD = 4739, IDC_LEAVES_ONLY = 4695, IDC_WITHOUT_PEERS = 4696;
  CCombineDialog(XProject* project, CCombineInfo* info);
};

namespace importwizard {
class ZT5WIZARD_API CGroupDialog : public CPeerFieldPage {
public:
  static constexpr int IDD = 5006, IDC_ENABLED = 4803, IDC_FIELD = 4804, IDC_LEAVES_ONLY = 4810, IDC_WITHOUT_PEERS = 4811;
  CGroupDialog(XProject* project, CCombineInfo* info);
};
}  // namespace importwizard

// The criterion: the condition editor, in use only while "Define Criteria" is set and the main
// switch is on.
class ZT5WIZARD_API CCombineCriteriaPage : public CCombineSheetPage {
public:
  enum : int { IDD = 4885, IDC_DEFINE = 4689, IDC_PLACE = 32769, IDC_FILTER = 4780, IDC_UNUSED1 = 4739, IDC_UNUSED2 = 4808 };

  CCombineCriteriaPage(XProject* project, IConstantEdit* constants, CPropertySheet* sheet, CCombineInfo* info);
  ~CCombineCriteriaPage() override;

  BOOL OnSetActive() override;
  bool ApplyPage() override;
  virtual void OnDefineCriteria();
  CExpressionCtrl* GetEditor() const { return m_editor.get(); }

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void Refresh();

  std::unique_ptr<CExpressionCtrl> m_editor;
  CPropertySheet* m_pSheet;
  bool m_bCriteriaOn = false;
  CCombineInfo* m_pInfo;
};

// Both run modally over the record: IDOK after OK, IDCANCEL without a project or a record.
ZT5WIZARD_API int RunCombineSheet(XProject* project, CCombineInfo* info, CWnd* parent);
ZT5WIZARD_API int RunGroupSheet(XProject* project, CCombineInfo* info, CWnd* parent);
