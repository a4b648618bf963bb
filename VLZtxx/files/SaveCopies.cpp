#include "files/SaveCopies.h"

#include <set>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/copies/CopyHelpers.h"
#include "copy/CCopyChart.h"
#include "copy/CCopySelection.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CProject.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"

namespace vlx::files {
namespace {

template <class F>
void ForEach(XIterator* items, F&& visit) {
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;) visit(item.get());
}

void AllOfClass(CProject* project, LONG classId, XIterator** out) {
  switch (classId) {
    case kConstantClass: return project->EnumConstants(out);
    case kRefGroupClass: return project->EnumRefGroups(out);
    case kProfileClass: return project->EnumProfiles(out);
    case kReportClass: return project->EnumReports(out);
    case kIndexClass: return project->EnumIndexes(out);
    default: return;
  }
}

// The project's two built-in directories, each when it lists anything, whatever the choice says.
void AddBuiltInIndexes(CProject* source, XStorage& storage) {
  XPtr<XChIndex> first, second;
  if (source->GetFirstBuiltInIndex(&first, false) && first) storage.AddObject(first.get());
  if (source->GetSecondBuiltInIndex(&second, false) && second) storage.AddObject(second.get());
}

// The classes the choice is asked about, each as it names them or all of them.
void AddChosen(XSaveChoice* choice, CProject* source, XStorage& storage) {
  for (LONG classId : {kConstantClass, kRefGroupClass, kProfileClass, kReportClass, kIndexClass}) {
    if (classId == kIndexClass) AddBuiltInIndexes(source, storage);
    XPtr<XIterator> named;
    if (!choice->enumChoices(classId, &named)) continue;
    if (!named) AllOfClass(source, classId, &named);
    ForEach(named, [&storage](XObj* object) { storage.AddObject(object); });
  }
}

// Only a list counts: the listed field definitions stay, every other one goes.
void KeepChosenFieldDefs(XSaveChoice* choice, XProject* made) {
  XPtr<XIterator> named;
  choice->enumChoices(kFieldDefClass, &named);
  if (!named) return;
  std::set<LONG> kept;
  ForEach(named, [&kept](XObj* object) {
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(object)) kept.insert(fieldDef->GetId());
  });
  XPtr<XIterator> all;
  made->EnumFieldDefs(&all);
  std::vector<XPtr<XObj>> doomed;
  ForEach(all, [&](XObj* object) {
    auto* fieldDef = dynamic_cast<XChFieldDef*>(object);
    if (fieldDef && !kept.count(fieldDef->GetId())) doomed.emplace_back(object);
  });
  CAutoUpdate update(made);
  for (const XPtr<XObj>& fieldDef : doomed) made->ExecuteCommand(XCommand(fieldDef.get()));
}

// The storage is gone before the choice sees the project: its updates are closed by then.
XPtr<XProject> Finish(XSaveChoice* choice, XPtr<XProject> made) {
  if (!made) return made;
  KeepChosenFieldDefs(choice, made);
  if (!choice->testChoice(made)) made.Release();
  return made;
}

}  // namespace

XPtr<XProject> CopySelectionForSave(XSaveChoice* choice, XSelection* selection) {
  const XPtr<XIterator> items = selection ? selection->getIterator() : XPtr<XIterator>();
  CProject* const source = dynamic_cast<CProject*>(ProjectOf(selection ? selection->getSubChart() : nullptr));
  if (!choice || !source) return {};
  XPtr<XProject> made;
  {
    CCopySelection copy(source, selection, nullptr);
    ForEach(items, [&copy](XObj* object) { copy.AddObject(object); });
    AddChosen(choice, source, copy);
    if (copy.CopyTo(&made) != 0) made.Release();
  }
  return Finish(choice, std::move(made));
}

XPtr<XProject> CopyChartForSave(XSaveChoice* choice, XChart* chart) {
  CProject* const source = dynamic_cast<CProject*>(ProjectOf(chart));
  if (!choice || !source) return {};
  XPtr<XProject> made;
  {
    CCopyChart copy(source);
    copy.AddObject(chart);
    AddChosen(choice, source, copy);
    if (copy.CopyTo(&made) != 0) made.Release();
  }
  return Finish(choice, std::move(made));
}

}  // namespace vlx::files
