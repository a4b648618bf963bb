#pragma once
// A page of the Profile Settings dialog: a child dialog that the dialog's place-holder sizes, whose
// controls follow that size by the layout kit's fractions.
#include <initializer_list>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/LayoutKit.h"
#include "wizard/profiles/ProfileDlg.h"

class ZT5WIZARD_API CProfilePage : public CHelpDlg, public IProfileMethodHelper {
public:
  // The fractions of the page's growth by which the control's edges move.
  struct Growth {
    int id;
    double left, top, right, bottom;
  };
  CProfilePage(const DLGTEMPLATE& dialog, CWnd* parent, SIZE smallest);
  int GetHelpID() override { return 115; }

  // Made shown: its place-holder shows and hides it with the kind of profile.
  bool Create(CWnd* parent) override;
  void Move(const RECT* rect) override;
  bool GetMinSize(SIZE* out) override;

protected:
  BOOL OnInitDialog() override;
  // The controls' rules, given once the page's own controls are made.
  void Grow(std::initializer_list<Growth> rules);
  CLayoutKit& Layout() { return m_layout; }
  // Places the controls for the page's present size.
  virtual void Arrange();
  void OnSize(UINT kind, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  CLayoutKit m_layout;
  SIZE m_smallest;
};
