#include "publish/output/CExViewFactory.h"

#include "ZTViewCtrl/ZTExtView.h"

CZTView* CExViewFactory::CreateView() { return new CZTExtView(); }
