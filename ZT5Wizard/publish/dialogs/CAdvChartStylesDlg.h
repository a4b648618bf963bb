#pragma once
// The multi-column layouts of a branch: several boxes to a row, as a line or a tree, aligned and
// banded as chosen. The dialog reads and builds the branch's layout style code.
#include <array>
#include <memory>

#include "ZT5Wizard/ChartStyleChooser.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/DrawStatusString.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/Types.h"

class QObject;

// A picture radio button that tells the caller's status bar what it chooses while the mouse is
// over it.
class COwnBtn {
public:
  COwnBtn(CWnd* button, IDrawStatusString* status);
  ~COwnBtn();
  COwnBtn(const COwnBtn&) = delete;
  COwnBtn& operator=(const COwnBtn&) = delete;

private:
  std::unique_ptr<QObject> m_watch;
};

class ZT5WIZARD_API CAdvChartStylesDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 4603;
  static constexpr int IDC_ROW_COUNT = 4600, IDC_BANDING = 4601, IDC_RIGHT = 4602, IDC_CENTER = 4603, IDC_LEFT = 4604,
                       IDC_TREE = 4605, IDC_LINE = 4606;
  enum EAlign : int { kLeft = 0, kCenter = 1, kRight = 2 };

  CAdvChartStylesDlg(LONG code, IDrawStatusString* status, CWnd* parent = nullptr);
  ~CAdvChartStylesDlg() override;

  LONG GetStyleCode() const;
  int GetHelpID() override { return 286; }

  int m_boxesPerRow = 6;
  int m_tree = 0;
  int m_align = kLeft;
  int m_banding = 0;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void Decode(LONG code);

  IDrawStatusString* m_status;
  std::array<std::unique_ptr<COwnBtn>, 5> m_pictures;
};
