#pragma once
// The workbook adapter's page: the first rows of every worksheet, one tab each. The tab chosen is
// the sheet to import; the page proposes whether its first row names the columns.
#include <cstdint>
#include <memory>
#include <vector>

#include "ZT5Wizard/CXWizardPage.h"

class CCodePageCustomDrawListCtrl;
class CListCtrl;
class CRichEditCtrl;
class CSheetTabs;
class CWizardManager;

class CDMSelectSheet : public CXWizardPage {
public:
  enum : UINT {
    IDD = 3900,
    IDC_SHEET_NAME = 3903,
    IDC_SHEET_LABEL = 3904,
    IDC_INFO = 3906,
    IDC_PREVIEW_FRAME = 3908,
    IDC_NAMES_GROUP = 3909,
    IDC_AUTO_TYPES = 3915,
    IDC_TYPES_GROUP = 3916,
    IDC_FIELD_NAMES = 3918,
    IDC_FIRST_ROW_DATA = 3919,
    IDC_TABS = 0xE900,
  };
  static constexpr UINT WM_TAB_SELECTED = 0x400 + 1000;
  static constexpr int kPreviewRows = 25;
  // Per sheet, per column, the number formats of its first cells.
  using SheetFormats = std::vector<std::vector<CString>>;

  explicit CDMSelectSheet(UINT captionId = 0);
  ~CDMSelectSheet() override;

  bool SaveData(bool) override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  // Per sheet, the columns whose first cell is formatted apart from the uniform cells below it.
  static std::vector<int32_t> CountHeaderEvidence(const std::vector<SheetFormats>& sheets);
  // Whether the list's first row looks like column names, with `evidence` from the formats.
  static bool IsFirstRowHeader(CListCtrl& list, int32_t evidence);

  int GetTabCount() const;
  CListCtrl* GetTabList(int index) const;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  friend class CSheetPreviewFiller;
  LRESULT OnTabSelected(WPARAM index, LPARAM);
  CWizardManager* Manager() const;
  void CreateTab();
  void StoreSettings();
  int ActiveTab() const;

  std::unique_ptr<CSheetTabs> m_tabs;
  std::vector<std::unique_ptr<CCodePageCustomDrawListCtrl>> m_lists;
  std::vector<int32_t> m_evidence;
  int m_autoTypes = 0;
  int m_firstRow = 0;
  CString m_sheetName;
  std::unique_ptr<CRichEditCtrl> m_info;
};
