// Persons dropped or pasted onto a box of the view: copied persons of a chart, an unassigned
// person of the persons palette, and a found person of the search panel. The panels' records name
// persons that only the panel which wrote them resolves; a damaged record changes nothing.
#include <set>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/PanelPersonRecords.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ModelProperties.h"
#include "document/ScratchDocuments.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

constexpr int kSubordinatePlacement = 15;
constexpr DWORD kCloneFlag = 0x4;

UINT PalettePersonFormat() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.unassgndPerson");
  return format;
}

UINT SearchPersonFormat() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.searchfmt");
  return format;
}

CChartAppImpl* PanelHub() { return dynamic_cast<CChartAppImpl*>(AfxGetChartApp()); }

// The panel's record under its format; false, after the message, for a damaged one.
bool ReadPanelRecord(const COleDataObject& data, UINT format, bool search, CPanelPersonRecord& record) {
  std::vector<BYTE> bytes;
  if (data.GetData(CLIPFORMAT(format), bytes, PanelPersonRecords::kReadLimit) &&
      (search ? PanelPersonRecords::ReadSearch(bytes, record) : PanelPersonRecords::ReadPalette(bytes, record)))
    return true;
  CZentaraDocBase::TellNoChartContents();
  return false;
}

// The first box of the person's offices in the chart that is no clone; null without one.
XPtr<XChPosition> OwnBoxInChart(XChPerson* person, XChart* chart) {
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  for (XPtr<vlx::XObj> next; offices && offices->GetNext(&next);) {
    auto* office = dynamic_cast<XChOffice*>(next.get());
    XPtr<XIterator> records;
    if (office) office->EnumRecords(&records);
    for (XPtr<vlx::XObj> item; records && records->GetNext(&item);) {
      XPtr<XChPosition> box;
      if (auto* record = dynamic_cast<XChRecord*>(item.get()); record && record->GetBox(chart, &box) && box &&
                                                                 !(box->GetFlags(0) & kCloneFlag))
        return box;
    }
  }
  return nullptr;
}

bool HoldsAnyBox(XChPerson* person) {
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  XPtr<vlx::XObj> first;
  return offices && offices->GetNext(&first) && first;
}

}  // namespace

bool CZentaraView::VacatePosition(XChPosition* position) {
  CZTModel* model = GetModel();
  return model && position && model->PutObjectIntoBox(nullptr, position);
}

bool CZentaraView::DropPersons(const COleDataObject& data, CPoint point, bool atCursor, bool ctrl) {
  CZTBox* box = GetZTChart() && !GetMasterPageMode() ? GetDropTargetBox(atCursor, point, 0) : nullptr;
  if (!box) return false;
  if (CZentaraDocBase::m_cfPersons && data.IsDataAvailable(CZentaraDocBase::m_cfPersons)) {
    CWaitCursor wait;
    const CScratchDocPtr scratch = NewScratchDocument();
    CZTSrvrItem item(scratch.get(), false, false, false, CZentaraDocBase::m_cfPersons, nullptr);
    return LoadChartItemFromDataObject(data, item) && DropSinglePersonDoc(box, scratch->GetXProject());
  }
  if (data.IsDataAvailable(CLIPFORMAT(PalettePersonFormat()))) return DropPalettePerson(box->GetXPosition(), data);
  return data.IsDataAvailable(CLIPFORMAT(SearchPersonFormat())) && DoPastePersonFromSearch(box->GetXPosition(), data, ctrl);
}

bool CZentaraView::DropPalettePerson(XChPosition* target, const COleDataObject& data) {
  CPanelPersonRecord record;
  if (!ReadPanelRecord(data, PalettePersonFormat(), false, record)) return false;
  CChartAppImpl* hub = PanelHub();
  IPanelPersonFinder* palette = hub ? hub->getPersonsPalette() : nullptr;
  CZTModel* model = GetModel();
  XPtr<XChPerson> person;
  if (!palette || !model || !target || !palette->findPerson(record, &person) || !person) return false;
  // Held: the new box builds the chart anew.
  const XPtr<XChPosition> under(target);
  CZTViewUpdator update(this);
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_PERSON));
  const XPtr<XChPosition> made = NewSubordinateBox(under.get(), false, nullptr);
  if (!made || !model->PutObjectIntoBox(person.get(), made.get())) {
    step.Rollback();
    return false;
  }
  step.End();
  SelectPastedBox(made.get());
  return true;
}

