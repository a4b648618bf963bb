#include "dialogs/OpenPictureDialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QUrl>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_IMAGE_NOT_FOUND = 12227;

// The small window that says a picture is on its way, with its Cancel.
constexpr DLGITEMTEMPLATE kWaitItems[] = {
    {EDlgItemKind::Text, -1, u"Waiting for the picture...", 7, 7, 140, 8, 0},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 97, 22, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kWaitTemplate{0,   u"Zentara 7", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    154, 43,           u"MS Shell Dlg",
                                    8,   kWaitItems,   std::size(kWaitItems)};

class CWaitDialog : public CDialog {
public:
  CWaitDialog() : CDialog(kWaitTemplate) {}
  bool cancelled = false;

protected:
  void OnCancel() override { cancelled = true; }
};

// The image's state is published only when committed: the manager knows whether it still loads.
bool IsBusy(IZtImage* image) {
  IZtImgMgr* manager = image->getMgr();
  return manager && !manager->isDownloadIdle();
}

bool IsInternetAddress(const CString& text) {
  const QUrl url(QString::fromUtf16(text.GetString(), text.GetLength()), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https" || scheme == "ftp");
}

}  // namespace

EImgWait g_fnWaitForImgDownloading(IZtImage* image, int timeoutMs) {
  if (!image) return EImgWait::Finished;
  image->startDownload();
  CWaitDialog wait;
  QElapsedTimer clock;
  clock.start();
  bool shown = false;
  EImgWait result = EImgWait::Finished;
  while (IsBusy(image)) {
    // The window appears only when the picture takes a while.
    if (!shown && clock.elapsed() > 300) shown = wait.Create();
    if (wait.cancelled || clock.elapsed() > timeoutMs) {
      result = wait.cancelled ? EImgWait::Cancelled : EImgWait::TimedOut;
      image->cancelDownload();
      break;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  if (shown) wait.DestroyWindow();
  image->commitState();
  return result;
}

void g_fnWaitForAllImgDownloading(IZtImgMgr* manager, IZtImgAbort* abort) {
  if (manager) manager->waitForAllDownloads(abort);
}

COpenPictureDialog::COpenPictureDialog(const WCHAR* defExt, const WCHAR* fileName, DWORD flags, const WCHAR* filter,
                                       CWnd* parent, DWORD)
    : CZTFileDialog(TRUE, defExt, fileName, flags, filter, parent, ZTFD_PREVIEW | ZTFD_PICTURES) {
  CWinApp* app = AfxGetApp();
  m_previewVisible = !app || app->GetProfileInt(u"FileDialog", u"PicPreview", 1) != 0;
}

COpenPictureDialog::~COpenPictureDialog() {
  if (m_imageManager) m_imageManager->release();
}

BOOL COpenPictureDialog::GetUrl(CString& url) {
  if (!IsUrl() || m_link.IsEmpty()) return FALSE;
  url = m_link;
  return TRUE;
}

void COpenPictureDialog::OnInitDone() {
  CZTFileDialog::OnInitDone();
  m_submit.AddMenuItem(ID_OPEN_PICTURE, u"&Open");
  m_submit.AddMenuItem(ID_OPEN_PICTURE_LINK, u"Open as &Link");
}

BOOL COpenPictureDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_OPEN_PICTURE:
      OnOpenPicture();
      return TRUE;
    case ID_OPEN_PICTURE_LINK:
      OnOpenPictureLink();
      return TRUE;
    default:
      return CZTFileDialog::OnCommand(wParam, lParam);
  }
}

void COpenPictureDialog::OnOpenPicture() {
  m_saveType = 0;
  SendMessage(WM_COMMAND, IDOK, 0);
}

void COpenPictureDialog::OnOpenPictureLink() {
  m_saveType = 1;
  const CString typed = GetDlgItem(IDC_FD_NAME)->GetWindowText().Trim();
  m_linkIsUrl = IsInternetAddress(typed);
  m_link = m_linkIsUrl ? typed : GetPathName();
  m_fileType = m_linkIsUrl ? 1 : 0;
  if (!m_imageManager) m_imageManager = g_fnCreateImgMgr(nullptr, 5, true);
  if (!m_imageManager) {
    EndDialog(IDOK);
    return;
  }
  IZtImage* image = m_link.IsEmpty() ? nullptr
                    : m_linkIsUrl    ? m_imageManager->getURLImage(m_link.GetString(), true)
                                     : m_imageManager->getLocalImage(m_link.GetString(), true);
  if (image) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    g_fnWaitForImgDownloading(image);
    QGuiApplication::restoreOverrideCursor();
    const int state = image->getState();
    // A file that is no picture is ready too; only a picture can be measured.
    int bits = 0, width = 0, height = 0;
    if ((state == IMG_STATE_READY || state == IMG_STATE_DOWNLOADED) && image->getPixelInfo(bits, width, height)) {
      EndDialog(IDOK);
      return;
    }
  }
  m_saveType = 0;
  m_linkIsUrl = false;
  CString text;
  AfxLoadString(IDS_IMAGE_NOT_FOUND, text);
  AfxShowMessageBox(this, text.GetString(), nullptr, MB_OK);
}

void COpenPictureDialog::SaveState() {
  if (m_imageManager) {
    m_imageManager->release();
    m_imageManager = nullptr;
  }
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(u"FileDialog", u"PicPreview", m_previewVisible ? 1 : 0);
    app->WriteProfileInt(u"FileDialog", u"ViewMode", m_viewMode);
  }
}
