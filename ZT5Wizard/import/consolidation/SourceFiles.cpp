// The chart files of a consolidation: the OrgTree and the unit files, each opened once per run,
// a missing unit file looked for as the viewer file of its name.
#include <filesystem>
#include <system_error>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "import/consolidation/CollaborationUtilImpl.h"
#include "import/consolidation/ConsolidationTexts.h"
#include "platform/ui/MessageBox.h"

using namespace consolidation;

namespace {

bool IsChartFileType(LONG type) {
  switch (type) {
    case eflProject4:
    case eflProject5:
    case eflProject6:
    case eflProject7:
    case eflViewer5:
    case eflViewer6:
    case eflViewer7: return true;
    default: return false;
  }
}

bool IsRegularFile(const CString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(path.str())), error);
}

}  // namespace

bool _CollaborationUtil::ReadFile(XPtr<XProject>& out, const CString& path) {
  out.Release();
  if (path.IsEmpty() || !IsRegularFile(path)) {
    m_errorLog += TextWith(IDS_FILE_NOT_FOUND, {path});
    return false;
  }
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path.GetString(), 0) != 0 || !IsChartFileType(info.fileType)) {
    m_errorLog += TextWith(IDS_INVALID_FILE, {path});
    return false;
  }
  if (m_cacheActive) {
    if (const auto cached = m_files.find(path.str()); cached != m_files.end()) {
      out = cached->second;
      return true;
    }
  }
  XPtr<XProject> opened;
  if (XOpenProjectFile(&opened, m_host, path.GetString(), static_cast<EFileType>(info.fileType), ettNone) != 0 ||
      !opened) {
    m_errorLog += TextWith(IDS_CANNOT_LOAD, {path});
    return false;
  }
  if (m_cacheActive) m_files[path.str()] = opened;
  out = opened;
  return true;
}

void _CollaborationUtil::AskToContinue() {
  if (m_stopRequested) return;
  if (AfxMessageBox(m_error, MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL) m_stopRequested = true;
}

bool _CollaborationUtil::OpenSourceFile(XPtr<XProject>& out, const CString& path, bool retry) {
  out.Release();
  if (m_stopRequested) return false;
  const CString before = m_errorLog;
  if (ReadFile(out, path)) return true;
  const CString afterFirst = m_errorLog;
  if (retry) {
    const CString viewer = (path.GetLength() > 4 ? path.Left(path.GetLength() - 4) : CString()) + u".glx";
    if (ReadFile(out, viewer)) {
      m_errorLog = before;
      return true;
    }
  }
  if (!m_silent) {
    m_errorLog = afterFirst;
    m_error = TextWith(IDS_ASK_CONTINUE, {path});
    AskToContinue();
  } else if (m_callback) {
    m_callback->AddMessage(TextWith(IDS_UNIT_MISSING, {path}), 0);
  }
  return false;
}
