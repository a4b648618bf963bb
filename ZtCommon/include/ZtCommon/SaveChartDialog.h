#pragma once
// What the document base's save dialog offers: the fifteen save types of its type list, the
// save-what choices each type offers (project, chart, sub-chart, selection), the settings each
// type takes, and the request the program's save dialog is shown with.
#include <vector>

#include "ZTViewCtrl/SaveTypeDialog.h"
#include "platform/CString.h"
#include "vlx/XDataIO.h"

class CWnd;

// The save-what choices and their bits in a choice mask.
constexpr int kChooseProject = 1, kChooseChart = 2, kChooseSubChart = 4, kChooseSelection = 8;

class TSaveTypeMgr : public ISaveTypeMgr {
public:
  TSaveTypeMgr(bool selection, bool dataSource) : m_bSelection(selection), m_bDataSource(dataSource) {}
  virtual ~TSaveTypeMgr() = default;

  // The choices a place of the type list offers: every choice for the project kinds, the
  // sub-chart for the template kinds, all but the project for the markup kind, none for pictures
  // and pages; never the selection when there is none.
  DWORD GetSaveTypes(int fileType) override;
  bool HasSaveTypes(int fileType) override { return GetSaveTypes(fileType) != 0; }
  int GetCount() override { return 4; }
  DWORD_PTR GetItemData(int index) override { return DWORD_PTR(index); }
  void GetName(int index, CString& name) override;
  void GetCaption(CString& caption) override { caption = CFDStrings::GetSaveWhatCaption(); }
  // The settings apply to the project kinds and the markup kind.
  bool HasSettings() override { return true; }
  bool IsSettingsEnabled(int fileType) override;
  // The settings dialog; on OK its flags are the manager's.
  void ShowSettings(int fileType, int unused) override;
  // The places of the three template types.
  bool GetTemplateFileTypes(std::vector<int>& types) override;

  int m_nFlags = 0;
  bool m_bSelection;
  bool m_bDataSource;
};

// The settings dialog's "Remove reference to data source" box as it starts for a kind.
struct CRemoveReferenceBox {
  bool checked;
  bool enabled;
};
// Without a data source the box is off and disabled; for the markup and the older project kinds
// the reference always goes, so the box is on and disabled; else it stays as the flags set it.
CRemoveReferenceBox RemoveReferenceBoxFor(bool dataSource, EFileType kind, bool checkedByFlags);

// The request of the program's save dialog with save choices.
struct CSaveChartRequest {
  static constexpr DWORD kFlags = 0x806;  // no read-only box, ask before overwriting, the path must exist
  static constexpr int kKind = 0x81;      // a chart save with a save-what choice
  static constexpr int kHelpId = 353;
  static constexpr int kMaxFile = 260;

  CWnd* owner = nullptr;
  DWORD flags = 0;
  int kind = 0;
  CString title;
  CString filter;
  CString file;  // in: the proposed name; out: the chosen path
  CString defaultExtension;
  int maxFile = 0;
  int typeIndex = 0;  // out: the place chosen in the type list
  int saveWhat = 0;   // out: the save-what value chosen
  int helpId = 0;
  TSaveTypeMgr* saveTypes = nullptr;
};

// The name a save dialog proposes for a document: its path without extension; for a document
// without a path saved anew, its title up to the first colon, slash or backslash.
CString ProposedSaveName(const CString& pathName, const CString& title, bool replace);
// The type list: the fifteen filter entries in the order of the list's places.
CString SaveChartFilter();

// Shows the program's save dialog (the file dialog library's, CommonGetSaveFileName); true when
// the user chose a name. A test sets its own; null sets the file dialog library's again.
using FnShowSaveChartDialog = bool (*)(CSaveChartRequest& request);
void SetSaveChartDialog(FnShowSaveChartDialog show);
