#pragma once
// The open dialog for pictures: a preview shown by default, and a submit button whose drop-down
// offers "Open" and "Open as Link"; a link may be a file or an Internet address, and the picture
// must load before the dialog closes. The waits for downloads keep the event loop running and end
// at a time-out or on Cancel.
#include "ZTViewCtrl/ZTFileDialog.h"

class IZtImage;
class IZtImgMgr;
class IZtImgAbort;

class COpenPictureDialog : public CZTFileDialog {
public:
  static constexpr UINT ID_OPEN_PICTURE = 12228, ID_OPEN_PICTURE_LINK = 12229;

  COpenPictureDialog(const WCHAR* defExt = nullptr, const WCHAR* fileName = nullptr,
                     DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const WCHAR* filter = nullptr,
                     CWnd* parent = nullptr, DWORD kindFlags = 2);
  ~COpenPictureDialog() override;

  BOOL IsUrl() override { return GetSaveType() == 1; }
  BOOL GetUrl(CString& url) override;
  BOOL IsSaveRecentPathEnabled() override { return !m_linkIsUrl; }

protected:
  void OnInitDone() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void SaveState() override;
  void OnOpenPicture();
  void OnOpenPictureLink();

private:
  IZtImgMgr* m_imageManager = nullptr;
  bool m_linkIsUrl = false;
  CString m_link;
};

// Starts the picture's download and waits for it, the event loop running; a window with Cancel
// shows when it takes a while. At the time-out or on Cancel the download is cancelled.
enum class EImgWait { Finished, TimedOut, Cancelled };
EImgWait g_fnWaitForImgDownloading(IZtImage* image, int timeoutMs = 30000);
// Waits for every download of the manager, until the abort object says stop.
void g_fnWaitForAllImgDownloading(IZtImgMgr* manager, IZtImgAbort* abort);
