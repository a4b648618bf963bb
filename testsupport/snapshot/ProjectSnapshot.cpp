#include "ProjectSnapshot.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "platform/CString.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace snapshot {

namespace {

using Lines = std::map<std::string, std::string>;

std::vector<XPtr<vlx::XObj>> Items(XIterator* list) {
  std::vector<XPtr<vlx::XObj>> items;
  if (!list || !list->Restart()) return items;
  for (XPtr<vlx::XObj> item; list->GetNext(&item) && item;) items.push_back(item);
  return items;
}

template <class I>
std::vector<XPtr<I>> As(XIterator* list) {
  std::vector<XPtr<I>> out;
  for (const XPtr<vlx::XObj>& item : Items(list))
    if (auto* typed = dynamic_cast<I*>(item.get())) out.emplace_back(typed);
  return out;
}

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string Quoted(const WCHAR* text) { return "'" + ToUtf8(text ? std::u16string_view(text) : u"") + "'"; }

// The class and key of a data object, as every line names the objects it refers to.
std::string Ref(vlx::XObj* object) {
  XDataUnknown* data = object ? object->QueryData() : nullptr;
  if (!data) return object ? "(no data object)" : "none";
  return std::to_string(data->GetClassId()) + ":" + std::to_string(data->GetKey());
}

std::string Show(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kEmpty: return "empty";
    case XVariant::kObject: return "object " + Ref(value.GetObject());
    case XVariant::kObjectWord: return "object " + Ref(value.GetObject()) + " word " + std::to_string(value.GetWord());
    case XVariant::kTwoLongs: return std::to_string(value.GetFirstLong()) + "," + std::to_string(value.GetSecondLong());
    case XVariant::kText: return Quoted(value.GetText());
    case XVariant::kByte: return "byte " + std::to_string(value.GetByte());
    case XVariant::kLong: return std::to_string(value.GetLong());
    case XVariant::kMoney: return "money " + Number(static_cast<double>(value.GetMoney()) / 10000.0);
    case XVariant::kNumber: return Number(value.GetDouble());
    case XVariant::kDate: return "date " + Number(value.GetDouble());
    case XVariant::kValuePair:
      return "pair " + Number(value.GetPairFirst()) + "," + Number(value.GetPairSecond()) + " word " +
             std::to_string(value.GetPairWord());
    case XVariant::kBytes: return std::to_string(value.GetLength()) + " bytes";
    case XVariant::kArray: return std::to_string(value.GetLength()) + " numbers";
    default: return "tag " + std::to_string(value.Tag());
  }
}

// The object's name and value as its chart-object interface tells them.
std::string NameAndValue(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  if (!named) return "";
  std::string text = named->HasName() ? "name " + Quoted(named->GetName().GetString()) : "no name";
  XVariant value;
  if (named->GetValue(&value)) text += ", value " + Show(value);
  return text;
}

template <class T, class Get>
std::string List(const std::vector<T>& items, Get get) {
  std::string text = "[";
  for (const T& item : items) text += (text.size() > 1 ? " " : "") + get(item);
  return text + "]";
}

std::string Ids(XIterator* list) { return List(Items(list), [](const XPtr<vlx::XObj>& item) { return Ref(item.get()); }); }

// Shared format records are the values of the objects that use them: they stand inline where they
// are referred to, wherever the project keeps them and whichever key they got.
bool IsFormatRecord(XDataUnknown* data) { return data->GetClassId() >= -32 && data->GetClassId() <= -19; }

// The project's own values that count saves and new objects rather than data: its serial counter,
// its dates and the flags of which dates are set.
bool IsBookkeeping(LONG id) { return id == 0x14 || id == 0x38 || id == 0x48 || id == 0x58 || id == 0x61; }

// A design item names its format records by key among its values (ids 58, 74 and 90) as well as
// referring to them, and the records stand inline by their values. Records of equal values are
// interchangeable: a new object takes the first equal one, and opening a project makes equal
// ones shared, keeping the first it meets. Which of two equal records an item names after a save
// and an open is therefore the reader's choice, and no loss: such a key counts only as naming one
// of the item's records.
bool IsDesignItem(LONG classId) { return classId == -51 || classId == -16; }
bool IsRecordSlot(LONG id) { return id == 58 || id == 74 || id == 90; }

