#include "charts/copies/CBranchCopy.h"

#include <memory>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/copies/CopyHelpers.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/CRecord.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {

std::vector<XPtr<CDataUnknown>> SubObjects(XObj* owner, LONG classId) {
  std::vector<XPtr<CDataUnknown>> found;
  XPtr<XIterator> items;
  if (CDataUnknown* data = DataObject(owner)) data->GetSubObjects(classId, &items);
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;)
    if (CDataUnknown* object = DataObject(item.get())) found.emplace_back(object);
  return found;
}

}  // namespace

void CBranchCopy::VisitChild(XObj* child) {
  CDataUnknown* const data = DataObject(child);
  if (data && data->GetClassId() == kPositionClass) return;  // CopyBranch makes the sub-boxes
  CopyChild(child);
}

void CBranchCopy::CopyBranch(XChPosition* source, bool intoTarget, bool withExtras) {
  if (!source || !Target()) return;
  if (intoTarget) Begin(source);
  else Prepare(source);
  copyBoxes(intoTarget ? std::vector<XPtr<CDataUnknown>>{XPtr<CDataUnknown>(DataObject(source))} : SubObjects(source, kPositionClass));
  if (withExtras) copyExtras(source);
}

// Each box is made below the copy of the box above it and copied onto, then the boxes below it the
// same way, all in the hierarchy of this copy's target; the copies in progress are kept on a stack
// of their own, so that any depth is copied.
void CBranchCopy::copyBoxes(std::vector<XPtr<CDataUnknown>> boxes) {
  struct CLevel {
    CBranchCopy* copy;
    std::unique_ptr<CBranchCopy> owned;  // none for this copy
    CDataUnknown* hierarchy;
    std::vector<XPtr<CDataUnknown>> boxes;
    size_t next;
  };
  std::vector<CLevel> levels;
  levels.push_back({this, nullptr, FindOwnerOfClass(Target(), kHierarchyClass), std::move(boxes), 0});
  while (!levels.empty()) {
    CLevel& level = levels.back();
    if (level.next == level.boxes.size()) {
      const std::unique_ptr<CBranchCopy> done = std::move(level.owned);
      levels.pop_back();
      if (done) levels.back().copy->Absorb(*done);
      continue;
    }
    CDataUnknown* const box = level.boxes[level.next++].get();
    if (!box) continue;
    CBranchCopy& owner = *level.copy;
    const XPtr<CDataUnknown> made =
        owner.TakesNewIds() ? owner.boxUnderNewId(box, level.hierarchy) : owner.boxUnderItsId(box, level.hierarchy);
    auto* const position = dynamic_cast<XChPosition*>(box);
    if (!made || !position) continue;
    auto branch = std::make_unique<CBranchCopy>(made.get());
    owner.PassOn(*branch);
    branch->Prepare(position);
    CLevel below{branch.get(), nullptr, level.hierarchy, SubObjects(position, kPositionClass), 0};
    below.owned = std::move(branch);
    levels.push_back(std::move(below));
  }
}

XPtr<CDataUnknown> CBranchCopy::boxUnderItsId(CDataUnknown* box, CDataUnknown* hierarchy) {
  XPtr<XChRecord> record;
  if (auto* position = dynamic_cast<XChPosition*>(box); position && position->GetRecord(&record) && record)
    ObtainChild(hierarchy, kRecordClass, DataObject(record.get())->GetKey());
  return ObtainChild(Target(), kPositionClass, box->GetKey());
}

// The target may hold objects under the box's id: the box takes a new one, and the unit it shows
// comes along under that id, so that its record names the same office and person as the source's.
XPtr<CDataUnknown> CBranchCopy::boxUnderNewId(CDataUnknown* box, CDataUnknown* hierarchy) {
  XPtr<XChRecord> record;
  auto* position = dynamic_cast<XChPosition*>(box);
  if (!position || !position->GetRecord(&record) || !record) return MakeCopyOf(Target(), box);
  LONG id = recordIdFor(record->GetId());
  if (id == -1) id = copyHolder(record.get(), hierarchy);
  const XPtr<CDataUnknown> made = id == -1 ? XPtr<CDataUnknown>() : ObtainChild(Target(), kPositionClass, id);
  Translator()->Made(box, made.get());
  return made;
}

