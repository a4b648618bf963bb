#include "mainframe/RecoveryCopies.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "ZtCommon/ZTDocManager.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "platform/ResModule.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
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
      // Named by its entry: a later session's copy never overwrites one still listed.
      const CString path = Folder() + FromUtf8("recovered-" + std::to_string(getpid()) + "-" + std::to_string(index + 1) + ".ztx");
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

void CRecoveryCopies::OfferListedCopies() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  const std::vector<CString> entries = ListedEntries();
  app->WriteProfileString(kSection, nullptr, nullptr);
  CString prompt;
  AfxLoadString(IDS_OFFER_COPY, prompt);
  for (const CString& entry : entries) {
    const int tab = entry.Find(u'\t');
    const CString copy = tab < 0 ? entry : entry.Left(tab), origin = tab < 0 ? copy : entry.Mid(tab + 1);
    std::error_code error;
    if (!std::filesystem::is_regular_file(ToUtf8(copy.str()), error)) continue;
    CString text = prompt;
    text.Replace(u"%1", origin.GetString());
    text.Replace(u"%2", copy.GetString());
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) continue;
    if (CDocument* document = app->OpenDocumentFile(copy.GetString())) document->SetModifiedFlag(TRUE);
  }
}
