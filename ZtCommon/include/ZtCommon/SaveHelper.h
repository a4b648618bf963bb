#pragma once
// What one save of a document tells the engine: the top object by the document's save type
// (project, chart, sub-chart or the selection of the current view), the save-choice flags, and
// how the problems of an older format are settled. Lives for one call of the engine's file save.
#include "vlx/XProject.h"
#include "vlx/XSelection.h"

class CZentaraDocBase;
class CZTSelection;
class CZTView;

class XSaveHelper : public XSaveChoice, public vlx::CAutoObj {
public:
  // The current view's selection, for a save of the selection alone.
  class CSelection : public XSelection, public vlx::CAutoObj {
  public:
    explicit CSelection(CZTView* view);
    XChSubChart* getSubChart() override;
    XPtr<XIterator> getIterator() override;
    // The drawing's horizontal and vertical binding; 0 without a drawing or without its box.
    LONG recalcBind(XChDrawing* drawing, bool withoutBox) override;
    // The drawing's rectangle; without its box, a free object of the view's chart is moved from
    // its binding's place to the chart's.
    CDRect recalcRect(XChDrawing* drawing, bool withoutBox) override;
    bool notifyIgnore(vlx::XObj*) override { return true; }

  private:
    CZTView* m_pView;
    CZTSelection* m_pSelection;
  };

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
