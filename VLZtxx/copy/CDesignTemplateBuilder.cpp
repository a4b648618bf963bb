#include "copy/CDesignTemplateBuilder.h"

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "charts/designs/CSetDesignSelector.h"
#include "project/TemplateBuilding.h"
#include "orgdata/boxes/BoxWalk.h"
#include "project/CProject.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace vlx {

using namespace templates;

namespace {

constexpr LONG kDesignTemplate = 0;

// The selection the copy asks: the box's sub-chart, and every drawing where it stands.
class CTemplateSelection : public XSelection, public CObj {
public:
  explicit CTemplateSelection(XChSubChart* subChart) : m_subChart(subChart) {}
  XChSubChart* getSubChart() override { return m_subChart.get(); }
  XPtr<XIterator> getIterator() override { return XPtr<XIterator>(); }
  LONG recalcBind(XChDrawing* drawing, bool) override {
    CDrawingStyle style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING);
    if (!drawing || !drawing->GetDrawingStyle(style)) return 0;
    return static_cast<LONG>(style.horBinding) | static_cast<LONG>(style.vertBinding);
  }
  CDRect recalcRect(XChDrawing* drawing, bool) override {
    CDrawingStyle style(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    if (!drawing || !drawing->GetDrawingStyle(style)) return CDRect();
    return CDRect{style.rect.left, style.rect.top, style.rect.right, style.rect.bottom};
  }
  bool notifyIgnore(XObj*) override { return true; }

private:
  XPtr<XChSubChart> m_subChart;
};

}  // namespace

CDesignTemplateBuilder::CDesignTemplateBuilder(XChPosition* box)
    : CDesignTemplateBuilder(box, XPtr<XSelection>(new CTemplateSelection(SubChartOf(box).get()))) {}

CDesignTemplateBuilder::CDesignTemplateBuilder(XChPosition* box, XPtr<XSelection> selection)
    : CCopySelection(box ? XGetProject(box) : nullptr, selection.get(), nullptr), m_selection(selection) {
  XProject* const project = box ? XGetProject(box) : nullptr;
  if (!project) return;
  addBranch(box);
  addAll(&XProject::EnumConstants);
  addAll(&XProject::EnumCriteria);
  addAll(&XProject::EnumRefGroups);
  addAll(&XProject::EnumProfiles);
  addAll(&XProject::EnumReports);
  XPtr<XChIndex> builtIn;
  if (project->GetSecondBuiltInIndex(&builtIn, false) && builtIn) AddObject(builtIn.get());
  builtIn = XPtr<XChIndex>();
  if (project->GetFirstBuiltInIndex(&builtIn, false) && builtIn) AddObject(builtIn.get());
  addAll(&XProject::EnumIndexes);
  XPtr<XIterator> drawings;
  if (XPtr<XChSubChart> subChart = SubChartOf(box); subChart) subChart->EnumChartDrawings(&drawings);
  XIterForEach(drawings.get(), [this](XObj* drawing) { AddObject(drawing); });
}

void CDesignTemplateBuilder::addBranch(XChPosition* top) {
  WalkPreorder(XPtr<XChPosition>(top), [this](const XPtr<XChPosition>& box, std::vector<XPtr<XChPosition>>& below) {
    if (IsOrdinaryBox(box->GetKind())) AddObject(box.get());
    XPtr<XIterator> children;
    box->EnumChildrenAll(&children);
    XIterForEach(children.get(), [&below](XObj* child) {
      if (XPtr<XChPosition> next(child); next) below.push_back(next);
    });
    return true;
  });
}

void CDesignTemplateBuilder::addAll(void (XProject::*list)(XIterator**)) {
  XPtr<XIterator> items;
  (static_cast<XProject*>(Source())->*list)(&items);
  XIterForEach(items.get(), [this](XObj* item) { AddObject(item); });
}

LONG CDesignTemplateBuilder::CopyTo(XProject** out) {
  const LONG result = CCopySelection::CopyTo(out);
  if (result > kFailureAbove || !out || !*out || !Receiving()) return result;
  (*out)->BeginUpdate(0, 0, true);
  removePersonalData(*out);
  XPtr<XChExpGroup> allBoxes;
  XPtr<XChart> chart;
  Receiving()->GetChart(&chart);
  if ((*out)->GetRefGroup(0, &allBoxes) && allBoxes && chart) {
    (*out)->ExecuteCommand(XCommand(kLinkCode, chart.get(), allBoxes.get()));
    chart->ProcessPending();
  }
  (*out)->EndUpdate(0, false);
  return result;
}

// The offices stay (the boxes keep their places) without their values; no person stays.
void CDesignTemplateBuilder::removePersonalData(XProject* target) {
  XPtr<XChScenario> scenario;
  if (Receiving()) Receiving()->GetScenario(&scenario);
  if (!scenario) return;
  XPtr<XIterator> offices;
  scenario->EnumOffices(&offices);
  XIterForEach(offices.get(), [target](XObj* item) {
    XPtr<XChOffice> office(item);
    XPtr<XIterator> values;
    if (office) office->EnumFieldVals(&values);
    XIterForEach(values.get(), [target](XObj* value) {
      XCommand clear(kAssignCode, nullptr, value);
      target->ExecuteCommand(clear);
    });
  });
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  if (persons) target->ExecuteCommand(XCommand(static_cast<XObj*>(persons.get())));
}

LONG CDesignTemplateBuilder::Build(XProject** out) {
  if (!out) return kNoOut;
  const LONG result = CopyTo(out);
  if (result > kFailureAbove || !*out) return result;
  (*out)->BeginUpdate(0, 0, true);
  vlxutils::SetBoxDesigns(Receiving(), nullptr, nullptr, false);
  (*out)->EndUpdate(0, false);
  if (auto* engine = dynamic_cast<CProject*>(*out)) engine->SetOrigin(kTemplateFileType, kDesignTemplate);
  return result;
}

}  // namespace vlx
