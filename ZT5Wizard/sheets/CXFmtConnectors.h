#pragma once
// The dialog in which conditional formatting sets how its connector lines look: the dashing and
// the arrow at the end. While it is open the arrow choosers offer end arrows only. OK writes the
// working copy into the property; Cancel leaves it alone.
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"

class CXLineArrowPicker;
class CXLineStylePicker;

class ZT5WIZARD_API CXFmtConnectors : public CHelpDlg {
public:
  static constexpr UINT IDD = 4604;
  enum : int { IDC_DASHED_LABEL = 4609, IDC_DASHED = 4610, IDC_ARROWS_LABEL = 4612, IDC_ARROWS = 4611 };
  // Posted to itself: both pickers and the dialog are redrawn.
  static constexpr UINT UM_REDRAW_PICKERS = 0x906;

  CXFmtConnectors(XProperty* property, CWnd* parent);
  ~CXFmtConnectors() override;

  int GetHelpID() override { return 35; }
  const CLineStyle& getWorking() const { return m_work; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  LRESULT OnPickerChanged(WPARAM, LPARAM id);
  LRESULT OnPickerCancelled(WPARAM, LPARAM);
  LRESULT OnRedrawPickers(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  using LineProp = CPropT<CLineStyle, XP_LINE>;

  XPtr<LineProp> m_line;
  CLineStyle m_work;
  std::unique_ptr<CXLineStylePicker> m_pattern;
  std::unique_ptr<CXLineArrowPicker> m_arrows;
};
