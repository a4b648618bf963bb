#pragma once
// Copies a selection of boxes of one sub-chart into a new project whose chart receives them:
// the boxes, the drawings and auxiliary lines that belong to them, the sub-chart's titles, the
// chart, hierarchy and scenario around them, the project-wide lists and, on request, whole
// sub-charts. The selection is told of every object the copy cannot take.
#include <map>
#include <set>
#include <vector>

#include "copy/CCopyStorage.h"
#include "vlx/XSelection.h"

class XChSubChart;

namespace vlx {

class CPosition;

class CCopySelection : public CCopyStorage {
public:
  // The extra object's iterator names sub-charts copied whole, with the sub-charts below them.
  CCopySelection(XProject* source, XSelection* selection, XObj* extra);
  ~CCopySelection() override;

  void AddObject(XObj* object) override;
  LONG CopyTo(XProject** out) override;
  bool BeginObject(LONG classId, LONG id, bool write) override;
  void PutValue(LONG id, const void* data, LONG extra) override;
  void EndObject(LONG classId, LONG id, bool write) override;

protected:
  // The sub-chart the copy made in the target, once the copy ran.
  XChSubChart* Receiving() const { return m_receiving.get(); }

private:
  void addBox(CDataUnknown* box);
  void addDrawing(CDataUnknown* drawing);
  // Tells the selection; false from it fails the copy.
  bool ignore(XObj* object);
  void enterSubChart(XChSubChart* subChart);
  void markAuxLines();
  void markBoundDrawings();
  void markContext();
  void markWholeSubCharts();
  bool openSubChart(LONG id);
  bool openBox(LONG classId, LONG id);
  // Boxes of kind 1 and containers arrive in containers of the target, which closing tidies.
  CPosition* handOver(CPosition* box, bool& marked);
  bool openInNewContainer(CPosition* into, CPosition* source, bool marked, LONG id);
  bool openHead(CPosition* into, CPosition* source, LONG id);
  bool openOther(CPosition* into, CPosition* source, LONG id);
  bool openContainer(CPosition* into, CPosition* source, LONG id);
  void regroup(CPosition* box, bool gather, LONG style);
  void closeBox(LONG classId, LONG id);
  void tidyContainers(CPosition* box);
  void fillEmptyChart();
  void putDrawingValue(LONG id, const void* data, LONG extra);
  // Counts the objects open in the marking pass: -1 for none of the counted classes.
  void count(LONG classId, int step);

  XSelection* const m_selection;
  LONG m_openContainers = 0;  // scenarios, hierarchies and charts
  LONG m_openSubCharts = 0;
  LONG m_openBoxes = 0;
  bool m_noBoxes = true;
  XPtr<XChSubChart> m_subChart;
  XPtr<XChSubChart> m_receiving;
  bool m_skipValues = false;
  std::vector<XPtr<CDataUnknown>> m_auxLines;
  std::map<CDataUnknown*, XPtr<CDataUnknown>> m_boundDrawings;  // drawing -> its box
  std::set<CDataUnknown*> m_wholeSubCharts;
  std::vector<XPtr<CDataUnknown>> m_held;  // keeps the keys of the maps alive
  // A box that stands in for another -> the counterpart of that box, once made.
  std::map<CDataUnknown*, XPtr<CDataUnknown>> m_substitutes;
  // Containers the copy made in the target: closing one goes on in its owner.
  std::map<CDataUnknown*, XPtr<CDataUnknown>> m_madeContainers;
  // A target box -> the container to go on in when the box is closed.
  std::map<CDataUnknown*, XPtr<CDataUnknown>> m_returns;
};

}  // namespace vlx