// A drawing's flags word: a file carries its low byte (the bindings) only, and reading keeps the
// option bits the drawing already has, so only the bindings can come back from a file.
bool IsDrawingFlags(LONG classId, LONG id) { return classId == -36 && id == 34; }

// The values of one object's data enumeration: stored values by id, references by class and key.
// Children get lines of their own below the object's path.
class CStoredValues : public vlx::XAction {
public:
  CStoredValues(Lines* lines, std::string path) : m_lines(lines), m_path(std::move(path)) {}

  std::string Visit(XDataUnknown* object) {
    m_project = object->GetClassId() == -48;
    m_designItem = IsDesignItem(object->GetClassId());
    m_classId = object->GetClassId();
    object->DoEnum(this);
    for (auto& [at, key] : m_slots)
      if (m_recordKeys.count(key)) m_parts[at] = m_parts[at].substr(0, m_parts[at].find('=') + 1) + "record";
    for (const std::string& part : m_parts) m_text += (m_text.empty() ? "" : ", ") + part;
    if (m_lines) (*m_lines)[m_path] = m_text;
    return m_text;
  }
  void VisitRef(vlx::XObj* object) override {
    XDataUnknown* data = object ? object->QueryData() : nullptr;
    if (data && IsFormatRecord(data)) {
      m_recordKeys.insert(data->GetKey());
      m_parts.push_back("{" + CStoredValues(nullptr, "").Visit(data) + "}");
    } else {
      m_parts.push_back("ref " + Ref(object));
    }
  }
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id == -1 || (m_project && IsBookkeeping(id))) return;
    if (m_designItem && IsRecordSlot(id) && data) {
      int32_t key;
      std::memcpy(&key, data, sizeof key);
      m_slots.emplace_back(m_parts.size(), key);
    }
    if (IsDrawingFlags(m_classId, id) && data) {
      uint16_t flags;
      std::memcpy(&flags, data, sizeof flags);
      m_parts.push_back(std::to_string(id) + "=" + std::to_string(flags & 0xFF));
      return;
    }
    m_parts.push_back(std::to_string(id) + "=" + valueText(id, data, length));
  }
  void VisitOnDemand(XOnDmnd* value) override { value->Deliver(this); }
  void VisitChild(vlx::XObj* child) override {
    XDataUnknown* data = child ? child->QueryData() : nullptr;
    if (!data || !m_lines || (m_project && IsFormatRecord(data))) return;
    std::string path = m_path + "/" + Ref(child);
    while (m_lines->count(path)) path += "'";  // a second child of the same class and key
    CStoredValues(m_lines, path).Visit(data);
  }
  const DWORD* GetVersion() override { return &m_version; }

private:
  // By the type in the id's low four bits: texts as text, single numbers as numbers, the rest in hex.
  static std::string valueText(LONG id, const void* data, LONG count) {
    static const int sizes[16] = {1, 1, 2, 2, 4, 4, 8, 8, 8, 8, 4, 0, 0, 0, 0, 0};
    const int type = id & 15;
    const bool counted = type % 2 == 1 && type < 10;
    const size_t bytes = counted ? static_cast<size_t>(count) * sizes[type] : sizes[type];
    const auto* at = static_cast<const BYTE*>(data);
    if (!at || bytes == 0) return "";
    if (type == 3) {
      std::u16string text(static_cast<size_t>(count), u'\0');
      std::memcpy(text.data(), at, bytes);
      return Quoted(text.c_str());
    }
    if (type == 4 || type == 10) {
      int32_t v;
      std::memcpy(&v, at, 4);
      return std::to_string(v);
    }
    if (type == 2) {
      int16_t v;
      std::memcpy(&v, at, 2);
      return std::to_string(v);
    }
    if (type == 0) return std::to_string(at[0]);
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", at[i]);
      hex += two;
    }
    return hex;
  }

  Lines* m_lines;
  std::string m_path;
  std::vector<std::string> m_parts;
  std::vector<std::pair<size_t, LONG>> m_slots;  // a record slot's part and the key it holds
  std::set<LONG> m_recordKeys;                   // of the format records referred to
  std::string m_text;
  bool m_project = false;
  bool m_designItem = false;
  LONG m_classId = 0;
  DWORD m_version = vlx::kCurrentFileVersion;
};

// The lines of the typed interfaces.
class CTypedWalk {
public:
  explicit CTypedWalk(Lines& lines) : m_lines(lines) {}