bool CZentaraView::DoPastePersonFromSearch(XChPosition* target, const COleDataObject& data, bool ctrl) {
  CPanelPersonRecord record;
  if (!data.IsDataAvailable(CLIPFORMAT(SearchPersonFormat()))) return false;
  if (!ReadPanelRecord(data, SearchPersonFormat(), true, record)) return false;
  CChartAppImpl* hub = PanelHub();
  ISearchPanelPersons* panel = hub ? hub->getSearchPanel() : nullptr;
  XPtr<XChPerson> person;
  CZTModel* model = GetModel();
  XChart* chart = GetXChart();
  XPtr<XChPosition> made;
  if (panel && target && model && chart && panel->findPerson(record, &person) && person) {
    const XPtr<XChPosition> under(target);
    CZTViewUpdator update(this);
    CZTTransaction step(model, ViewString(IDS_STEP_PASTE_PERSON));
    made = PastePersonFromSearch(person.get(), under.get(), chart, ctrl);
    if (!made) step.Rollback();
    else step.End();
    if (made) SelectPastedBox(made.get());
  }
  // What the search finds may have changed.
  if (panel) panel->searchAgain();
  return made != nullptr;
}

XPtr<XChPosition> CZentaraView::PastePersonFromSearch(XChPerson* person, XChPosition* target, XChart* chart, bool ctrl) {
  CZTModel* model = GetModel();
  XPtr<XChPerson> copy;
  if (!person->IsUnassigned(chart)) {
    if (ctrl) {
      const XPtr<XChPosition> made = NewSubordinateBox(target, true, &copy);
      return made && CopyValuesOfPerson(person, copy.get(), false) ? made : nullptr;
    }
    // The person's own box moves under the target.
    const XPtr<XChPosition> own = OwnBoxInChart(person, chart);
    CXObjVector moved;
    if (own) moved.Add(own.get());
    return own && model->MoveSelectedObjects(&moved, target, edaChild, false) ? own : nullptr;
  }
  if (HoldsAnyBox(person) && !ctrl) {
    const XPtr<XChPosition> made = NewSubordinateBox(target, false, nullptr);
    return made && model->PutObjectIntoBox(person, made.get()) ? made : nullptr;
  }
  const XPtr<XChPosition> made = NewSubordinateBox(target, true, &copy, true);
  if (!made) return nullptr;
  std::vector<XPtr<XChPerson>> sources;
  if (!FillPastedPerson(person, copy.get(), made.get(), ctrl ? nullptr : &sources)) return nullptr;
  // Without Ctrl the unassigned persons move into the chart: their originals go.
  CXObjVector doomed;
  for (const XPtr<XChPerson>& source : sources) doomed.Add(source.get());
  return sources.empty() || model->DeleteObjects(&doomed, 0) ? made : nullptr;
}

XPtr<XChPosition> CZentaraView::NewSubordinateBox(XChPosition* under, bool withPerson, XChPerson** person,
                                                 bool parentFallback) {
  CZTModel* model = GetModel();
  XPtr<XChPosition> made;
  if (!model || !model->CreateNewBox(kSubordinatePlacement, under, &made, parentFallback) || !made) return nullptr;
  if (!withPerson) return made;
  XPtr<XChPerson> created;
  if (!model->NewPerson(made.get(), &created, nullptr) || !created) return nullptr;
  XObjCopyRef(created.get(), person);
  return made;
}

