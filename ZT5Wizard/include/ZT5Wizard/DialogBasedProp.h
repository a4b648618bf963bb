#pragma once
// One property of a property list edited in a single dialog instead of a property sheet (a date,
// number, money, name or spacing format). The editors derive from CDialogBasedProp, which hands
// the edited property back through the list's event on OK.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "vlx/XPropAgent.h"
#include "vlx/XProperty.h"

class XProject;

class ZT5WIZARD_API CDialogBasedProp : public CHelpDlg {
public:
  CDialogBasedProp(UINT templateId, CWnd* parent);
  CDialogBasedProp(const DLGTEMPLATE& dialogTemplate, CWnd* parent);

  // Help of a list cell's editor, else of the format editors.
  int GetHelpID() override { return isSpacingEditor() ? 199 : 5; }

  // Writes the controls into the property; false when nothing was taken.
  virtual bool doApply() = 0;
  virtual XProperty* getXProperty() = 0;
  virtual bool isSpacingEditor() { return false; }
  virtual bool IsModified() { return m_bModified; }
  virtual void SetModified(bool modified) { m_bModified = modified; }
  // Hands the list, with the edited property, to the list's event in the dialog's scope.
  virtual void applyToList();

  void SetPropList(CStdPropList* list) { m_pList = list; }
  CStdPropList* GetPropList() const { return m_pList; }
  EApplyMode GetScope() const { return m_scope; }

protected:
  void OnOK() override;

  EApplyMode m_scope = eamSelection;
  CWnd* m_pParentWnd;
  CStdPropList* m_pList = nullptr;
  bool m_bModified = false;
};

// The editor of the kind over the list's property, run modally: its result, or IDCANCEL when the
// list has no property of the kind or the kind has no editor.
ZT5WIZARD_API int DoXDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT, XProject* project);
