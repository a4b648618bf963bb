#pragma once
// How the property sheets and the fields and duplicates dialogs reach back into the program that
// opened them. The application and the chart document implement the first two interfaces; the
// property panel's model keeps the application's call-back for the sheets it opens. The chart
// document alone applies dotted-line settings.
#include "platform/Types.h"
#include "vlx/XProperty.h"

class CStdPropList;
class CWnd;
class CXPropInfo;
class IApplyDottedLine;

class IXPropSheetCallBack {
public:
  // Each answers the sheet's result; 2 (cancel) when nothing was shown.
  // The format sheet over a property list, opened on the page.
  virtual int runPropSheet(CStdPropList* list, CWnd* parent, UINT page) = 0;
  // The format sheet over the property panel's model, its list built over the one given.
  virtual int runFullPropSheet(CXPropInfo* info, CWnd* parent, UINT page, CStdPropList* list) = 0;
  // The dialog that edits the list's property of one kind.
  virtual int runDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT page) = 0;
  // The formula sheet of a formula property.
  virtual int runFormulasSheet(XProperty* property, CWnd* parent) = 0;

protected:
  ~IXPropSheetCallBack() = default;
};

class ICallDottedLineDialog {
public:
  // The duplicates dialog, modal, reading and writing its settings through the applier.
  virtual void ShowDottedLineDialog(IApplyDottedLine* applier) = 0;

protected:
  ~ICallDottedLineDialog() = default;
};

class IApplyDotLine {
public:
  // The dotted-line settings just made take effect: every chart of the project links its boxes
  // into dotted-line rings again by the project's dotted-line field, in one undo step.
  virtual void ApplyDotLine() = 0;

protected:
  ~IApplyDotLine() = default;
};