  void Project(XProject* project) {
    XPtr<XIterator> list;
    project->EnumFieldDefs(&list);
    std::string text = "fields " + Ids(list);
    for (const auto& field : As<XChFieldDef>(list)) FieldDef(field);
    project->EnumConstants(&list);
    text += ", constants " + Ids(list);
    for (const auto& item : Items(list)) m_lines["constant " + Ref(item)] = Constant(item);
    project->EnumCriteria(&list);
    text += ", criteria " + Ids(list);
    for (const auto& item : Items(list)) m_lines["criteria " + Ref(item)] = NameAndValue(item);
    project->EnumRefGroups(&list);
    text += ", groups " + Ids(list);
    for (const auto& group : As<XChExpGroup>(list)) Group(group);
    project->EnumProfiles(&list);
    text += ", profiles " + Ids(list);
    for (const auto& profile : As<XChProfile>(list)) Profile(profile);
    project->EnumReports(&list);
    text += ", reports " + Ids(list);
    for (const auto& report : As<XChReport>(list)) Report(report);
    project->EnumIndexes(&list);
    text += ", directories " + Ids(list);
    for (const auto& index : As<XChIndex>(list)) Directory(index);
    for (bool first : {true, false}) {
      XPtr<XChIndex> builtIn;
      if (first ? project->GetFirstBuiltInIndex(&builtIn, true) : project->GetSecondBuiltInIndex(&builtIn, true))
        Directory(builtIn);
    }
    project->EnumScenarios(&list);
    text += ", scenarios " + Ids(list);
    for (const auto& scenario : As<XChScenario>(list)) Scenario(scenario);
    text += ", positions " + Walked(project, &XChProject::ForEachPosition);
    text += ", boxes " + Walked(project, &XChProject::ForEachBox);
    m_lines["project"] = text;
  }

private:
  template <class Walk>
  static std::string Walked(XProject* project, Walk walk) {
    std::vector<std::string> ids;
    (project->*walk)([](XChPosition* box, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(std::to_string(box->GetId())); },
                     &ids);
    return List(ids, [](const std::string& id) { return id; });
  }

  // "TODAY" (id 100) tells the time of the call: only its name counts.
  static std::string Constant(vlx::XObj* constant) {
    auto* named = dynamic_cast<XObject*>(constant);
    if (constant->QueryData()->GetKey() == 100 && named) return "name " + Quoted(named->GetName().GetString());
    return NameAndValue(constant);
  }

  void FieldDef(XChFieldDef* field) {
    m_lines["field " + std::to_string(field->GetId())] = NameAndValue(field) + ", schema " + Hex(field->GetSchema()) +
                                                       ", kind " + std::to_string(field->GetKind()) + ", type " +
                                                       std::to_string(field->GetType());
  }

  void Group(XChExpGroup* group) {
    XPtr<XChCriteria> criteria;
    group->GetCriteria(&criteria);
    XPtr<XIterator> members;
    group->EnumFieldDefs(&members);
    m_lines["group " + std::to_string(group->GetId())] = NameAndValue(group) + ", criteria " + Ref(criteria) +
                                                       ", members " + Ids(members) + ", property kinds " + Kinds(group);
  }

  static std::string Kinds(vlx::XObj* object) {
    auto* proped = dynamic_cast<XProped*>(object);
    const EXProperty* ids = nullptr;
    const LONG count = proped ? proped->GetPropIds(&ids) : 0;
    return List(std::vector<EXProperty>(ids, ids + (ids ? count : 0)), [](EXProperty kind) { return std::to_string(kind); });
  }

  std::string Rules(XChClamping* clamping) {
    if (!clamping) return "none";
    XPtr<XIterator> items;
    clamping->EnumItems(&items);
    return List(As<XChClampingItem>(items), [](const XPtr<XChClampingItem>& rule) {
      XPtr<XChExpGroup> group;
      rule->GetExpGroup(&group);
      return std::to_string(rule->GetId()) + "(" + Ref(group) + " " + NameAndValue(rule) + ")";
    });
  }

