#include "mainframe/RecoveryCopies.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "ZtCommon/ZTDocManager.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/WinApp.h"
#include "vlx/XProject.h"

namespace {

CString Entry(int index) { return FromUtf8("File" + std::to_string(index)); }

}  // namespace

CString CRecoveryCopies::Folder() { return FromUtf8(CZTDocManager::DataHome() + "/Zentara7/Recovery/"); }

bool CRecoveryCopies::SaveCopy(CDocument& document, const CString& path) {
  auto* chart = dynamic_cast<CZentaraDocBase*>(&document);
  XProject* project = chart ? chart->GetXProject() : nullptr;
  XVersion* version = project ? project->GetVersion() : nullptr;
  CString ownPath;
  const bool hadPath = version && version->GetFilePath(ownPath);
  const BOOL saved = document.OnSaveDocument(path.GetString());
  // The copy is no save of the document: it keeps its file and its changes.
  if (version && hadPath) version->SetFilePath(ownPath.GetString());
  document.SetModifiedFlag(TRUE);
  return saved != FALSE;
}

std::vector<CString> CRecoveryCopies::SaveModifiedDocuments() {
  std::vector<CString> copies;
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pDocManager) return copies;
  std::error_code error;
  std::filesystem::create_directories(ToUtf8(Folder().str()), error);
  // Copies that no start reported yet stay listed.
  int index = int(ListedEntries().size());
  for (const auto& docTemplate : app->m_pDocManager->GetTemplates()) {
    for (CDocument* document : docTemplate->GetDocuments()) {
      if (!document->IsModified()) continue;
      const CString path = Folder() + FromUtf8("recovered-" + std::to_string(getpid()) + "-" + std::to_string(copies.size() + 1) + ".ztx");
      if (!SaveCopy(*document, path)) continue;
      const CString origin = document->GetPathName().IsEmpty() ? document->GetTitle() : document->GetPathName();
      app->WriteProfileString(kSection, Entry(++index).GetString(), (path + u"\t" + origin).GetString());
      copies.push_back(path);
    }
  }
  return copies;
}

std::vector<CString> CRecoveryCopies::ListedEntries() {
  std::vector<CString> entries;
  CWinApp* app = AfxGetApp();
  for (int index = 1; app; ++index) {
    const CString entry = app->GetProfileString(kSection, Entry(index).GetString());
    if (entry.IsEmpty()) break;
    entries.push_back(entry);
  }
  return entries;
}
