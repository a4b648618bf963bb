#pragma once
// A toolbar button that draws nothing, for tests of the kit's layout and command states.
#include "platform/ui/ToolBarKit.h"

class CPlainButton : public SECStdBtn {
public:
  void Draw(SECBtnDrawData&) override {}
  void DrawDisabled(SECBtnDrawData&, int, int, int, int) override {}
  void OnDrawFaceBlt(int, int, int, int, SECBtnDrawData&, int, int) override {}
  BOOL OnDrawButtonAsSeparator(CDC&) override { return TRUE; }
};
