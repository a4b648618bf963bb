#pragma once
// The views a printed publish is drawn in: extended chart views, which can print their pages.
#include "PubKit/CPubKit.h"

class CExViewFactory : public IZTViewFactory {
public:
  CZTView* CreateView() override;
};