LONG CBranchCopy::copyHolder(XChRecord* record, CDataUnknown* hierarchy) {
  auto* scenario = dynamic_cast<XChScenario*>(FindOwnerOfClass(hierarchy, kScenarioClass));
  XPtr<XChOffice> office, made;
  record->GetOffice(&office);
  if (office) copyPerson(office.get(), scenario);
  const LONG id = scenario ? scenario->CreateOffice(&made) : -1;
  if (id == -1 || !made) return -1;
  if (office) {
    // A new office comes with a person of its own; the copy names the copied person instead.
    XPtr<XChPerson> own, copied;
    made->GetPerson(&own);
    CopyInto(DataObject(made.get()), office.get());
    Translator()->Made(DataObject(office.get()), DataObject(made.get()));
    made->GetPerson(&copied);
    CDataUnknown* const left = DataObject(own.get());
    if (left && own.get() != copied.get() && left->GetFactory()) left->GetFactory()->NotifyDeleted(left);
  }
  Translator()->Made(DataObject(record), ObtainChild(hierarchy, kRecordClass, id).get());
  return id;
}

// A person who holds several offices of the branch comes along once.
void CBranchCopy::copyPerson(XChOffice* office, XChScenario* scenario) {
  XPtr<XChPerson> person, made;
  LONG known = -1;
  if (!scenario || !office->GetPerson(&person) || !person) return;
  CDataUnknown* const source = DataObject(person.get());
  if (!source || Translator()->MadeId(kPersonClass, source->GetKey(), known)) return;
  if (scenario->CreatePerson(&made) == -1 || !made) return;
  CopyInto(DataObject(made.get()), person.get());
  Translator()->Made(source, DataObject(made.get()));
}

LONG CBranchCopy::recordIdFor(LONG sourceId) const {
  LONG id = sourceId;
  return !TakesNewIds() || Translator()->MadeId(kRecordClass, sourceId, id) ? id : -1;
}

bool CBranchCopy::joinsCopiedRecords(CDataUnknown* format, XChHierarchy* hierarchy) const {
  auto* connection = dynamic_cast<CAuxFmt*>(format);
  if (!connection || !hierarchy) return false;
  for (int end : {0, 1}) {
    CRecord* const record = connection->Record(end);
    const LONG id = record ? recordIdFor(record->GetKey()) : -1;
    if (id == -1 || !hierarchy->GetRecord(id, nullptr)) return false;
  }
  return true;
}

// The hierarchy makes a connection together with its line in each of its charts.
XPtr<CDataUnknown> CBranchCopy::makeConnection(CDataUnknown* hierarchy, CDataUnknown* format) {
  XPtr<XDataUnknown> made;
  if (!TakesNewIds() && hierarchy->GetSubObject(kAuxLineFormatClass, format->GetKey(), &made) && made)
    return XPtr<CDataUnknown>(DataObject(made.get()));
  auto* tree = dynamic_cast<CHierarchy*>(hierarchy);
  const LONG id = tree ? tree->CreateAuxLine(TakesNewIds() ? -1 : format->GetKey()) : -1;
  if (id == -1 || !hierarchy->GetSubObject(kAuxLineFormatClass, id, &made) || !made) return {};
  if (Translator()) Translator()->Made(format, DataObject(made.get()));
  return XPtr<CDataUnknown>(DataObject(made.get()));
}

void CBranchCopy::copyExtras(XChPosition* source) {
  XChart* const fromChart = FindOwnerChart(source);
  XChart* const toChart = FindOwnerChart(Target());
  if (!fromChart || !toChart || fromChart == toChart) return;  // one chart already holds them
  CDataUnknown* const to = DataObject(toChart);
  for (const XPtr<CDataUnknown>& drawing : SubObjects(fromChart, kDrawingClass))
    if (const XPtr<CDataUnknown> made = MakeCopyOf(to, drawing.get())) CopyInto(made.get(), drawing.get());
  CDataUnknown* const toHierarchy = FindOwnerOfClass(toChart, kHierarchyClass);
  for (const XPtr<CDataUnknown>& format : SubObjects(FindOwnerOfClass(source, kHierarchyClass), kAuxLineFormatClass))
    if (joinsCopiedRecords(format.get(), dynamic_cast<XChHierarchy*>(toHierarchy)))
      if (const XPtr<CDataUnknown> made = makeConnection(toHierarchy, format.get())) CopyInto(made.get(), format.get());
  // A chart's line carries the id of its connection.
  for (const XPtr<CDataUnknown>& line : SubObjects(fromChart, kAuxLineClass)) {
    LONG id = line->GetKey();
    XPtr<XDataUnknown> counterpart;
    if (TakesNewIds() && !Translator()->MadeId(kAuxLineFormatClass, id, id)) continue;
    if (to->GetSubObject(kAuxLineClass, id, &counterpart) && counterpart) CopyInto(DataObject(counterpart.get()), line.get());
  }
}

}  // namespace vlx
