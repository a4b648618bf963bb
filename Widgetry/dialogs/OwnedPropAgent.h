#pragma once
// A format agent that a dialog or page is itself: it lives with its window, so it is not counted,
// and it formats only what it shows, never the project or a field's list.
#include "vlx/XPropAgent.h"

class COwnedPropAgent : public IXPropAgent {
public:
  LONG AddRef() override { return 2; }
  LONG Release() override { return 1; }
  bool GetProp(LONG, XProperty*) override { return false; }
  bool changeProjectProp(XProperty*) override { return false; }
  bool applyProjectProp(CXPropList*) override { return false; }
  void getPropsDescription(CString& title) override { title.Empty(); }
  bool isBusy() override { return false; }
  bool onItemsChanged(IXPropAnalyzer*, XUpdator*) override { return false; }
  bool getFieldPropList(XChFieldDef*, CStdPropList*, const EXProperty*) override { return false; }
  void setFieldPropList(XChFieldDef*, CStdPropList*) override {}
};
