#include "app/ZTDocTemplate.h"

#include <filesystem>
#include <system_error>

#include "ZTChart/view/CNotifySelectionProhibitor.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ZentaraDoc.h"
#include "platform/ResModule.h"
#include "platform/ui/WinApp.h"
#include "view/ZentaraView.h"

namespace {

constexpr UINT kChartFilesName = 106;

}  // namespace

CZTDocTemplate::CZTDocTemplate(FrameMaker frame)
    : CMultiDocTemplate(
          kChartWindowMenu, [] { return new CZentaraDoc; }, std::move(frame), [] { return new CZentaraView; }) {}

BOOL CZTDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  switch (index) {
    case filterName:
      AfxLoadString(kChartFilesName, text);
      text += u"(*.ztx)";
      return TRUE;
    case filterExt:
      text = u".ztx";
      return TRUE;
    case regFileTypeId:
      text = u"Zentara7.Chart";
      return TRUE;
    default:
      return CMultiDocTemplate::GetDocString(text, index);
  }
}

CString CZTDocTemplate::LongPath(LPCWSTR path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(ToUtf8(path), error);
  return error ? CString(path) : FromUtf8(canonical.string());
}

void CZTDocTemplate::TakeFile(CDocument& document, const CString& path) {
  if (CZentaraDocBase::IsDirectOpenFileType(CZentaraDocBase::GetFileType(path.GetString()))) {
    document.SetPathName(path.GetString());
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path.GetString());
    return;
  }
  const std::filesystem::path file(ToUtf8(path.str()));
  document.SetTitle(FromUtf8(file.stem().string()).GetString());
}

BOOL CZTDocTemplate::ReadDocumentFile(CDocument& document, LPCWSTR path) {
  const CString longPath = LongPath(path);
  if (!document.OnOpenDocument(longPath.GetString())) return FALSE;
  TakeFile(document, longPath);
  return TRUE;
}

CDocument* CZTDocTemplate::OnDocumentShown(CFrameWnd* frame, CDocument* document) {
  auto* chartFrame = dynamic_cast<IChartFrame*>(frame);
  if (chartFrame && !chartFrame->HasChartTabs()) {
    frame->PostMessage(WM_CLOSE);
    return nullptr;
  }
  document->UpdateAllViews(nullptr, kHintDocumentOpened, nullptr);
  return document;
}

void CZTDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
  auto* chartFrame = dynamic_cast<IChartFrame*>(frame);
  {
    CNotifySelectionProhibitor quiet;
    if (auto* chartDocument = dynamic_cast<CZentaraDoc*>(document); chartFrame && chartDocument)
      chartDocument->SetupChildFrame(chartFrame);
    CMultiDocTemplate::InitialUpdateFrame(frame, document, makeVisible);
  }
  if (chartFrame && chartFrame->HasChartTabs()) chartFrame->SyncActiveView();
}
