#pragma once
// The insert tools' common base. A tool keeps a property list of what its next object gets: the
// chart's defaults for new objects of its kind when it becomes current, then whatever the
// property panel sets through the tool as its agent. The list lives as long as the tool, so every
// object made while the tool stays current gets the same values.
#include "controllers/ZTController.h"
#include "vlx/XData.h"

class CXPropList;
class XChSubChart;

// A receiver that takes nothing: the tools fill their own list in preAnalyze.
class CEmptyPropAnalyzer : public IXPropAnalyzer {
public:
  void prepareAnalyzer() override {}
  bool analyze(XProperty*) override { return false; }
};

class CNewController : public CZTController, public CStdPropList {
public:
  // "New Controller Context": Undo and Redo.
  static constexpr UINT kContextMenu = 241;

  bool CanShowProperties() const override { return true; }
  UINT GetContextMenuId() const override { return kContextMenu; }
  // The chart's defaults go into the list before the first object is made, and an empty
  // property of each kind the chart gave none of.
  void OnActivate() override;

  // The list's property of the argument's kind copied into it; else its set fields are cleared.
  bool GetDefaultProp(LONG mode, XProperty* property) const;
  virtual void LoadChartDefaults(IXPropAnalyzer*) {}
  // From a rectangle in client pixels, not necessarily normalized.
  virtual bool CreateObject(const CRect& rect) = 0;

  // The agent's side: every property seen joins the list (the first of a kind), and the class's
  // rule makes it fit the object to be created.
  bool preAnalyze(XProperty* property) override;
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;
  bool setXProp(XProperty* property, LONG members) override;
  void getPropsDescription(CString& title) override;
  void GetProps(LONG mode, IXPropAnalyzer* receiver, IXPropSelector* filter) override;
  LONG GetPropIds(const EXProperty** ids) override;

protected:
  // The class's rule on a property; true when it changed the property.
  virtual bool FitProperty(XProperty*) { return false; }
  // The property sheet's title; 0 for none.
  virtual UINT GetTitleId() const = 0;
  // The list as the model takes it.
  void FillPropList(CXPropList& list) const;
  // A press this tool acts on: inside the chart, and not taken by a box's sub-chart symbol.
  bool TakesPress(CPoint point);
  // The shown sub-chart, when the model, view, chart and engine chart are all there.
  XChSubChart* GetCreationSubChart() const;
  // The system cursor over the chart, unless a box symbol shows its own there; false outside.
  bool SetChartCursor(LPCWSTR cursor) const;

private:
  void LoadDefaultsOnce(IXPropAnalyzer* receiver);

  bool m_loadDefaults = true;
};

// The tools that make free objects of the chart.
class CNewDrawingController : public CNewController {
public:
  bool SupportsGrid() const override { return true; }
  bool ShowsTrackerInfo() const override { return true; }
  LONG getPropIds(const EXProperty*& ids) override;
  void LoadChartDefaults(IXPropAnalyzer* receiver) override;
  // 0 a plain drawing, 1 a legend, 2 a table.
  virtual int GetFreeObjectKind() const { return 0; }
  // The kind the drawing style stores: 1 lines, 2 shapes, 4 text, 6 pictures.
  virtual int GetDrawingKind() const { return 2; }

protected:
  // The drawing style takes the kind: set, and never the binding.
  bool FitProperty(XProperty* property) override;
  // The list's drawing style takes the rectangle (inches) and the kind; false without one.
  bool PlaceDrawing(const CDRect& rect);
};
