#pragma once
// The PDF book's paper and page margins, on a drawn page whose margin lines can be dragged. The
// margins show in the user's measuring system, inches or centimetres; the paper size in inches.
#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "ZTViewCtrl/PgMarginsCtl.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/Controls.h"
#include "platform/ui/RichEditCtrl.h"
#include "wizard/publish/CDefaultMargins.h"

class CPublishManager;
class CPublishMarginsWA;

class ZT5WIZARD_API CPbMarginsPg : public CXWizardPage, public IPgMarginsEvents {
public:
  static constexpr UINT IDD = 4363;
  enum : int {
    IDC_PAGE = 4012,
    IDC_TOP = 4013,
    IDC_TOP_SPIN = 4014,
    IDC_LEFT = 4015,
    IDC_LEFT_SPIN = 4016,
    IDC_RIGHT = 4017,
    IDC_RIGHT_SPIN = 4018,
    IDC_BOTTOM = 4019,
    IDC_BOTTOM_SPIN = 4020,
    IDC_PAPER = 4102,
    IDC_WIDTH = 4283,
    IDC_DESCRIPTION = 4342,
    IDC_SET_DEFAULT = 4354,
    IDC_HEIGHT = 4362,
  };
  CPbMarginsPg(CPublishManager* manager, CPublishMarginsWA* action);

  BOOL OnSetActive() override;
  bool SaveData(bool forward) override;
  BOOL PreTranslateMessage(MSG* message) override;
  CPgMarginsCtl& GetMarginsControl() { return m_control; }

  // A dragged line's margin is taken as it moves.
  void OnLeftMarginMoved() override { OnDragged(0); }
  void OnTopMarginMoved() override { OnDragged(1); }
  void OnRightMarginMoved() override { OnDragged(2); }
  void OnBottomMarginMoved() override { OnDragged(3); }

protected:
  BOOL OnInitDialog() override;
  void OnPaperChange();
  void OnSizeTyped();
  void OnMarginTyped(UINT id);
  void OnMarginLeft(UINT id);
  void OnMarginSpin(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void FillPapers();
  // The chosen paper's code and size into the job, its size into the edits.
  void ApplyPaper();
  void ShowMargins();
  // Takes the side's edit into the job; with `report` a value outside the side's range is set
  // back into it and the user told, without it such a value waits.
  void TakeMargin(int side, bool report);
  void StoreMargin(int side, double inches);
  void Redraw();
  void OnDragged(int side);
  double UnitFactor() const { return m_inches ? 1.0 : 2.54; }
  CComboBox Papers() const { return CComboBox(GetDlgItem(IDC_PAPER)->GetSafeHwnd()); }
  int SelectedPaper() const;

  CPublishManager* m_publish;
  CPublishMarginsWA* m_margins;
  CPidManager m_pids;
  CDefaultMargins m_values;
  CRichEditCtrl m_description;
  CPgMarginsCtl m_control;
  CDblEd m_edits[4];  // left, top, right, bottom
  CDblEd m_width, m_height;
  bool m_inches = true;
  bool m_filling = false;  // the page sets its edits' texts itself
  bool m_escape = false;   // Escape was just pressed
};