  void Profile(XChProfile* profile) {
    const std::string path = "profile " + std::to_string(profile->GetId());
    XPtr<XIterator> items, parts, tabs;
    profile->EnumProfileItems(&items);
    profile->EnumCompositeParts(false, &parts, nullptr);
    profile->EnumCompositeParts(true, &tabs, nullptr);
    XPtr<XChClamping> rules, labelRules;
    profile->GetClamping(&rules);
    profile->GetLabelClamping(&labelRules);
    m_lines[path] = NameAndValue(profile) + ", items " + Ids(items) + ", parts " + Ids(parts) + ", tabs " + Ids(tabs) +
                    ", rules " + Rules(rules) + ", label rules " + Rules(labelRules);
  }

  void Report(XChReport* report) {
    XPtr<XIterator> groups, sorts, columns;
    report->EnumGroupItems(&groups);
    report->EnumSortItems(&sorts);
    report->EnumSelItems(&columns);
    m_lines["report " + std::to_string(report->GetId())] =
        NameAndValue(report) + ", grid " + std::to_string(report->ShowsGrid()) + ", detail " +
        std::to_string(report->ShowsDetail()) + ", groups " + List(As<XChRepGroupItem>(groups), [](const XPtr<XChRepGroupItem>& item) {
          XPtr<XIterator> summaries;
          item->EnumSummaries(&summaries);
          return std::to_string(item->GetFieldDef(nullptr)) + Ids(summaries);
        }) +
        ", sorts " + List(As<XChRepSortItem>(sorts), [](const XPtr<XChRepSortItem>& item) {
          return std::to_string(item->GetFieldDef(nullptr)) + (item->IsDescending() ? " down" : " up");
        }) +
        ", columns " + List(As<XChRepSelItem>(columns), [](const XPtr<XChRepSelItem>& item) { return std::to_string(item->GetFieldDef(nullptr)); });
  }

  void Directory(XChIndex* index) {
    XPtr<XIterator> items;
    index->EnumItems(&items);
    m_lines["directory " + std::to_string(index->GetId())] = NameAndValue(index) + ", items " + Ids(items);
  }

  // The field ids in their order, then one part per value.
  static std::string Values(XIterator* fieldVals) {
    const auto values = As<XChFieldVal>(fieldVals);
    std::string text = "values " + List(values, [](const XPtr<XChFieldVal>& value) { return std::to_string(value->GetId()); });
    for (const auto& value : values) text += ", " + Value(value->GetId(), value);
    return text;
  }
  static std::string Value(LONG fieldId, XChFieldVal* value) {
    return "value#" + std::to_string(fieldId) + "=(" + (value ? NameAndValue(value) : std::string("none")) + ")";
  }

  void Scenario(XChScenario* scenario) {
    const std::string path = "scenario " + std::to_string(scenario->GetId());
    XPtr<XIterator> hierarchies, charts, offices, persons;
    scenario->EnumHierarchies(&hierarchies);
    scenario->EnumCharts(&charts);
    scenario->EnumOffices(&offices);
    scenario->EnumPersons(&persons);
    m_lines[path] = NameAndValue(scenario) + ", hierarchies " + Ids(hierarchies) + ", charts " + Ids(charts) + ", offices " +
                    Ids(offices) + ", persons " + Ids(persons);
    for (const auto& office : As<XChOffice>(offices)) {
      XPtr<XIterator> records, values;
      office->EnumRecords(&records);
      office->EnumFieldVals(&values);
      m_lines[path + "/office " + std::to_string(office->GetId())] =
          "person " + std::to_string(office->GetPersonId()) + ", records " + Ids(records) + ", " + Values(values);
    }
    for (const auto& person : As<XChPerson>(persons)) {
      XPtr<XIterator> officesHeld, values;
      person->EnumOffices(&officesHeld);
      person->EnumFieldVals(&values);
      XPtr<XChPerson> reference;
      person->GetReference(&reference);
      m_lines[path + "/person " + std::to_string(person->GetId())] = NameAndValue(person) + ", offices " + Ids(officesHeld) +
                                                                   ", refers to " + Ref(reference) + ", " + Values(values);
    }
    for (const auto& hierarchy : As<XChHierarchy>(hierarchies)) Hierarchy(hierarchy, path);
    for (const auto& chart : As<XChart>(charts)) Chart(chart, path + "/chart " + std::to_string(chart->GetId()));
  }

