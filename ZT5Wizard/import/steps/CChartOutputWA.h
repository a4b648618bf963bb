#pragma once
// The step that finishes an import: checks the output file, takes the trees that did not join
// the top of the chart out of it, applies the import options, removes the fields that were not
// imported, stamps the hierarchies for a later refresh and saves the chart.
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

// The chart a source is imported into by default: the source's folder and name with ".ztx";
// only the last path component's extension is cut. `title` gets the name without folder.
ZT5WIZARD_API CString DefaultOutputFile(const CString& source, CString* title);

// The run's steps end with the chart output, once.
ZT5WIZARD_API void EndWithChartOutput(CImportManager* manager);

class ZT5WIZARD_API CChartOutputWA : public CWizardAction {
public:
  // Keeps the run's output file unless it is empty or the source itself.
  explicit CChartOutputWA(CImportManager* manager);

  bool Load() override;
  bool Execute() override;
  // False once the step has run.
  bool Save() override;

  const CString& GetOutputFile() const { return m_import->GetOutputFile(); }
  void SetOutputFile(const WCHAR* path) { m_import->SetOutputFile(path); }
  const CString& GetSourceTitle() const { return m_sourceTitle; }
  // The save dialog over the output file, which takes the chosen path; false when the user cancels.
  bool ChooseOutputFile();
  CXWizardPage* CreatePage() override;

  // What the output page shows and sets: the send-to text, whether the sub-charting wizard runs
  // after the import, and the password the saved chart is protected with.
  CString GetSendToText();
  void SetSendToText(const CString& text);
  bool GetRunSubCharting() const;
  void SetRunSubCharting(bool run);
  bool IsNewChartMode() const { return m_import->IsNewChartMode(); }
  // An empty text leaves the chart unprotected. The password is never handed back, so the page
  // learns only whether one is set.
  void SetOutputPassword(const CString& password);
  bool IsPasswordSet() const;

  // A chart saved with the shortcut flag keeps the whole import under the shortcut's name, to
  // be run again from the command line. The name starts as the source's title.
  bool GetSaveAsShortcut() const { return m_saveAsShortcut; }
  void SetSaveAsShortcut(bool save) { m_saveAsShortcut = save; }
  const CString& GetShortcutName() const { return m_shortcutName; }
  void SetShortcutName(const CString& name) { m_shortcutName = name; }
  // Without the refresh flag the chart is not stamped for a later refresh; on by default.
  bool GetRefresh() const { return m_refresh; }
  void SetRefresh(bool refresh) { m_refresh = refresh; }
  // Kept for the page only: an import run publishes nothing.
  bool GetPublish() const { return m_publish; }
  void SetPublish(bool publish) { m_publish = publish; }
  EIPTarget GetPublishTarget() const { return m_publishTarget; }
  void SetPublishTarget(EIPTarget target) { m_publishTarget = target; }
  // The field that becomes the chart's refresh key.
  LONG GetUniqueFieldId() const { return RefreshKeyField(); }
  // Per field, whether it is imported and whether a refresh brings it up to date.
  CImportFieldTable& GetFieldMap() { return m_fields; }
  // A chart deeper than a few levels whose imported columns do not split it themselves.
  bool CanRunSubCharting() const;

private:
  // False ends the run: no target, an answer that keeps an existing file, or a folder that cannot
  // take the file. Nothing is created here, so a failed run leaves no empty chart behind.
  bool CheckOutputFile();
  void RemoveOrphans();
  void ApplyOptions();
  // The dotted-line field marked, its lines drawn, and the chart's styles as the run found them.
  void SetUpDottedLines();
  void RemoveFieldsNotImported();
  // The split the command line asks for, on a chart deep enough that no special column splits.
  void OfferSubCharts();
  // The verify step's unique field, else the field whose values repeat least; -1 without one.
  LONG RefreshKeyField() const;
  void StampForRefresh();
  bool SaveOutput();
  // False after the store's own message.
  bool SaveShortcut();

  CImportManager* m_import;
  CImportFieldTable m_fields;
  bool m_executed = false;
  // The saved chart opens as a document unless the command line says not to launch.
  bool m_openAfterImport = true;
  CString m_sourceTitle;
  bool m_saveAsShortcut = false;
  CString m_shortcutName;
  bool m_refresh = true;
  bool m_publish = false;
  EIPTarget m_publishTarget = static_cast<EIPTarget>(-1);
};
