#include "import/output/ChartBuildingSteps.h"

#include "ZT5Wizard/CTypeRecognizer.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace importsteps {

namespace {

template <class T, class F>
void EachOf(XIterator* items, F&& visit) {
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item);)
    if (T* typed = vlx::XCast<T>(item.get())) visit(typed);
}

}  // namespace

bool IsUnplacedPerson(XChPerson* person) {
  if (!person) return true;
  bool shown = false;
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  EachOf<XChOffice>(offices.get(), [&shown](XChOffice* office) {
    XPtr<XIterator> records;
    if (!shown) office->EnumRecords(&records);
    EachOf<XChRecord>(records.get(), [&shown](XChRecord* record) {
      XPtr<XIterator> boxes;
      if (!shown) record->EnumBoxes(&boxes);
      shown = shown || (boxes && boxes->GetSize() != 0);
    });
  });
  return !shown;
}

void StripSpecialColumnLinks(XProject* project, const std::vector<LONG>& columns,
                             const std::function<void(const CString& text, XChFieldVal* value)>& handOn) {
  if (!project || columns.empty()) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  EachOf<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    EachOf<XChPerson>(persons.get(), [&](XChPerson* person) {
      if (!IsUnplacedPerson(person)) return;
      for (LONG column : columns) {
        XPtr<XChFieldVal> value;
        if (!person->GetFieldVal(column, &value) || !value) continue;
        XVariant held;
        auto* object = dynamic_cast<XObject*>(value.get());
        CString text = object && object->GetValue(&held) && held.Tag() == XVariant::kText ? CString(held.GetText()) : CString();
        CTypeRecognizer::IsLink3(text);
        handOn(text, value.get());
      }
    });
  });
}

// A walk with its own stack: an imported chain may be deeper than the thread's stack allows.
int CountSubtreeBoxes(XChPosition* box) {
  if (!box) return 0;
  int count = 0;
  std::vector<XPtr<XChPosition>> pending{XPtr<XChPosition>(box)};
  while (!pending.empty()) {
    XPtr<XChPosition> next = pending.back();
    pending.pop_back();
    ++count;
    XPtr<XIterator> lower;
    next->EnumChildren(&lower);
    EachOf<XChPosition>(lower.get(), [&pending](XChPosition* child) { pending.emplace_back(child); });
  }
  return count;
}

}  // namespace importsteps
