#pragma once
// The project properties sheet: the file (General), the summary texts (Summary) and what the
// project holds (Contents). Only Summary is edited; its Save writes the author and the texts into
// the project inside the caller's step and the summary into the file at once.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"
#include "platform/ui/TreeCtrl.h"

class CIcon;
class CZTModel;
class XIterator;
class XProject;

class CProjectProps : public CHelpPropertySheet {
public:
  static constexpr int kHelpTopic = 159;

  explicit CProjectProps(CWnd* parent);
  ~CProjectProps() override;

  // The page that was active when the sheet last closed with OK; the sheet opens on it.
  static int s_lastPage;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CGlobalPropPage : public CPropertyPage {
public:
  static constexpr UINT IDD = 1330;
  static constexpr int IDC_ICON = 1198, IDC_NAME = 1156, IDC_TYPE = 1157, IDC_LOCATION = 1158, IDC_SIZE = 1159,
                       IDC_CREATED = 1160, IDC_MODIFIED = 1161, IDC_ACCESSED = 1162, IDC_READONLY = 1128,
                       IDC_HIDDEN = 1129, IDC_ARCHIVE = 1130, IDC_SYSTEM = 1131;

  static constexpr UINT IDI_PROGRAM = 128;

  explicit CGlobalPropPage(CZTModel* model);
  ~CGlobalPropPage() override;

  CString m_name, m_type, m_location, m_size, m_created, m_modified, m_accessed;
  int m_readOnly = 0, m_hidden = 0, m_archive = 0, m_system = 0;

  // The text of a project file type; "Unknown" outside 1 to 16.
  static CString TypeText(LONG fileType);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

private:
  CIcon* m_icon = nullptr;
};

class CHierPropPage : public CPropertyPage {
public:
  static constexpr UINT IDD = 1331;
  static constexpr int IDC_AUTHOR_LABEL = 1199, IDC_AUTHOR = 1156, IDC_EMAIL = 1162, IDC_TITLE = 1157,
                       IDC_CONTACT = 1158, IDC_MANAGER = 1159, IDC_COMPANY = 1160, IDC_COMMENTS = 1161;

  explicit CHierPropPage(CZTModel* model);

  // Inside the caller's step: the author when it changed, the style texts that changed (a text
  // the project lacks only when typed), then the file's summary.
  void Save();

  CString m_author, m_title, m_contactInfo, m_manager, m_company, m_comments, m_email;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

private:
  void SaveStyleTexts(XProject* project);
  void SaveFileSummary() const;

  CZTModel* m_model;
};

class CVersionPropPage : public CPropertyPage {
public:
  static constexpr UINT IDD = 1332;
  static constexpr int IDC_SCENARIO_LABEL = 1161, IDC_SCENARIO = 1160, IDC_RECORDS_LABEL = 1163, IDC_RECORDS = 1156,
                       IDC_ORPHANS_LABEL = 1164, IDC_ORPHANS = 1157, IDC_CONTENTS_LABEL = 1165, IDC_CONTENTS = 1159;

  explicit CVersionPropPage(CZTModel* model);

  CTreeCtrl m_tree;
  HTREEITEM m_charts = nullptr, m_directories = nullptr, m_reports = nullptr, m_profiles = nullptr;
  CString m_records, m_orphans;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnSelchangeScenario();
  DECLARE_MESSAGE_MAP()

private:
  void FillScenarios();
  void HideScenarioChoice();
  // The charts and counts of the scenario; nothing when the project lacks it.
  void FillScenario(LONG scenarioId);
  void FillNamedBranch(HTREEITEM& root, const WCHAR* title, XIterator* items);

  CZTModel* m_model;
};
