#pragma once
// The open dialog that chooses what an import reads: its file types are "All Data Sources" and
// every filter of every adapter found; the adapter chosen (by the type, or on "All Data Sources"
// by the file's extension) and the file go into the import manager's run parameters.
// The types show without the adapters' icons, and "New &Source..." is left out: the file dialog
// has no place for a button of its own, so the connection wizard starts from DoXConnectionWizard.
#include <vector>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/ZTFileDialog.h"

class CImportManager;

class ZT5WIZARD_API CDMOpenSource : public CZTFileDialog {
public:
  static constexpr UINT kHelpId = 244;

  CDMOpenSource(CImportManager* manager, CWnd* parent);
  // "All Data Sources (*.csv;*.xml;)": every extension of every adapter's filters.
  static CString AllSourcesText(const CAdapterInfoList& adapters);
  // That entry, then one per adapter filter, as a file-dialog filter ("...|...||").
  static CString FilterText(const CAdapterInfoList& adapters);
  // Whether any adapter reads a database (ODBC, Oracle, SQL Server).
  static bool HasDatabaseAdapter(const CAdapterInfoList& adapters);

  bool IsSourceChosen() const { return m_pChosen != nullptr; }
  CAdapterInfoEx* GetChosenAdapter() const { return m_pChosen; }

protected:
  void OnInitDone() override;
  BOOL OnFileOK() override;

private:
  void Choose(CAdapterInfoEx* adapter, const CString& path);

  CImportManager* m_pManager;
  CString m_strTitle;
  CString m_strInitialFolder;
  // The adapter of each file type; none for "All Data Sources".
  std::vector<CAdapterInfoEx*> m_entries;
  CAdapterInfoEx* m_pChosen = nullptr;
};