  void Hierarchy(XChHierarchy* hierarchy, const std::string& scenarioPath) {
    const std::string path = scenarioPath + "/hierarchy " + std::to_string(hierarchy->GetId());
    XPtr<XIterator> charts, records;
    hierarchy->EnumCharts(&charts);
    hierarchy->EnumRecords(&records);
    XProject* project = dynamic_cast<XObject*>(hierarchy) ? dynamic_cast<XObject*>(hierarchy)->GetProject() : nullptr;
    m_lines[path] = "charts " + Ids(charts) + ", records " + Ids(records) + ", counted boxes " +
                    std::to_string(project ? project->CountBoxes(hierarchy) : -1);
    for (const auto& record : As<XChRecord>(records)) {
      XPtr<XChBackBone> parent;
      const LONG parentKind = record->GetParent(&parent);
      XPtr<XChOffice> office;
      record->GetOffice(&office);
      XPtr<XIterator> boxes;
      record->EnumBoxes(&boxes);
      m_lines[path + "/record " + std::to_string(record->GetId())] =
          "depth " + std::to_string(record->GetDepth()) + ", kind " + std::to_string(record->GetKind()) + ", parent " +
          Ref(parent) + " kind " + std::to_string(parentKind) + ", office " + Ref(office) + ", boxes " + Ids(boxes);
    }
  }

  void Chart(XChart* chart, const std::string& path) {
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    XPtr<XChExpGroup> filter;
    XPtr<XChProfile> profile;
    XPtr<XChReport> report;
    XPtr<XChIndex> index;
    chart->GetFilterGroup(&filter);
    chart->GetProfile(&profile);
    chart->GetReport(&report);
    chart->GetIndex(&index);
    XPtr<XIterator> subCharts, second, drawings, bound, lines;
    chart->EnumSubCharts(&subCharts);
    chart->EnumSubCharts2(&second);
    chart->EnumDrawings(&drawings);
    chart->EnumBoundDrawings(&bound);
    chart->EnumAuxLines(&lines);
    XPtr<XChClamping> rules;
    chart->GetClamping(&rules);
    m_lines[path] = NameAndValue(chart) + ", hierarchy " + Ref(hierarchy) + ", filter " + Ref(filter) + ", profile " +
                    Ref(profile) + ", report " + Ref(report) + ", directory " + Ref(index) + ", sub-charts " + Ids(subCharts) +
                    ", second list " + Ids(second) + ", drawings " + Ids(drawings) + ", bound drawings " + Ids(bound) +
                    ", auxiliary lines " + Ids(lines) + ", rules " + Rules(rules);
    for (const auto& drawing : Items(drawings)) Drawing(drawing, path);
    for (const auto& drawing : Items(bound)) Drawing(drawing, path);
    std::set<LONG> seen;
    for (const auto& subChart : As<XChSubChart>(subCharts)) SubChart(subChart, path, seen);
    for (const auto& subChart : As<XChSubChart>(second))
      if (!seen.count(subChart->GetId())) SubChart(subChart, path, seen);
  }

  void Drawing(vlx::XObj* object, const std::string& chartPath) {
    auto* drawing = dynamic_cast<XChDrawing*>(object);
    if (!drawing) return;
    CDrawingStyle style;
    drawing->GetDrawingStyle(style);
    m_lines[chartPath + "/drawing " + Ref(object)] = "type " + std::to_string(style.drawingType) + ", binding " +
                                                    std::to_string(style.binding) + " to " + Ref(style.anchor.get());
  }

  void SubChart(XChSubChart* subChart, const std::string& chartPath, std::set<LONG>& seen) {
    seen.insert(subChart->GetId());
    const std::string path = chartPath + "/sub-chart " + std::to_string(subChart->GetId());
    XPtr<XChPosition> root, link;
    XPtr<XChSubChart> parent;
    subChart->GetRootBox(&root);
    subChart->GetParent(&parent, &link);
    XPtr<XIterator> titles, drawings;
    subChart->EnumSubTitles(&titles);
    subChart->EnumBoundDrawings(&drawings);
    m_lines[path] = NameAndValue(subChart) + ", root " + Ref(root) + ", parent " + Ref(parent) + " at " + Ref(link) +
                    ", titles " + List(As<XChSubTitle>(titles), [](const XPtr<XChSubTitle>& title) {
                      XVariant text;
                      title->GetPlainText(text, false);
                      return Show(text);
                    }) +
                    ", drawings " + Ids(drawings) + ", levels " + std::to_string(subChart->GetMaxLevel());
    if (XChPosition* top = TopBox(subChart)) Children(top, path);
  }

