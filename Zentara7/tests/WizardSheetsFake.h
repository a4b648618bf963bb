#pragma once
// The wizard library's sheets as the program's tests see them, registered while the fake lives:
// the property-list sheet records what it was opened with and lets the test act as the sheet
// would; every sheet answers cancel.
#include <functional>
#include <vector>

#include "sheets/WizardSheets.h"
#include "vlx/XPropAgent.h"

class CWizardSheetsFake : public IWizardSheets {
public:
  CWizardSheetsFake() { IWizardSheets::Set(this); }
  ~CWizardSheetsFake() { IWizardSheets::Set(nullptr); }
  CWizardSheetsFake(const CWizardSheetsFake&) = delete;
  CWizardSheetsFake& operator=(const CWizardSheetsFake&) = delete;

  int DoXPropSheetModal(CStdPropList* list, CWnd*, UINT, UINT shownCaption, IPropPreview*, ControllerType, bool,
                        bool whole) override {
    kinds.clear();
    list->ForEach([this](XProperty* property) { kinds.push_back(property->GetPropId()); });
    caption = shownCaption;
    wholeText = whole;
    ++opened;
    if (onSheet) onSheet(*list);
    return 2;
  }
  int DoXPropSheetModal(CXPropInfo*, IXPropSelector*, CWnd*, UINT, UINT, IPropPreview*, ControllerType, bool, bool,
                        CStdPropList*, XProject*) override {
    return 2;
  }
  int DoXDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT, XProject*) override { return 2; }
  int DoXFormulasPropSheet(XProperty*, CWnd*, XProject*, IConstantEdit*) override { return 2; }
  int DoDottedLineSetup(IApplyDottedLine*) override { return 2; }

  // What the last property-list sheet was opened over and with.
  std::vector<EXProperty> kinds;
  UINT caption = 0;
  bool wholeText = false;
  int opened = 0;
  // Acts on the list while the sheet is up, as the sheet's pages would.
  std::function<void(CStdPropList&)> onSheet;
};
