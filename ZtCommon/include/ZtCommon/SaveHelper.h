#pragma once
// What one save of a document tells the engine: the top object by the document's save type
// (project, chart, sub-chart or the selection of the current view), the save-choice flags, and
// how the problems of an older format are settled. Lives for one call of the engine's file save.
#include "ZTViewCtrl/Selection.h"
#include "vlx/XProject.h"

class CZentaraDocBase;

class XSaveHelper : public XSaveChoice, public vlx::CAutoObj {
public:
  // The current view's selection, for a save of the selection alone: the view library's.
  using CSelection = ::CSelection;

  explicit XSaveHelper(CZentaraDocBase* document);

  // Warns once per call that an older format loses features, then repairs each problem.
  bool solveErrors(XIterator* errors) override;
  vlx::XObj* getTopChoice() override;
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int classId, XIterator** choices) override;
  bool getObjectChoice(vlx::XObj** object) override { return XNoInterface(object); }
  bool enumFlags(int* flags) override;
  bool testChoice(XProject*) override { return true; }

private:
  CZentaraDocBase* m_pDocument;
  CSelection m_selection;
  bool m_bWarnOnLoss = true;
};
