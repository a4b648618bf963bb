#pragma once
// "Downloading...": shown while the pictures of the photo manager are fetched; Cancel (also
// Escape on it) stops the wait.
#include <memory>

#include "ImgKit/IZtImgAbort.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class IZtImgMgr;
class QObject;

namespace PhotoManager {

// Tells the wait to stop once the user cancelled.
class CZtImgAbortImpl : public IZtImgAbort {
public:
  bool shouldAbort() override { return aborted; }
  bool aborted = false;
};

// The dialog's Cancel button: Escape pressed on it cancels the dialog.
class CIDCancelBtn : public CButton {
public:
  ~CIDCancelBtn();
  void Take(CWnd* button, CDialog* dialog);

private:
  std::unique_ptr<QObject> m_keys;
};

class ZT5WIZARD_API CZTImageDnldProgressDlg : public CDialog {
public:
  enum { IDD = 4561, IDC_ANIMATION = 4562, IDC_TEXT = 4564 };
  CZTImageDnldProgressDlg(CZtImgAbortImpl& abort, CWnd* parent);

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;

private:
  CZtImgAbortImpl& m_abort;
  CIDCancelBtn m_cancel;
};

// Waits, with the dialog shown over the disabled parent, until the manager has no download left;
// false when the user cancelled.
ZT5WIZARD_API bool WaitForImageDownloads(IZtImgMgr* manager, CWnd* parent, const WCHAR* caption);

}  // namespace PhotoManager
