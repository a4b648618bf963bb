#pragma once
// The property sheets and dialogs of the wizard library that the main program opens. The library
// registers its entries when it loads; until then (and in tests, which register fakes) nothing
// is shown. Each entry answers the dialog's result, 2 (cancel) when it showed nothing.
#include "platform/Types.h"
#include "vlx/XProperty.h"

class CStdPropList;
class CWnd;
class CXPropInfo;
class IApplyDottedLine;
class IConstantEdit;
class IPropPreview;
class IXPropSelector;
class XProject;

class IWizardSheets {
public:
  // The controller kinds a sheet is opened for (CONTROLLER_TYPE_ENUM); 0 the general one.
  using ControllerType = int;

  // The general format sheet over a property list; caption 0 is "Properties". Without fullBox
  // the sheet has no scope group and no sizing or advanced pages.
  virtual int DoXPropSheetModal(CStdPropList* list, CWnd* parent, UINT start, UINT caption, IPropPreview* preview,
                                ControllerType controller, bool unused, bool fullBox) = 0;
  // The general format sheet over the list that the property panel's model builds from the
  // selector's categories and the base list.
  virtual int DoXPropSheetModal(CXPropInfo* info, IXPropSelector* selector, CWnd* parent, UINT start, UINT caption,
                                IPropPreview* preview, ControllerType controller, bool textOnly, bool unused,
                                CStdPropList* baseList, XProject* project) = 0;
  // The dialog that edits the list's property of the kind; 2 when the list has none.
  virtual int DoXDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT start,
                                     XProject* project) = 0;
  virtual int DoXFormulasPropSheet(XProperty* property, CWnd* parent, XProject* project, IConstantEdit* constants) = 0;
  // The duplicates dialog (CDottedLineSetup) over the applier, modal.
  virtual int DoDottedLineSetup(IApplyDottedLine* applier) = 0;

  // Null until the library registered its entries.
  static IWizardSheets* Get() { return Slot(); }
  static void Set(IWizardSheets* sheets) { Slot() = sheets; }

protected:
  ~IWizardSheets() = default;

private:
  static IWizardSheets*& Slot() {
    static IWizardSheets* sheets = nullptr;
    return sheets;
  }
};
