#include "wizard/CDMChartTemplate.h"

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "platform/Sync.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChart.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT IDS_BLANK = 4050, IDS_MB = 4051, IDS_KB = 4052, IDS_BYTES = 4053, IDS_NAME = 4054, IDS_SIZE = 4055,
               IDS_MODIFIED = 4056, IDS_OTHER_LOCATION = 4322, IDS_FILE_FILTER = 4371, IDS_NOT_A_CHART = 4373, IDS_CONVERSION_FAILED = 4374, IDS_NEW_FROM_FILE = 4590;
constexpr const WCHAR* kTemplateExtension = u".ztxt";
constexpr LPARAM kBlank = -1;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

fs::path PathOf(const CString& path) { return fs::path(ToUtf8(path.str())); }

// The template path for a converted project: its own name, or with " (2)", " (3)", ... when a
// file of the folder already has it, so that no template the user has is written over. Empty
// when every number up to the limit is taken.
CString FreeTemplatePath(const CString& folder, const CString& name) {
  constexpr int kLimit = 999;
  for (int number = 1; number <= kLimit; ++number) {
    CString path = folder + u"/" + name;
    if (number > 1) path += u" (" + FromUtf8(std::to_string(number)) + u")";
    path += kTemplateExtension;
    std::error_code error;
    // A dangling link counts as taken too: saving would replace it.
    const fs::file_status status = fs::symlink_status(PathOf(path), error);
    if (status.type() == fs::file_type::not_found) return path;
  }
  return CString();
}

bool IsTemplateType(LONG type) { return type == 2 || type == 6 || type == 10 || type == 14; }
bool IsProjectType(LONG type) { return type == 1 || type == 5 || type == 9 || type == 13; }

// The file's last change as the desktop's clock shows it.
CString ModifiedText(long long seconds) {
  const std::time_t when = std::time_t(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "%c", &local);
  return FromUtf8(text);
}

long long ModifiedSeconds(const fs::path& path) {
  std::error_code error;
  const auto written = fs::last_write_time(path, error);
  if (error) return 0;
  // The file clock's epoch differs from the system clock's; the difference is taken now.
  const auto now = std::chrono::system_clock::now() +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(written - fs::file_time_type::clock::now());
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

XPtr<XChPosition> TopBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
  if (!project->GetFirstSubChart(&subChart) || !subChart) return top;
  subChart->ForEachBox(
      [](XChPosition* box, void* context) {
        auto& first = *static_cast<XPtr<XChPosition>*>(context);
        if (!first) first = box;
      },
      &top, false, false);
  return top;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDMChartTemplate, CHelpDlg)
ON_BN_CLICKED(CDMChartTemplate::IDC_NEW_FROM_FILE, OnNewFromFile)
END_MESSAGE_MAP()

CDMChartTemplate::CDMChartTemplate(XChartApp* app, CWnd* parent) : CHelpDlg(IDD, parent), m_pApp(app) {}

CDMChartTemplate::~CDMChartTemplate() = default;

CString CDMChartTemplate::SizeText(ULONGLONG bytes) {
  const auto [amount, unit] = bytes < 1024 ? std::pair{bytes, IDS_BYTES}
                              : bytes < 1048576 ? std::pair{bytes >> 10, IDS_KB}
                                                : std::pair{bytes >> 20, IDS_MB};
  return FromUtf8(std::to_string(amount) + " ") + LoadText(unit);
}

bool CDMChartTemplate::IsUsable(const CString& path) {
  std::error_code error;
  if (fs::is_directory(PathOf(path), error)) return false;
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path, 0) != 0 || !(info.flags & CProjectFileInfo::kReadable)) return false;
  return IsTemplateType(info.fileType) || IsProjectType(info.fileType);
}

BOOL CDMChartTemplate::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CListCtrl list(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  list.InsertColumn(0, LoadText(IDS_NAME), LVCFMT_LEFT, 120);
  list.InsertColumn(1, LoadText(IDS_SIZE), LVCFMT_RIGHT, 70);
  list.InsertColumn(2, LoadText(IDS_MODIFIED), LVCFMT_LEFT, 120);
  if (WantsPreview()) {
    m_preview = std::make_unique<CTemplatePreview>(m_pApp);
    m_preview->SubclassDlgItem(IDC_PREVIEW, this);
  }
  const CString tip = LoadText(IDS_OTHER_LOCATION);
  GetDlgItem(IDC_NEW_FROM_FILE)->GetSafeHwnd()->setToolTip(QString::fromUtf16(tip.GetString(), tip.GetLength()));
  GetMyTemplatesFolder(m_strFolder, true);
  while (m_strFolder.GetLength() > 1 && (m_strFolder.Right(1) == u"/" || m_strFolder.Right(1) == u"\\"))
    m_strFolder = m_strFolder.Left(m_strFolder.GetLength() - 1);
  FillList();
  return TRUE;
}

