#include "ZtCommon/ZentaraDocBase.h"

#include <array>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/CopyUtils.h"
#include "ZtCommon/SaveHelper.h"
#include "app/ZtCommonStrings.h"
#include "platform/Stream.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XNotify.h"
#include "vlx/XProject.h"

CLIPFORMAT CZentaraDocBase::m_cfPersons = 0, CZentaraDocBase::m_cfChart = 0, CZentaraDocBase::m_cfSel = 0,
           CZentaraDocBase::m_cfContent = 0, CZentaraDocBase::m_cfSetup = 0;

namespace {

// The extension of the path's file name, with its dot; empty without one.
CString ExtensionOf(const WCHAR* path) {
  const CString text(path ? path : u"");
  const int dot = text.ReverseFind(u'.');
  return dot < 0 || dot < text.ReverseFind(u'/') ? CString() : text.Mid(dot);
}

constexpr int32_t kPictureDrawing = 6;

bool IsViewerKind(LONG kind) { return kind == eflViewer5 || kind == eflViewer6 || kind == eflViewer7; }

bool IsTemplateKind(EFileType kind) {
  return kind == eflTemplate4 || kind == eflTemplate5 || kind == eflTemplate6 || kind == eflTemplate7;
}

}  // namespace

// The engine reports failures by its results, not by exceptions: a failure of the file ends the
// engine's work through its result, and the archive keeps it for the framework's save.
bool CZentaraDocBase::Gv5Writer::saveBytes(long count, const void* data) {
  if (!data || count < 1) return false;
  try {
    m_archive->Write(data, UINT(count));
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

bool CZentaraDocBase::Gv5Writer::closeSave(long) {
  try {
    m_archive->Flush();
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

long CZentaraDocBase::Gv5Reader::readBytes(long count, void* buffer) {
  if (!buffer || count < 1) return 0;
  try {
    return long(m_archive->Read(buffer, UINT(count)));
  } catch (const CFileException&) {
    return 0;
  }
}

CZentaraDocBase::CZentaraDocBase() {
  const std::array<std::pair<CLIPFORMAT*, const WCHAR*>, 5> formats{{{&m_cfPersons, u"CF_Zentara5.Person"},
                                                                     {&m_cfChart, u"CF_Zentara5.chart"},
                                                                     {&m_cfSel, u"CF_Zentara5.Selection"},
                                                                     {&m_cfContent, u"CF_Zentara5.Content"},
                                                                     {&m_cfSetup, u"CF_Zentara5.Setup"}}};
  for (const auto& [format, name] : formats)
    if (*format == 0) *format = CLIPFORMAT(RegisterClipboardFormat(name));
}

CZentaraDocBase::~CZentaraDocBase() = default;

EFileType CZentaraDocBase::GetFileType(const WCHAR* path) {
  struct SKind {
    const WCHAR* extension;
    EFileType kind;
  };
  static constexpr SKind kKinds[] = {
      {u".ztxt", eflTemplate7}, {u".ztx", eflProject7}, {u".glx", eflViewer7}, {u".ztml", eflMarkup},
      {u".zts", eflTemplate4},  {u".gv", eflViewer4},   {u".jpg", eflJpeg},    {u".jpeg", eflJpeg},
      {u".gif", eflGif},        {u".tiff", eflTiff},    {u".png", eflPng},     {u".bmp", eflBmp},
      {u".wmf", eflWmf},        {u".emf", eflEmf},      {u".html", eflHtml},   {u".htm", eflHtml},
  };
  const CString extension = ExtensionOf(path);
  for (const SKind& kind : kKinds)
    if (!extension.IsEmpty() && extension.CompareNoCase(kind.extension) == 0) return kind.kind;
  return eflByExtension;
}

EFileType CZentaraDocBase::GetFileType(int index) {
  static constexpr EFileType kList[] = {eflProject7, eflTemplate7, eflProject6, eflTemplate6, eflProject5,
                                        eflTemplate5, eflMarkup,   eflHtml,     eflJpeg,      eflTiff,
                                        eflGif,      eflPng,      eflBmp,      eflWmf,       eflEmf};
  return index >= 0 && size_t(index) < std::size(kList) ? kList[index] : eflByExtension;
}

bool CZentaraDocBase::IsDirectOpenFileType(EFileType type) {
  return (type >= eflProject4 && type <= eflFourth7) && type != eflViewer4;
}

EFileType CZentaraDocBase::GetFileType(const WCHAR* path, int index) const {
  if (const EFileType listed = GetFileType(index); listed != eflByExtension) return listed;
  return m_ePresetFileType != eflByExtension ? m_ePresetFileType : GetFileType(path);
}

bool CZentaraDocBase::getSearchExpression(CDataSearchHolder* out) {
  if (!m_searchHolder.stored) return false;
  if (out) *out = m_searchHolder;
  return true;
}

void CZentaraDocBase::storeSearchExpression(CDataSearchHolder* holder, bool openGrid, bool reRun) {
  if (!holder) return;
  m_searchHolder = *holder;
  m_searchHolder.openGrid = openGrid;
  m_searchHolder.stored = 1;
  if (reRun) m_searchHolder.reRun = 1;
}

bool CZentaraDocBase::IsSaveAsPossible(const WCHAR* path) {
  CWinApp* app = AfxGetApp();
  if (!path || !app || !app->m_pDocManager) return false;
  for (const auto& docTemplate : app->m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (document != this && document->GetPathName().CompareNoCase(path) == 0) {
        AfxMessageBox(IDS_SAME_NAME_AS_OPEN_PROJECT, MB_ICONSTOP);
        return false;
      }
  return true;
}

BOOL CZentaraDocBase::OnSaveDocument(LPCWSTR path) {
  // Without a server there is no container to save an unnamed document into.
  if (!path || !*path) return FALSE;
  XProject* project = GetXProject();
  if (!IsSaveAsPossible(path) || !project) return FALSE;
  EFileType kind = GetFileType(path, -1);
  if (kind == eflByExtension) {
    XVersion* version = project->GetVersion();
    const CString extension = ExtensionOf(path);
    if (version && IsViewerKind(version->GetFileType())) kind = eflViewer7;
    else if (extension.CompareNoCase(u".tmp") == 0) kind = eflProject7;
  }
  if (kind == eflProject7 && !IsEmbedded()) return SaveProjectKind(path, project);
  if (kind == eflViewer7 || kind == eflFourth7) return SaveViewerKind(path, project, kind);
  if (IsTemplateKind(kind)) return SaveTemplateKind(path, kind);
  XSaveHelper helper(this);
  return XSaveProjectFile(&helper, path, kind, true) == 0;
}

BOOL CZentaraDocBase::SaveProjectKind(LPCWSTR path, XProject* project) {
  const bool previous = SetFrameworkSave(true);
  const BOOL saved = CDocument::OnSaveDocument(path);
  if (saved)
    if (XVersion* version = project->GetVersion()) version->SetFilePath(path);
  SetFrameworkSave(previous);
  return saved;
}

BOOL CZentaraDocBase::SaveViewerKind(LPCWSTR path, XProject* project, EFileType kind) {
  XSaveHelper helper(this);
  // The kept protection goes into the file only: the project in memory stays open to editing.
  const bool protect = kind == eflViewer7 && m_nViewerProtect != efpNone;
  if (protect) ApplyViewerProtection(project);
  const bool saved = XSaveProjectFile(&helper, path, kind, true) == 0;
  if (protect) vlxutils::SetProjectProtectType(project, efpNone, nullptr);
  if (!saved) return FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CZentaraDocBase::ApplyViewerProtection(XProject* project) {
  if (m_nViewerProtect == efpPassword || m_nViewerProtect == efpUserList) {
    vlxutils::SetProjectProtectType(project, m_nViewerProtect, nullptr);
    if (m_viewerProtectRecord.Tag() == XVariant::kBytes)
      project->SetParameterValue(XChProject::kPasswordParameter, 0, m_viewerProtectRecord);
  } else if (m_nViewerProtect == efpStoredUserList) {
    vlxutils::SetProjectProtectType(project, efpStoredUserList, m_strViewerPassword);
  }
}

BOOL CZentaraDocBase::SaveTemplateKind(LPCWSTR path, EFileType kind) {
  auto* app = dynamic_cast<CChartAppImpl*>(AfxGetApp());
  XNotify* notify = app ? app->getNotify() : nullptr;
  CZTView* view = notify ? notify->GetActiveView() : nullptr;
  if (!view) return FALSE;
  CZTBox* box = view->GetActiveBox();
  XChPosition* top = box ? box->GetXPosition() : nullptr;
  CZTChart* chart = view->GetZTChart();
  if (!top && chart && chart->GetRootGroupBox()) top = chart->GetRootGroupBox()->GetXPosition();
  if (!top) return FALSE;
  CString folder(path);
  folder = folder.Left(folder.ReverseFind(u'/') + 1);
  XPtr<XProject> made;
  if (XSaveProjectAsTemplate(top, folder, &made) != 0 || !made) return FALSE;
  if (XSaveProjectFile(made.get(), path, kind, true) != 0) return FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

bool CZentaraDocBase::CopyFreeObjectValue(COleDataSource* source) {
  XProject* project = GetXProject();
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project || !source || !project->GetFirstSubChart(&subChart) || !subChart || subChart->GetChart(&chart) < 0 || !chart)
    return false;
  XPtr<XIterator> free, bound;
  chart->EnumDrawings(&free);
  chart->EnumBoundDrawings(&bound);
  const LONG count = (free ? free->GetSize() : 0) + (bound ? bound->GetSize() : 0);
  if (count != 1) return false;
  XPtr<vlx::XObj> only;
  XIterator* holder = free && free->GetSize() == 1 ? free.get() : bound.get();
  holder->Restart();
  if (!holder->GetNext(&only)) return false;
  auto* drawing = dynamic_cast<XChDrawing*>(only.get());
  if (!drawing) return false;
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  if (drawing->GetDrawingStyle(style) && style.drawingType == kPictureDrawing) {
    XPtr<vlxpu::IPUPicture> picture;
    return drawing->GetPicture(&picture) && picture && picture->GetImage() &&
           CopyUtils::CopyPicture(source, picture.get());
  }
  XVariant text;
  if (!drawing->GetRichText(text, subChart.get()) || text.Tag() != XVariant::kText || !*text.GetText()) return false;
  return CopyUtils::CopyText(source, text.GetText(), true);
}

bool CZentaraDocBase::ReadClipboardContents(CLIPFORMAT format, XIFHolder* holder, XProject** project,
                                            CSrvItemSpecInfo* info) {
  COleDataObject clipboard;
  clipboard.AttachClipboard();
  return ReadDataContents(clipboard, format, holder, project, info);
}

bool CZentaraDocBase::ReadDataContents(const COleDataObject& data, CLIPFORMAT format, XIFHolder* holder,
                                       XProject** project, CSrvItemSpecInfo* info) {
  if (project) *project = nullptr;
  std::vector<BYTE> bytes;
  XPtr<XProject> read;
  if (format && data.GetData(format, bytes, kMaxClipboardContents)) {
    // The description is read into a copy, so that a damaged one leaves the caller's as it was.
    CSrvItemSpecInfo described = info ? *info : CSrvItemSpecInfo();
    const bool ok = format == m_cfChart ? ChartPayload::Read(bytes, holder, described, &read)
                                        : ChartPayload::ReadProject(bytes.data(), bytes.size(), holder, &read);
    if (!ok) read = nullptr;
    else if (info) *info = described;
  }
  if (!read) {
    TellNoChartContents();
    return false;
  }
  if (project) *project = read.get(), read->AddRef();
  return true;
}

void CZentaraDocBase::TellNoChartContents() { AfxMessageBox(IDS_CLIPBOARD_NO_CHART, MB_ICONEXCLAMATION); }

bool CZentaraDocBase::GetClipboardChartDescription(CSrvItemSpecInfo& info) {
  // Decoded once for each state of the clipboard: the update of Paste asks on every idle turn.
  static DWORD decodedAt = 0;
  static bool present = false;
  static CSrvItemSpecInfo decoded;
  const DWORD now = GetClipboardSequenceNumber();
  if (!decodedAt || now != decodedAt) {
    COleDataObject clipboard;
    decoded = CSrvItemSpecInfo();
    present = clipboard.AttachClipboard() && decoded.ReadFromDataObject(clipboard);
    decodedAt = now;
  }
  if (present) info = decoded;
  return present;
}
