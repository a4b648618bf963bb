#pragma once
// The open dialog that chooses what an import reads: its file types are "All Data Sources" and
// every filter of every adapter found; the adapter chosen (by the type, or on "All Data Sources"
// by the file's extension) and the file go into the import manager's run parameters.
// With a database adapter among them, the dialog's extra button is "New &Source...", which runs
// the connection wizard and shows the folder of the file it saved. The types show without the
// adapters' icons.
#include <vector>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/ZTFileDialog.h"

class CImportManager;

class ZT5WIZARD_API CDMOpenSource : public CZTFileDialog {
public:
  static constexpr UINT kHelpId = 244;
  // The platform dialog's own extra button serves.
  static constexpr int IDC_NEW_SOURCE = IDC_FD_EXTRA_BUTTON;

  CDMOpenSource(CImportManager* manager, CWnd* parent);
  // "All Data Sources (*.csv;*.xml;)": every extension of every adapter's filters.
  static CString AllSourcesText(const CAdapterInfoList& adapters);
  // That entry, then one per adapter filter, as a file-dialog filter ("...|...||").
  static CString FilterText(const CAdapterInfoList& adapters);
  // Whether the adapter reads a database (ODBC, Oracle, SQL Server), and whether any does.
  static bool IsDatabaseAdapter(const CAdapterInfoEx& adapter);
  static bool HasDatabaseAdapter(const CAdapterInfoList& adapters);

  bool IsSourceChosen() const { return m_pChosen != nullptr; }
  CAdapterInfoEx* GetChosenAdapter() const { return m_pChosen; }

protected:
  void OnInitDone() override;
  void OnFileTypeChange(DWORD filterIndex) override;
  BOOL OnFileOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void Choose(CAdapterInfoEx* adapter, const CString& path);
  // The adapter of the file type chosen; none for "All Data Sources".
  CAdapterInfoEx* EntryAdapter() const;
  // Enabled for "All Data Sources" and for a database adapter's type.
  void UpdateNewSource();
  void OnNewSource();

  CImportManager* m_pManager;
  CString m_strTitle;
  CString m_strInitialFolder;
  // The adapter of each file type; none for "All Data Sources".
  std::vector<CAdapterInfoEx*> m_entries;
  CAdapterInfoEx* m_pChosen = nullptr;
};
