// Searches that select a box by its values: the command line's search by a name or by field
// criteria, and the selection of a box by one field's value.
#include <functional>

#include "VLZtxx/CPosCountContext.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/view/CZTView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

// Boxes a search passes by: those marked so in either flag word, and root boxes and group nodes.
constexpr DWORD kSkippedFirstFlags = 4 | 32, kSkippedSecondFlags = 0x200;
constexpr LONG kRootKind = 5, kGroupNodeKind = 6;

bool IsSearchable(XChPosition* position) {
  const LONG kind = position->GetKind();
  if (kind == kRootKind || kind == kGroupNodeKind) return false;
  return !(position->GetFlags(0) & kSkippedFirstFlags) && !(position->GetFlags(1) & kSkippedSecondFlags);
}

// The walks hand each box to a callable; the first box it answers true for ends the search.
struct CFirstMatch {
  std::function<bool(XChPosition*)> test;
  XPtr<XChPosition> found;

  static void Visit(XChPosition* position, void* context) {
    auto& search = *static_cast<CFirstMatch*>(context);
    if (!search.found && position && search.test(position)) search.found = position;
  }
};

// The field value's schema and its shown text; false when the box has no such value.
bool ReadField(XChField* field, EFieldSchema& schema, CString& text) {
  XPtr<XChFieldVal> value;
  if (!field || !field->GetFieldVal(&value) || !value) return false;
  schema = value->GetSchema();
  text = GetFieldValText(value.get());
  return true;
}

bool ReadField(XChPosition* position, LONG fieldId, EFieldSchema& schema, CString& text) {
  XPtr<XChField> field;
  return position->GetField(fieldId, &field) && ReadField(field.get(), schema, text);
}

CString Lower(CString text) { return text.MakeLower(); }

bool Holds(const CString& text, const CString& part) { return Lower(text).Find(Lower(part).GetString()) >= 0; }

// The box's first field is its person's name: does it hold the text?
bool NameHolds(XChPosition* position, const CString& text) {
  XPtr<XIterator> fields;
  position->EnumFields(&fields);
  XPtr<vlx::XObj> first;
  if (!fields || !fields->GetNext(&first)) return false;
  EFieldSchema schema = EFieldSchema(0);
  CString name;
  return ReadField(dynamic_cast<XChField*>(first.get()), schema, name) && schema == efsName && Holds(name, text);
}

// General texts hold the criterion's text; any other value equals it.
bool MeetsAll(XChPosition* position, const std::vector<STGvxFindStruct>& criteria) {
  for (const STGvxFindStruct& criterion : criteria) {
    EFieldSchema schema = EFieldSchema(0);
    CString text;
    if (!ReadField(position, criterion.field, schema, text)) return false;
    const bool meets = schema == efsGeneral ? Holds(text, criterion.text) : Lower(text) == Lower(criterion.text);
    if (!meets) return false;
  }
  return true;
}

}  // namespace

void CZTView::FindSubchartFirstLevelBoxesFunc(XChPosition* position, void* context) {
  if (position && context && vlxutils::GetPositionLevel(position, 2) == 1)
    static_cast<CXPositionArray*>(context)->AddItemRef(position);
}

void CZTView::doFindFromCommandLine(CString text, std::vector<STGvxFindStruct>& criteria, bool subChartOnly) {
  m_findText = text;
  m_bFound = false;
  if (criteria.empty() && text.IsEmpty()) return;
  XChSubChart* subChart = GetXSubChart();
  XChart* chart = GetXChart();
  CFirstMatch search;
  search.test = [&](XChPosition* position) {
    if (!IsSearchable(position)) return false;
    // The sub-chart's walk passes through the sub-charts below it too.
    XPtr<XChSubChart> own;
    if (subChartOnly && (!position->GetSubChart(&own) || own.get() != subChart)) return false;
    return criteria.empty() ? NameHolds(position, text) : MeetsAll(position, criteria);
  };
  // The walks hand out the boxes of the engine's model; a box is selected once the walk is over.
  if (subChartOnly && subChart) {
    subChart->ForEachBox(&CFirstMatch::Visit, &search, false, true);
  } else if (!subChartOnly && chart) {
    chart->ForEachBox(&CFirstMatch::Visit, &search, BYTE(0), BYTE(0));
  }
  if (!search.found) return;
  m_bFound = true;
  if (!criteria.empty()) {
    DoSelectPosition(search.found.get(), false, false);
    return;
  }
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (search.found->GetOffice(&office) && office && office->GetPerson(&person) && person) DoSelectPerson(person.get());
}

// The flag is kept for the callers; the selection does not depend on it.
bool CZTView::doGvSelectBox(CString fieldName, CString value, int /*flag*/) {
  XChart* chart = GetXChart();
  XProject* project = GetXProject();
  if (!chart || !project) return false;
  std::vector<LONG> fields;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> each; definitions && definitions->GetNext(&each) && each; each = nullptr) {
    auto* definition = dynamic_cast<XChFieldDef*>(each.get());
    if (definition && (fieldName.IsEmpty() || GetObjectName(each.get()) == fieldName)) fields.push_back(definition->GetId());
  }
  if (fields.empty()) return false;
  CFirstMatch search;
  search.test = [&](XChPosition* position) {
    for (LONG field : fields) {
      EFieldSchema schema = EFieldSchema(0);
      CString text;
      if (ReadField(position, field, schema, text) && text == value) return true;
    }
    return false;
  };
  chart->ForEachBox(&CFirstMatch::Visit, &search, BYTE(0), BYTE(0));
  return search.found && DoSelectPosition(search.found.get(), false, false);
}
