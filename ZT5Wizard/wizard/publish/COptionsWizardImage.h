#pragma once
// The picture at the left of the options page: a rounded, framed panel over the page's edge.
#include "platform/ui/Wnd.h"

class COptionsWizardImage : public CWnd {
public:
  static constexpr int kWidth = 154, kHeight = 380;

  BOOL SubclassDlgItem(int id, CWnd* dialog);
};
