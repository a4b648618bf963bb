#pragma once
// The text adapter's page: the delimiter and qualifier settings of the run, with a preview of the
// first records that the import gives with them, refreshed after every change.
#include <memory>

#include "ZT5Wizard/CXWizardPage.h"

class CCPHolderCustomDrawListCtrl;
class CListCtrl;
class CRichEditCtrl;
class CSetupDelimitersWA;
class CWizardManager;

class CDMSetupDelimiters : public CXWizardPage {
public:
  enum : UINT {
    IDD = 15200,
    IDC_PREVIEW = 15200,
    IDC_AUTO_DELIMITER = 15220,
    IDC_TAB = 15221,
    IDC_SEMICOLON = 15222,
    IDC_COMMA = 15223,
    IDC_SPACE = 15224,
    IDC_OTHER = 15225,
    IDC_OTHER_TEXT = 15226,
    IDC_AUTO_QUALIFIER = 15227,
    IDC_QUALIFIER = 15228,
    IDC_ESCAPE = 15229,
    IDC_HINT = 15232,
    IDC_FIELD_NAMES = 15241,
    IDC_FIRST_ROW_DATA = 15242,
    IDC_TYPES_GROUP = 15239,
    IDC_AUTO_TYPES = 15240,
  };
  static constexpr UINT WM_REFRESH_PREVIEW = 0x401;
  static constexpr int kPreviewRows = 25;

  explicit CDMSetupDelimiters(UINT captionId = 0);
  ~CDMSetupDelimiters() override;

  bool SaveData(bool) override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  // Whether the list's first row looks like column names rather than data.
  static bool DetectHeaderRow(CListCtrl& list);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  void OnAutoDelimiter();
  void OnDelimiter(UINT id);
  void OnOtherKillFocus();
  void OnAutoQualifier();
  LRESULT OnRefreshPreview(WPARAM save, LPARAM);
  // The user picks whether the first row names the columns: the preview follows the choice.
  void OnFirstRowChoice();

  CWizardManager* Manager() const;
  void LoadSettings();
  void SetDelimiterChecks();
  void BuildDelimiterSettings();
  bool SaveSettings();
  void RefreshPreview(bool save);
  // The first records, with `namesRow` the first of them as the columns' names.
  void FillPreview(bool namesRow);
  void EnableOtherEdit();
  void EnableForward();
  int& DelimiterCheck(UINT id);

  std::unique_ptr<CRichEditCtrl> m_hint;
  std::unique_ptr<CCPHolderCustomDrawListCtrl> m_preview;
  CSetupDelimitersWA* m_pTextAction = nullptr;
  int m_autoDelimiter = 0, m_tab = 0, m_semicolon = 0, m_comma = 0, m_space = 0, m_other = 0;
  int m_autoQualifier = 0;
  CString m_otherText, m_escapeText, m_qualifierText;
  int m_firstRow = 0;
  int m_autoFieldTypes = 1;
  CString m_candidateDelimiters, m_autoQualifierPairs, m_autoEscape, m_fixedDelimiter, m_fixedQualifierPair,
      m_fixedEscape;
  bool m_lastImportOk = false;
};
