#pragma once
// The property panel's protocol: the agent through which the panel model reads the properties of
// a selection and writes changes back (the current tool of a chart view, or a dialog with a panel
// of its own), and the standard property list in which properties travel to and from the sheets.
#include <map>

#include "platform/CString.h"
#include "vlx/XAction.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CXPropList;
class IXPropEvent;
class XChFieldDef;
class XUpdator;

// Which objects a property list applies to: the low four bits choose them (0 the selection, 1 the
// current sub-chart, 3 the whole chart, 4 the selection with the boxes of multi-record boxes, 6 the
// sub-chart's own properties, 8 every sub-chart); 0x80 writes the chart's defaults, with 0x10
// lines, 0x20 boxes and 0x40 text.
enum EApplyMode : int {
  eamSelection = 0,
  eamSubChart = 1,
  eamChart = 3,
  eamSelectionWithInner = 4,
  eamSubChartOwn = 6,
  eamAllSubCharts = 8,
  eamScopeMask = 0xF,
  eamLineDefaults = 0x10,
  eamBoxDefaults = 0x20,
  eamTextDefaults = 0x40,
  eamDefaults = 0x80,
};

// Properties by kind, one reference each; a later property of a kind already held is intersected
// into the held one, so that what differs between the objects it came from is left not set.
class CStdPropList {
public:
  CStdPropList() = default;
  CStdPropList(const CStdPropList&) = delete;
  CStdPropList& operator=(const CStdPropList&) = delete;
  virtual ~CStdPropList() = default;

  void Add(XProperty* property) {
    if (!property) return;
    XPtr<XProperty>& held = m_props[property->GetPropId()];
    if (held) held->Intersect(*property);
    else held = XPtr<XProperty>(property);
  }
  void AddCopy(const XProperty* property) {
    XPtr<XProperty> copy;
    if (property && property->Duplicate(&copy) && copy) Add(copy.get());
  }
  bool Remove(EXProperty kind) { return m_props.erase(kind) != 0; }
  XProperty* Find(EXProperty kind) const {
    const auto found = m_props.find(kind);
    return found == m_props.end() ? nullptr : found->second.get();
  }
  void RemoveAll() { m_props.clear(); }
  // In ascending kind.
  template <class Fn>
  void ForEach(Fn fn) const {
    for (const auto& entry : m_props) fn(entry.second.get());
  }
  bool IsEmpty() const { return m_props.empty(); }
  void SetEvent(IXPropEvent* event) { m_event = event; }
  void ClearEvent() { m_event = nullptr; }
  IXPropEvent* GetEvent() const { return m_event; }

private:
  std::map<EXProperty, XPtr<XProperty>> m_props;
  IXPropEvent* m_event = nullptr;
};

// What the panel analyses: which kinds take part, and the properties themselves.
class IXPropAnalyzable : public IXPropSelector, public XProped {};

class IXPropAgent : public IXPropAnalyzable {
public:
  // Applies every property of the list to what the agent stands for.
  virtual bool setStdPropList(CStdPropList* list, EApplyMode mode) = 0;
  // Applies the members of the mask of one property.
  virtual bool setXProp(XProperty* property, LONG mask) = 0;
  // The property on the project as one step; false without a project.
  virtual bool changeProjectProp(XProperty* property) = 0;
  // The properties on the project inside whatever step is open.
  virtual bool applyProjectProp(CXPropList* properties) = 0;
  // The title the property sheet shows.
  virtual void getPropsDescription(CString& title) = 0;
  // While the agent answers true, the panel keeps it as its agent.
  virtual bool isBusy() = 0;
  // The project's items changed: the agent hands itself to the analyzer again.
  virtual bool onItemsChanged(IXPropAnalyzer* analyzer, XUpdator* updator) = 0;
  // The selection's properties of one field definition.
  virtual bool getFieldPropList(XChFieldDef* field, CStdPropList* list, const EXProperty* kinds) = 0;
  virtual void setFieldPropList(XChFieldDef* field, CStdPropList* list) = 0;
};