void CDMChartTemplate::FillList() {
  CListCtrl list(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  list.DeleteAllItems();
  m_listed.clear();
  list.SetItemData(list.InsertItem(0, LoadText(IDS_BLANK)), DWORD_PTR(kBlank));
  int chosen = 0;
  std::vector<fs::path> files;
  std::error_code error;
  if (!m_strFolder.IsEmpty()) {
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(m_strFolder), error)) {
      if (entry.is_regular_file(error) && entry.path().extension() == ".ztxt") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const CString path = FromUtf8(file.string());
    if (!IsUsable(path)) continue;
    m_listed.push_back({path, ULONGLONG(fs::file_size(file, error)), ModifiedSeconds(file)});
    const int item = list.InsertItem(list.GetItemCount(), FromUtf8(file.stem().string()));
    list.SetItemData(item, DWORD_PTR(m_listed.size() - 1));
    list.SetItemText(item, 1, SizeText(m_listed.back().size));
    list.SetItemText(item, 2, ModifiedText(m_listed.back().modified));
    if (!m_strChosen.IsEmpty() && path == m_strChosen) chosen = item;
  }
  list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  OnSelectionChanged();
}

void CDMChartTemplate::OnSelectionChanged() {
  CListCtrl list(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  const int item = list.GetNextItem(-1, LVNI_SELECTED);
  if (item < 0) return;
  if (LPARAM(list.GetItemData(item)) == kBlank) {
    m_strChosen.Empty();
    if (m_preview) m_preview->LoadFile(nullptr);
    return;
  }
  m_strChosen = m_strFolder + u"/" + list.GetItemText(item, 0) + kTemplateExtension;
  if (m_preview) m_preview->LoadFile(m_strChosen);
}

BOOL CDMChartTemplate::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
  if (int(wParam) != IDC_TEMPLATES || !change) return CHelpDlg::OnNotify(wParam, lParam, result);
  *result = 0;
  if (change->hdr.code == LVN_ITEMCHANGED) OnSelectionChanged();
  if (change->hdr.code == NM_DBLCLK && change->iItem >= 0) EndDialog(IDOK);
  if (change->hdr.code == LVN_COLUMNCLICK) Sort(change->iSubItem);
  return TRUE;
}

void CDMChartTemplate::Sort(int column) {
  m_nSort = std::abs(m_nSort) == column + 1 ? -m_nSort : column + 1;
  CListCtrl(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd()).SortItems(Compare, DWORD_PTR(this));
}

int CDMChartTemplate::Compare(LPARAM first, LPARAM second, LPARAM dialog) {
  // "Blank" leads in either direction.
  if (first == kBlank || second == kBlank) return first == second ? 0 : first == kBlank ? -1 : 1;
  const auto& self = *reinterpret_cast<const CDMChartTemplate*>(dialog);
  const Listed& a = self.m_listed[size_t(first)];
  const Listed& b = self.m_listed[size_t(second)];
  int order = 0;
  switch (std::abs(self.m_nSort) - 1) {
    case 0: {
      const CString nameA = FromUtf8(PathOf(a.path).filename().string());
      order = nameA.CompareNoCase(FromUtf8(PathOf(b.path).filename().string()));
      break;
    }
    case 1:
      order = uint32_t(a.size) < uint32_t(b.size) ? -1 : uint32_t(a.size) > uint32_t(b.size) ? 1 : 0;
      break;
    default:
      order = a.modified < b.modified ? -1 : a.modified > b.modified ? 1 : 0;
  }
  return self.m_nSort < 0 ? -order : order;
}

bool CDMChartTemplate::AskForFile(CString& path) {
  CZTFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LoadText(IDS_FILE_FILTER), this,
                       ZTFD_CHARTS | ZTFD_PREVIEW);
  const CString title = LoadText(IDS_NEW_FROM_FILE);
  dialog.m_ofn.lpstrTitle = title.GetString();
  CChartPreview preview(m_pApp);
  dialog.SetPreview(&preview);
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return true;
}

void CDMChartTemplate::OnNewFromFile() {
  CString path;
  while (AskForFile(path)) {
    if (!IsUsable(path)) {
      AfxMessageBox(LoadText(IDS_NOT_A_CHART), MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if (TakeFile(path)) {
      EndDialog(IDOK);
    } else {
      // The dialog stays: ending with the earlier choice would pass a failure as success.
      AfxMessageBox(LoadText(IDS_CONVERSION_FAILED), MB_OK | MB_ICONEXCLAMATION);
    }
    return;
  }
}

bool CDMChartTemplate::TakeFile(const CString& path) {
  CWaitCursor wait;
  CMutex* lock = m_pApp ? m_pApp->GetTemplateReadingMutex() : nullptr;
  if (lock) lock->Lock();
  CProjectFileInfo info;
  bool taken = false;
  if (XGetProjectFileInfo(&info, path, 0) == 0 && IsTemplateType(info.fileType)) {
    m_strChosen = path;
    taken = true;
  } else if (XPtr<XProject> project; XOpenProjectFile(&project, m_pApp, path, eflAny, ettNone) == 0 && project) {
    const CString target = FreeTemplatePath(m_strFolder, FromUtf8(PathOf(path).stem().string()));
    XPtr<XProject> made;
    XPtr<XChPosition> top = TopBox(project.get());
    if (top && !target.IsEmpty() && XSaveProjectAsTemplate(top.get(), target, &made) <= 9) {
      m_strChosen = target;
      taken = true;
    }
  }
  if (lock) lock->Unlock();
  return taken;
}
