// The consolidation run: the OrgTree's units, the new project built from their files, the
// settings and refresh information stored in it, and the first file's look.
#include "ZT5Wizard/CollaborationUtil.h"

#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "import/consolidation/CollaborationUtilImpl.h"
#include "import/consolidation/ConsolidationTexts.h"
#include "platform/OleDate.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

using namespace consolidation;

namespace {

constexpr int kCreatedAtMost = 9;
constexpr const WCHAR* kAdapterName = u"Collaboration";

// The file's name without its folder and extension.
CString BareName(const CString& path) {
  CString name = path;
  const int slash = std::max(name.ReverseFind(u'/'), name.ReverseFind(u'\\'));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.ReverseFind(u'.');
  return dot > 0 ? name.Left(dot) : name;
}

CString FolderOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return slash >= 0 ? path.Left(slash + 1) : CString();
}

// The wait cursor belongs to the program's window thread; a silent run may be on another.
class CRunCursor {
public:
  explicit CRunCursor(bool shown) {
    if (shown) m_cursor = std::make_unique<CWaitCursor>();
  }

private:
  std::unique_ptr<CWaitCursor> m_cursor;
};

}  // namespace

CollaborationUtil::CollaborationUtil(XIFHolder* host) : m_host(host) {}

CollaborationUtil::~CollaborationUtil() = default;

void CollaborationUtil::SetSettings(const CollaborationSettings& settings) {
  m_orgTreeFile = settings.orgTreeFile;
  m_chartDirectory = settings.chartDirectory;
  m_matchField = settings.Has(CollaborationSettings::kMatchRecords) ? settings.matchField : CString();
  m_ignoreFields = settings.Has(CollaborationSettings::kIgnoreFields);
  m_useOrgTree = settings.Has(CollaborationSettings::kUseOrgTree);
  m_subChartBreaks = settings.Has(CollaborationSettings::kSubChartBreaks);
  m_firstAsTemplate = settings.Has(CollaborationSettings::kFirstAsTemplate);
}

CollaborationSettings CollaborationUtil::GetSettings() const {
  CollaborationSettings settings;
  settings.orgTreeFile = m_orgTreeFile;
  settings.chartDirectory = m_chartDirectory;
  settings.matchField = m_matchField;
  settings.Set(CollaborationSettings::kIgnoreFields, m_ignoreFields);
  settings.Set(CollaborationSettings::kUseOrgTree, m_useOrgTree);
  settings.Set(CollaborationSettings::kSubChartBreaks, m_subChartBreaks);
  settings.Set(CollaborationSettings::kMatchRecords, !m_matchField.IsEmpty());
  settings.Set(CollaborationSettings::kFirstAsTemplate, m_firstAsTemplate);
  return settings;
}

std::unique_ptr<CollaborationUtil> CreateCollaborationUtil(XIFHolder* host) {
  return std::make_unique<_CollaborationUtil>(host);
}

XPtr<XProject> RunStoredCollaboration(XProject* project, ICollabRefreshHandler* callback) {
  CollaborationSettings settings;
  if (!settings.Load(project)) return {};
  _CollaborationUtil util(project->GetIFHolder());
  util.SetSettings(settings);
  return util.Run(true, callback);
}

_CollaborationUtil::~_CollaborationUtil() {
  m_files.clear();
  m_newProject.Release();
}

void _CollaborationUtil::Report(const CString& text, int kind) {
  if (!m_silent) AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  else if (m_callback) m_callback->AddMessage(text, kind);
}

void _CollaborationUtil::Execute(const XCommand& command) { m_newProject->ExecuteCommand(command); }

XPtr<XProject> _CollaborationUtil::Run(bool silent, ICollabRefreshHandler* callback) {
  const CRunCursor cursor(!silent);
  m_silent = silent;
  m_callback = callback;
  m_errorOccurred = m_stopRequested = m_cacheActive = m_firstMerged = false;
  m_files.clear();
  m_newFields.clear();
  m_newProject.Release();

  XPtr<XProject> orgTree;
  if (!ReadFile(orgTree, m_orgTreeFile)) {
    Report(Text(IDS_ORGTREE_MISSING), 0);
    return {};
  }
  if (m_chartDirectory.IsEmpty()) m_chartDirectory = FolderOf(m_orgTreeFile);
  else if (const WCHAR last = m_chartDirectory[m_chartDirectory.GetLength() - 1]; last != u'/' && last != u'\\')
    m_chartDirectory += u'/';

  if (!MakeNewProject()) return {};
  CUnitNode tree;
  m_cacheActive = true;
  WalkUnits(TopOfChart(orgTree.get()).get(), tree);
  m_cacheActive = false;
  if (m_errorOccurred && m_stopRequested) {
    // The units and the top hold boxes of the project: they go first.
    tree.children.clear();
    m_newTop.Release();
    m_newProject->EndUpdate(0, false);
    m_newProject.Release();
    return {};
  }
  BuildChart(tree);
  m_newProject->EndUpdate(0, false);
  if (!silent) {
    GetSettings().Store(m_newProject.get());
    StoreRefreshInfo();
    SetDefaultRefreshMathInfo(m_newProject.get());
  }
  const CUnitNode* first = tree.children.empty() ? nullptr : tree.children.front().get();
  if (m_firstAsTemplate && first && first->project) {
    if (silent) {
      if (callback) callback->TakeProject(first->project.get());
    } else {
      if (m_templateApplier) m_templateApplier(m_newProject.get(), first->project.get(), AfxGetMainWnd());
    }
  }
  m_newTop.Release();
  XPtr<XProject> made = m_newProject;
  m_newProject.Release();
  return made;
}

bool _CollaborationUtil::MakeNewProject() {
  XPtr<XChScenario> scenario;
  XPtr<XChSubChart> top;
  XPtr<XChart> chart;
  if (XCreateProject(&m_newProject, m_host, false, nullptr) <= kCreatedAtMost && m_newProject &&
      m_newProject->CreateNamedScenario(&scenario, u"", false) >= 0 && m_newProject->GetFirstSubChart(&top) && top)
    top->GetChart(&chart);
  m_newTop = chart ? TopOfChart(m_newProject.get()) : XPtr<XChPosition>();
  if (!m_newTop) {
    // The project's objects go before the project.
    scenario.Release();
    top.Release();
    chart.Release();
    m_newProject.Release();
    return false;
  }
  m_newProject->BeginUpdate(0, 0, false);
  Execute(XCommand(BareName(m_orgTreeFile).GetString(), chart.get()));
  return true;
}

void _CollaborationUtil::StoreRefreshInfo() {
  const double now = CurrentOleDate();
  for (const XPtr<XChHierarchy>& hierarchy : AllHierarchies(m_newProject.get())) {
    hierarchy->SetRefreshStamp(nullptr, 0);
    const std::vector<BYTE> info =
        MakeRefreshInfo(GetMostUniqueField(m_newProject.get(), hierarchy.get()), now, CString(), kAdapterName);
    hierarchy->SetRefreshStamp(info.data(), static_cast<LONG>(info.size()));
  }
}