  // The invisible box the sub-chart's boxes hang under: the walk of its boxes starts there.
  static XChPosition* TopBox(XChSubChart* subChart) {
    XChPosition* top = nullptr;
    subChart->ForEachBox([](XChPosition* box, void* first) {
      if (!*static_cast<XChPosition**>(first)) *static_cast<XChPosition**>(first) = box;
    }, &top, false, false);
    return top;
  }

  // Every box below the box, hidden ones too, each before its subordinates.
  void Children(XChPosition* box, const std::string& subChartPath) {
    XPtr<XIterator> children;
    box->EnumChildrenAll(&children);
    for (const auto& child : As<XChPosition>(children)) {
      Box(child, subChartPath);
      Children(child, subChartPath);
    }
  }

  void Box(XChPosition* box, const std::string& subChartPath) {
    XPtr<XChPosition> parent, superior;
    box->GetParentAll(&parent);
    box->GetSuperiorAll(&superior);
    XPtr<XChRecord> record;
    box->GetRecord(&record);
    XPtr<XChOffice> office;
    box->GetOffice(&office);
    XPtr<XChSubChart> subChart, opened;
    XPtr<XChPosition> openedTop;
    box->GetSubChart(&subChart);
    box->GetOpenedSubChart(&opened, &openedTop);
    XPtr<XIterator> children, fields, drawings, connectors;
    box->EnumChildrenAll(&children);
    box->EnumFields(&fields);
    box->EnumDrawings(&drawings);
    box->EnumConnectors(&connectors);
    CBranchLayout branch;
    box->GetBranchLayout(branch);
    CBoxStyle look;
    box->GetBoxStyle(look, 1);
    m_lines[subChartPath + "/box " + std::to_string(box->GetId())] =
        "kind " + std::to_string(box->GetKind()) + ", flags " + Hex(box->GetFlags(0)) + ", branch style " +
        std::to_string(branch.style) + " option " + std::to_string(branch.branchOption) + ", parent " + Ref(parent) +
        ", superior " + Ref(superior) + ", record " + Ref(record) + ", office " + Ref(office) + ", children " +
        Ids(children) + ", fields " + List(As<XChField>(fields), [](const XPtr<XChField>& field) { return std::to_string(field->GetId()); }) +
        shownValues(fields) + ", sub-chart " + Ref(subChart) + ", opens " + Ref(opened) + ", drawings " + Ids(drawings) + ", connectors " +
        List(As<XChConnector>(connectors), [](const XPtr<XChConnector>& line) {
          return std::to_string(line->IsHidden() | line->GetArrows());
        }) +
        ", fill " + Hex(look.background.color);
  }

  static std::string shownValues(XIterator* fields) {
    std::string text;
    for (const auto& field : As<XChField>(fields)) {
      XPtr<XChFieldVal> value;
      field->GetFieldVal(&value);
      text += ", " + Value(field->GetId(), value);
    }
    return text;
  }

  Lines& m_lines;
};

// The parts of a line, split at the commas outside brackets and braces, by name: the text before
// their first space or "=", numbered from the second on where a name comes again.
CProjectSnapshot::Parts Split(const std::string& line) {
  std::vector<std::string> texts(1);
  int depth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    depth += (c == '[' || c == '{' || c == '(') - (c == ']' || c == '}' || c == ')');
    if (depth == 0 && c == ',' && i + 1 < line.size() && line[i + 1] == ' ') {
      texts.emplace_back();
      ++i;
    } else {
      texts.back() += c;
    }
  }
  // Each name keeps the number its next repeat tries, so that a line of many parts of one name
  // splits in linear time.
  CProjectSnapshot::Parts parts;
  std::map<std::string, int> nextNumber;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    const std::string name = text.substr(0, text.find_first_of(" ="));
    std::string key = name;
    int& next = nextNumber.try_emplace(name, 2).first->second;
    while (parts.count(key)) key = name + "#" + std::to_string(next++);
    parts[key] = text;
  }
  return parts;
}

std::string Joined(const CProjectSnapshot::Parts& parts, const CProjectSnapshot::Parts& leaving) {
  std::string text;
  for (const auto& [key, part] : parts) {
    const auto other = leaving.find(key);
    if (other == leaving.end() || other->second != part) text += (text.empty() ? "" : ", ") + part;
  }
  return text;
}

