#pragma once
// The data-settings page: field by field the user includes or excludes the source's columns,
// renames and retypes them, marks hyperlinks and merges columns, over a grid of the first records.
// Every change goes at once through the data-settings step into the import project.
#include <map>
#include <memory>
#include <vector>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/ApplyDottedLine.h"
#include "sheets/PropSheetCallBack.h"
#include "vlx/XPtr.h"

class CButtonRClick;
class CCPHolderCustomDrawListCtrl;
class CComboBox;
class CDataSettingsWA;
class CRichEditCtrl;
class CUnicodeComboBox;
class XChFieldDef;
class XProject;

// The page is also the data side of the duplicates dialog: the settings live in the import manager.
class ZT5WIZARD_API CDMDataSettings : public CXWizardPage, public IApplyDottedLine, public ICallDottedLineDialog {
public:
  enum : UINT {
    IDD = 4136,
    IDC_NAME = 4042,
    IDC_SOURCE_FIELD = 4137,
    IDC_TYPE = 4138,
    IDC_EXCLUDE = 4139,
    IDC_SPECIAL = 4140,
    IDC_GRID = 4141,
    IDC_MERGE = 4142,
    IDC_CATEGORY = 4143,
    IDC_HEADER = 4144,
    IDC_HYPERLINKED = 4326,
    IDC_SORT = 4626,
    IDC_REFERENCE = 4657,
    IDC_INCLUDE_ALL = 4686,
    IDC_DUPLICATES = 4690,
    IDC_WARNING = 4692,
    IDC_VIEW_XML = 4693,
    IDC_VIEW_LOG = 4694,
    IDM_XML_RESPONSE = 4910,
    ID_OPEN_XML_IN_EDITOR = 32785,
  };
  // What an adapter leaves after its run: nonzero for warnings, the log's and the XML response's
  // paths, nonzero to keep the response.
  enum : int { kRunWarningsPid = 1225, kRunLogPid = 1226, kRunXmlPid = 1227, kKeepXmlPid = 1228 };
  static constexpr int kPreviewRows = 25;

  explicit CDMDataSettings(XProject* importProject);
  ~CDMDataSettings() override;

  BOOL OnSetActive() override;
  int GetToolTip(CString& text, UINT controlId) const override;
  void RefreshList();
  void UpdateColumnText(LONG fieldId);

  void InitKeyControls(CComboBox* keys, CButton* identify, CButton* autoUpdate) override;
  void Apply(LONG keyField, bool autoUpdate, LONG showMode, LONG showField1, LONG showField2) override;
  bool CanAutoUpdate(LONG keyField) override;
  LONG FillShowFieldCombo(CComboBox* combo, bool withEmpty) override;
  void FillFormatProperties(CStdPropList* list) override;
  void ShowDottedLineDialog(IApplyDottedLine* applier) override;

protected:
  CDMDataSettings(XProject* importProject, const DLGTEMPLATE& dialog);
  BOOL OnInitDialog() override;
  // Accepts a name that is not empty, not the old one and no field's name; shows it in the grid.
  virtual bool ValidateFieldName(const CString& newName, const CString& oldName, LONG fieldId);
  virtual void FillSourceFields();
  DECLARE_MESSAGE_MAP()

  XProject* m_pImportProject;
  CDataSettingsWA* m_pAction = nullptr;
  std::unique_ptr<CUnicodeComboBox> m_sourceFields;

private:
  void OnSourceField();
  void OnExclude();
  void OnIncludeAll();
  void OnType();
  void OnCategory();
  void OnNameKillFocus();
  void OnHyperlinked();
  void OnMerge();
  void OnGridColumnClick(NMHDR* header, LRESULT* result);
  void OnDuplicates() { ShowDottedLineDialog(this); }
  void OnSortCriteria();
  // Joins the fields of a second source, chosen in a wizard of its own, into the import's records.
  void OnReferenceData();
  // What an adapter's run left in parameters 1225 to 1228, read once: the warning, the log and
  // the XML response to view, and whether the response stays when the page goes.
  void TakeRunResults();
  void OnViewLog();
  void OnViewXml();
  LRESULT OnXmlRightClick(WPARAM button, LPARAM point);
  void OnOpenXmlInEditor() { m_openXmlInEditor = !m_openXmlInEditor; }
  void RemoveRunResults();
  // The import project's fields that are imported, in its order.
  std::vector<XPtr<XChFieldDef>> ImportedFields() const;

  // The selected source field's id, or -1.
  LONG SelectedField() const;
  XPtr<XChFieldDef> FieldOfId(LONG fieldId) const;
  // The per-field controls, the special label, the column decorations and the hyperlink rule
  // for the source field chosen now.
  void ShowSelectedField();
  void EnableFieldControls(bool enable);
  void SelectTypeOf(int32_t schema);
  void FillCategories(int32_t schema);
  void ApplyHyperlinkRule();
  void DecorateColumns();
  void EnableForward(bool enable);
  int GridColumnOf(LONG fieldId) const;

  std::unique_ptr<CRichEditCtrl> m_header;
  std::unique_ptr<CCPHolderCustomDrawListCtrl> m_grid;
  std::unique_ptr<CComboBox> m_types, m_categories;
  std::map<LONG, int> m_columns;
  std::unique_ptr<CButtonRClick> m_xmlButton;
  CString m_logPath, m_xmlPath;
  bool m_keepXml = false;
  bool m_openXmlInEditor = false;
  // The fields the last reference-data run made, deleted before the next run makes its own.
  std::vector<LONG> m_referenceFields;
};
