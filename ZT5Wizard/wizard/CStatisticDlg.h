#pragma once
// The messages a wizard run collected, one line each with the picture of its kind.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/SizeDialog.h"
#include "platform/ui/ImageList.h"

class CWizardManager;

class ZT5WIZARD_API CStatisticDlg : public CSizeDialog {
public:
  enum { IDD = 4101, IDC_MESSAGES = 4141 };

  CStatisticDlg(CWizardManager* manager, CWnd* parent);

protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  void FillMessages();
  void Arrange();

  CWizardManager* m_pManager;
  CImageList m_images;
  CRect m_margins;
  CSize m_okOffset;
};