// The path with the id of its last object left out: the objects of that kind at that place.
std::string KindPath(const std::string& path) {
  const size_t last = path.find_last_of("/ :");
  return path.substr(0, last == std::string::npos ? 0 : last + 1) + "*";
}

std::string WholeObject(const std::string& path) { return "object " + path; }
std::string PartOfKind(const std::string& path, const std::string& key) { return "part " + KindPath(path) + " " + key; }

}  // namespace

CProjectSnapshot CProjectSnapshot::Of(XProject* project) {
  CProjectSnapshot snapshot;
  if (!project) return snapshot;
  Lines lines;
  CTypedWalk(lines).Project(project);
  if (XDataUnknown* data = project->QueryData()) CStoredValues(&lines, "stored").Visit(data);
  for (const auto& [path, line] : lines) snapshot.m_objects[path] = Split(line);
  return snapshot;
}

CProjectSnapshot CProjectSnapshot::WithChange(const CProjectSnapshot& from, const CProjectSnapshot& to) const {
  CProjectSnapshot result = *this;
  std::set<std::string> paths;
  for (const auto& [path, parts] : from.m_objects) paths.insert(path);
  for (const auto& [path, parts] : to.m_objects) paths.insert(path);
  for (const std::string& path : paths) {
    const auto before = from.m_objects.find(path), after = to.m_objects.find(path);
    if (after == to.m_objects.end()) {
      result.m_objects.erase(path);
    } else if (before == from.m_objects.end()) {
      result.m_objects[path] = after->second;
    } else if (const auto held = result.m_objects.find(path); held != result.m_objects.end()) {
      Parts& parts = held->second;
      std::set<std::string> keys;
      for (const auto& [key, part] : before->second) keys.insert(key);
      for (const auto& [key, part] : after->second) keys.insert(key);
      for (const std::string& key : keys) {
        const auto was = before->second.find(key), is = after->second.find(key);
        const bool had = was != before->second.end(), has = is != after->second.end();
        if (had == has && (!had || was->second == is->second)) continue;
        if (has) parts[key] = is->second;
        else parts.erase(key);
      }
    }
  }
  return result;
}

std::set<std::string> CProjectSnapshot::DifferingParts(const CProjectSnapshot& other) const {
  std::set<std::string> names;
  for (const auto* side : {this, &other}) {
    const CProjectSnapshot& opposite = side == this ? other : *this;
    for (const auto& [path, parts] : side->m_objects) {
      const auto there = opposite.m_objects.find(path);
      if (there == opposite.m_objects.end()) {
        names.insert(WholeObject(path));
        continue;
      }
      for (const auto& [key, part] : parts) {
        const auto match = there->second.find(key);
        if (match == there->second.end() || match->second != part) names.insert(PartOfKind(path, key));
      }
    }
  }
  return names;
}

CProjectSnapshot CProjectSnapshot::Without(const std::set<std::string>& names) const {
  CProjectSnapshot result;
  for (const auto& [path, parts] : m_objects) {
    if (names.count(WholeObject(path))) continue;
    Parts& kept = result.m_objects[path];
    for (const auto& [key, part] : parts)
      if (!names.count(PartOfKind(path, key))) kept[key] = part;
  }
  return result;
}

std::string CProjectSnapshot::DifferenceTo(const CProjectSnapshot& other, size_t limit) const {
  std::set<std::string> paths;
  for (const auto& [path, parts] : m_objects) paths.insert(path);
  for (const auto& [path, parts] : other.m_objects) paths.insert(path);
  std::string text;
  size_t differing = 0;
  for (const std::string& path : paths) {
    const auto mine = m_objects.find(path), theirs = other.m_objects.find(path);
    const bool inMine = mine != m_objects.end(), inTheirs = theirs != other.m_objects.end();
    if (inMine && inTheirs && mine->second == theirs->second) continue;
    if (++differing > limit) continue;
    const Parts none;
    text += "  " + path + "\n";
    text += "    - " + (inMine ? Joined(mine->second, inTheirs ? theirs->second : none) : "(none)") + "\n";
    text += "    + " + (inTheirs ? Joined(theirs->second, inMine ? mine->second : none) : "(none)") + "\n";
  }
  if (differing > limit) text += "  ... and " + std::to_string(differing - limit) + " more\n";
  return text;
}

}  // namespace snapshot
