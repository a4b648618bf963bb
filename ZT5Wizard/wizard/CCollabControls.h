#pragma once
// The controls the consolidation dialog and the consolidation page share: the OrgTree file, the
// chart directory, the options and the match field, with their browse buttons and the boxes
// that enable and disable the edits.
#include "ZT5Wizard/CollaborationSettings.h"
#include "platform/CString.h"
#include "platform/ui/DialogTemplate.h"

class CWnd;
class XChartApp;

class CCollabControls {
public:
  enum : int {
    IDC_ORGTREE_FILE = 4890,
    IDC_CHART_DIRECTORY = 4892,
    IDC_USE_ORGTREE = 4894,
    IDC_SUBCHART_BREAKS = 4896,
    IDC_IGNORE_FIELDS = 4898,
    IDC_BROWSE_DIRECTORY = 4900,
    IDC_BROWSE_FILE = 4903,
    IDC_FIRST_AS_TEMPLATE = 4780,
    IDC_MATCH = 4689,
    IDC_MATCH_FIELD = 4685,
  };
  // The "Consolidation" dialog (4889) and the page (4938) of the same controls.
  static const DLGTEMPLATE& DialogTemplate();
  static const DLGTEMPLATE& PageTemplate();

  CCollabControls(CWnd* owner, XChartApp* app) : m_owner(owner), m_app(app) {}

  void Show(const CollaborationSettings& settings);
  // The match field only with its box ticked.
  CollaborationSettings Read() const;

  void OnBrowseFile();
  void OnBrowseDirectory();
  void OnUseOrgTree();
  void OnMatch();

  bool IsTicked(int id) const;
  CString TextOf(int id) const;

private:
  void Tick(int id, bool on);
  void EnableEdits();

  CWnd* m_owner;
  XChartApp* m_app;
  CString m_savedDirectory;  // the directory while the OrgTree locates the files
};