bool CZentaraView::CopyValuesOfPerson(XChPerson* source, XChPerson* target, bool withProperties) {
  CZTModel* model = GetModel();
  XPtr<XIterator> values;
  if (!model || !source || !target) return false;
  target->EnumFieldVals(&values);
  for (XPtr<vlx::XObj> next; values && values->GetNext(&next);) {
    auto* value = dynamic_cast<XChFieldVal*>(next.get());
    XPtr<XChFieldVal> from;
    XVariant contents;
    if (!value || !source->GetFieldVal(value->GetId(), &from) || !from) continue;
    auto* data = dynamic_cast<XObject*>(from.get());
    if (!data || !data->GetValue(&contents)) continue;
    if (!contents.IsEmpty() && !model->ChangeContents(contents, value, 6, 0)) return false;
    if (!withProperties) continue;
    if (const XPtr<XProperty> look = ReadProperty(from.get(), XP_FIELD_VAL); look && look->GetMembers())
      model->ChangeObjectProperties(value, look.get(), 6, 0);
  }
  return true;
}

bool CZentaraView::FillPastedPerson(XChPerson* source, XChPerson* made, XChPosition* box,
                                    std::vector<XPtr<XChPerson>>* sources) {
  // Walked with a stack and a record of whom it met: reporting data may run in a circle, and
  // each person is copied once.
  struct Pending {
    XPtr<XChPerson> source, made;
    XPtr<XChPosition> box;
  };
  std::vector<Pending> pending{{XPtr<XChPerson>(source), XPtr<XChPerson>(made), XPtr<XChPosition>(box)}};
  std::set<XChPerson*> met{source};
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    if (sources) sources->push_back(next.source);
    if (!CopyValuesOfPerson(next.source.get(), next.made.get(), true)) return false;
    XPtr<XIterator> reports;
    next.source->EnumReferrers(&reports);
    for (XPtr<vlx::XObj> item; reports && reports->GetNext(&item);) {
      auto* report = dynamic_cast<XChPerson*>(item.get());
      if (!report || !met.insert(report).second) continue;
      XPtr<XChPerson> copy;
      const XPtr<XChPosition> under = NewSubordinateBox(next.box.get(), true, &copy);
      if (!under) return false;
      pending.push_back({XPtr<XChPerson>(report), copy, under});
    }
  }
  return true;
}

bool CZentaraView::MoveOrCopyPositions(CZTBox* target, const CXPositionList& positions, bool copy) {
  CZTModel* model = GetModel();
  const XPtr<XChPosition> under(target ? target->GetXPosition() : nullptr);
  if (!model || !under || positions.IsEmpty()) return false;
  CZTViewUpdator update(this);
  if (copy) {
    CXPositionList copied;
    for (XChPosition* position : positions) copied.AddItemRef(position);
    const CScratchDocPtr scratch = CreateScratchDocForPositions(&copied);
    CPositionMap map;
    CXObjList pasted;
    CZTTransaction step(model, ViewString(IDS_STEP_PASTE));
    if (scratch && PastePositionsFromDoc(target, scratch->GetXProject(), map, pasted)) return true;
    step.Rollback();
    return false;
  }
  CXObjVector moved;
  for (XChPosition* position : positions)
    if (position != under.get()) moved.Add(position);
  CZTTransaction step(model, ViewString(IDS_STEP_MOVE_BOXES));
  if (moved.GetSize() && model->MoveSelectedObjects(&moved, under.get(), edaChild, false)) return true;
  step.Rollback();
  return false;
}

void CZentaraView::SelectPastedBox(XChPosition* position) {
  constexpr int kPersonsTool = 1;
  const int tool = GetToolKind();
  CZTElement* shown = GetZTChart() ? GetZTChart()->Find(static_cast<vlx::XObj*>(position), true) : nullptr;
  if (shown && (tool == ektSelect || tool == kPersonsTool)) SetActiveElement(shown, true, true, true);
}

void CZentaraView::OnInsertNewPerson() {
  XPtr<XChScenario> scenario;
  XPtr<XChPerson> made;
  XChart* chart = GetXChart();
  if (CZTModel* model = GetModel(); model && chart && chart->GetScenario(&scenario) >= 0 && scenario)
    model->NewPerson(scenario.get(), &made);
}

void CZentaraView::OnUpdateInsertNewPerson(CCmdUI* ui) { ui->Enable(DefinesPersonFields()); }
