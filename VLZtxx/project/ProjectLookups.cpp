// The project's lookups, creation operations, walks, mode and parameters.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/TextHelpers.h"
#include "charts/boxlayout/CreateDefaultL6Layout.h"
#include "charts/chart/CChart.h"
#include "charts/copies/CFullCopy.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCast.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/scenarios/CScenario.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "platform/Secret.h"

namespace vlx {

namespace {

constexpr LONG kNewId = -1;
constexpr LONG kMainSubTitle = 0;
constexpr DWORD kStandIn = 0x4;  // a box that stands for one shown elsewhere

// Path of the position walks down to the sub-charts. Each sub-chart's tree follows from its top
// box, a box before the boxes below it.
constexpr LONG kSubChartPath[] = {kScenarioClass, kHierarchyClass, kChartClass, kSubChartClass};

struct PositionVisit {
  XPositionCallback callback;
  void* context;
  bool boxesOnly;
};

// Calls fn with each related object of the class, in the owner's order.
template <class Fn>
void ForEachSubObject(XDataUnknown* owner, LONG classId, Fn&& fn) {
  auto* data = dynamic_cast<CDataUnknown*>(owner);
  XPtr<XIterator> related;
  if (!data || !data->GetSubObjects(classId, &related) || !related) return;
  related->Restart();
  for (XPtr<XObj> item; related->GetNext(&item);)
    if (XPtr<XDataUnknown> object(item.get()); object) fn(object.get());
}

// A stack of its own, so that a branch of any depth is walked: the boxes below one go on it last
// first, so that the first of them comes next.
void visitTree(XDataUnknown* top, const PositionVisit& visit) {
  std::vector<XPtr<XDataUnknown>> pending{XPtr<XDataUnknown>(top)};
  std::vector<XPtr<XDataUnknown>> below;
  while (!pending.empty()) {
    const XPtr<XDataUnknown> object = std::move(pending.back());
    pending.pop_back();
    XPtr<XChPosition> box(static_cast<XObj*>(object.get()));
    if (!box) continue;
    const LONG kind = box->GetKind();
    if (!visit.boxesOnly || (kind >= 2 && kind <= 4)) visit.callback(box, visit.context);
    below.clear();
    ForEachSubObject(object.get(), kPositionClass, [&](XDataUnknown* child) { below.emplace_back(child); });
    pending.insert(pending.end(), std::make_move_iterator(below.rbegin()), std::make_move_iterator(below.rend()));
  }
}

void visitSubChart(XDataUnknown* subChart, void* context) {
  const auto& visit = *static_cast<const PositionVisit*>(context);
  ForEachSubObject(subChart, kPositionClass, [&](XDataUnknown* top) { visitTree(top, visit); });
}

}  // namespace

template <class I>
bool CProject::findAs(LONG classId, LONG id, I** out) {
  XPtr<XDataUnknown> found;
  if (GetSubObject(classId, id, &found)) {
    XPtr<I> wanted(static_cast<XObj*>(found.get()));
    if (wanted) return XObjCopyRef(wanted.get(), out);
  }
  return XNoInterface(out);
}

void CProject::enumerate(LONG classId, XIterator** out) {
  if (!out) return;
  if (!GetSubObjects(classId, out) || !*out) {
    XPtr<XIterator> none(new CFakeIterator(nullptr));
    XObjCopyRef(none.get(), out);
  }
}

CDataUnknown* CProject::createChild(LONG classId, LONG id) {
  if (id == kNewId) id = NextKey(classId);
  if (id == kNewId) return nullptr;
  return dynamic_cast<CDataUnknown*>(Create(this, classId, id, nullptr));
}

template <class I>
LONG CProject::createAs(LONG classId, I** out, LONG id) {
  CAutoUpdate update(static_cast<XProject*>(this));
  CDataUnknown* made = createChild(classId, id);
  XPtr<I> wanted;
  if (made) wanted = XPtr<I>(static_cast<XObj*>(made));
  if (!wanted) return XNoInterface(out), -1;
  XObjCopyRef(wanted.get(), out);
  return made->GetKey();
}

int CProject::EnumFieldDefsByCategory(int category, XIterator** fieldDefs) {
  XPtr<CStdListIterator> matching(new CStdListIterator);
  for (CDataUnknown* object : m_registry.Listed(kFieldDefClass)) {
    XPtr<XChFieldDef> fieldDef(static_cast<XObj*>(object));
    if (fieldDef && ((static_cast<DWORD>(fieldDef->GetSchema()) >> 8) & 0xFF) == static_cast<DWORD>(category))
      matching->push_back(static_cast<XObj*>(object));
  }
  if (matching->empty()) return XNoInterface(fieldDefs), 0;
  matching->Restart();
  XObjCopyRef(static_cast<XIterator*>(matching.get()), fieldDefs);
  return static_cast<int>(matching->size());
}

void CProject::EnumFieldDefs(XIterator** out) { enumerate(kFieldDefClass, out); }
bool CProject::GetFieldDef(LONG id, XChFieldDef** out) { return findAs(kFieldDefClass, id, out); }
LONG CProject::CreateFieldDef(XChFieldDef** out, LONG id) { return createAs(kFieldDefClass, out, id); }
void CProject::EnumScenarios(XIterator** out) { enumerate(kScenarioClass, out); }
bool CProject::GetScenario(LONG id, XChScenario** out) { return findAs(kScenarioClass, id, out); }
void CProject::EnumEasyDesigns(XIterator** out) { enumerate(kEasyDesignClass, out); }
bool CProject::GetEasyDesign(LONG id, XChEasyDesign** out) { return findAs(kEasyDesignClass, id, out); }
void CProject::EnumBoxDesigns(XIterator** out) { enumerate(kBoxDesignClass, out); }
bool CProject::GetBoxDesign(LONG id, XChBoxDesign** out) { return findAs(kBoxDesignClass, id, out); }
LONG CProject::CreateBoxDesign(XChBoxDesign** out, LONG id) { return createAs(kBoxDesignClass, out, id); }
void CProject::EnumCriteria(XIterator** out) { enumerate(kCriteriaClass, out); }
bool CProject::GetCriteria(LONG id, XChCriteria** out) { return findAs(kCriteriaClass, id, out); }
LONG CProject::CreateCriteria(XChCriteria** out, LONG id) { return createAs(kCriteriaClass, out, id); }
void CProject::EnumRefGroups(XIterator** out) { enumerate(kRefGroupClass, out); }
bool CProject::GetRefGroup(LONG id, XChExpGroup** out) { return findAs(kRefGroupClass, id, out); }
void CProject::EnumProfiles(XIterator** out) { enumerate(kProfileClass, out); }
bool CProject::GetProfile(LONG id, XChProfile** out) { return findAs(kProfileClass, id, out); }
LONG CProject::CreateProfile(XChProfile** out) { return createAs(kProfileClass, out, kNewId); }
void CProject::EnumReports(XIterator** out) { enumerate(kReportClass, out); }
bool CProject::GetReport(LONG id, XChReport** out) { return findAs(kReportClass, id, out); }
LONG CProject::CreateReport(XChReport** out) { return createAs(kReportClass, out, kNewId); }
void CProject::EnumConstants(XIterator** out) { enumerate(kConstantClass, out); }
bool CProject::GetConstant(LONG id, XChConstant** out) { return findAs(kConstantClass, id, out); }
void CProject::EnumIndexes(XIterator** out) { enumerate(kIndexClass, out); }
bool CProject::GetIndex(LONG id, XChIndex** out) { return findAs(kIndexClass, id, out); }
LONG CProject::CreateIndex(XChIndex** out) { return createAs(kIndexClass, out, kNewId); }

// A scenario made from another is a full copy of it, in one update with its creation.
LONG CProject::CreateScenario(XChScenario** out, XChScenario* source) {
  CAutoUpdate update(static_cast<XProject*>(this));
  XPtr<XChScenario> made;
  const LONG id = createAs(kScenarioClass, &made, kNewId);
  if (id != -1 && source) {
    const bool copying = std::exchange(m_copyingScenario, true);
    CFullCopy(made.get()).Prepare(source);
    m_copyingScenario = copying;
    if (auto* scenario = dynamic_cast<CScenario*>(made->QueryData())) scenario->TakeChartOrder(source);
  }
  XObjCopyRef(made.get(), out);
  return id;
}

// A text for a sub-title: the host's rich-text service, when there is one, gives the property the
// style of the text; the plain text is what the sub-title shows.
XPtr<XProperty> CProject::titleProperty(XChSubTitle* subTitle, const WCHAR* text) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_TEXT);
  subTitle->GetTextProp(property.get());
  XRichText* rich = GetIFHolder() ? GetIFHolder()->getRichText() : nullptr;
  if (auto* style = dynamic_cast<CTextStyle*>(property.get()); style && rich) {
    rich->SetTextW(text, *style);
    std::u16string rtf;
    rich->GetRichTextAndRelease(*style, rtf);
  }
  return property;
}

LONG CProject::CreateNamedScenario(XChScenario** out, const WCHAR* title, bool box) {
  XNoInterface(out);
  CAutoUpdate update(static_cast<XProject*>(this));
  CreateDefaultL6Layout(this);  // before the first box, which starts from it
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  if (createAs(kScenarioClass, &scenario, kNewId) == -1 || scenario->CreateHierarchy(&hierarchy) == -1 ||
      !hierarchy || hierarchy->CreateChart(&chart) == -1 || !chart || !chart->GetMainSubChart(&subChart) || !subChart)
    return -1;
  XPtr<XChSubTitle> main;
  if (title && subChart->GetSubTitle(kMainSubTitle, &main) && main) {
    const XPtr<XProperty> property = titleProperty(main, title);
    ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property.get()), main.get()));
    ExecuteCommand(XCommand(title, main.get()));
  }
  if (auto* tree = dynamic_cast<CHierarchy*>(hierarchy.get()); box && tree && subChart->GetTopBox())
    CTreeEdits(*tree).InsertSubordinate(nullptr, subChart->GetTopBox(), kNewId);
  XObjCopyRef(scenario.get(), out);
  return scenario->GetId();
}

bool CProject::GetFirstSubChart(XChSubChart** out) {
  if (!m_currentSubChart || m_currentSubChart->GetKey() == -1) return XNoInterface(out);
  XPtr<XChSubChart> subChart(static_cast<XObj*>(m_currentSubChart.get()));
  return XObjCopyRef(subChart.get(), out);
}

bool CProject::builtInIndex(LONG id, XChIndex** out, bool evenIfEmpty) {
  XPtr<XChIndex> index;
  if (!findAs(kIndexClass, id, &index)) return XNoInterface(out);
  if (!evenIfEmpty) {
    XPtr<XIterator> items;
    index->EnumItems(&items);
    if (XIterCount(items) == 0) return XNoInterface(out);
  }
  return XObjCopyRef(index.get(), out);
}

bool CProject::GetFirstBuiltInIndex(XChIndex** out, bool evenIfEmpty) { return builtInIndex(-1, out, evenIfEmpty); }

bool CProject::GetSecondBuiltInIndex(XChIndex** out, bool evenIfEmpty) { return builtInIndex(-2, out, evenIfEmpty); }

bool CProject::FindConstant(const WCHAR* name, XVariant* value, XChConstant** out) {
  if (value) value->Reset();
  if (!name || !*name) return XNoInterface(out);
  for (const auto& [id, object] : m_registry.Keyed(kConstantClass)) {
    if (object->GetName().Compare(name) != 0) continue;
    XPtr<XChConstant> constant(static_cast<XObj*>(object));
    XObjCopyRef(constant.get(), out);
    XVariant read;
    const bool hasValue = static_cast<XObject*>(object)->GetValue(value ? value : &read);
    return constant && hasValue;
  }
  return XNoInterface(out);
}

void CProject::walk(const LONG* path, size_t length, XDataUnknown* from, void (*visit)(XDataUnknown*, void*),
                    void* context) {
  if (length == 0) return visit(from, context);
  ForEachSubObject(from, path[0], [&](XDataUnknown* child) { walk(path + 1, length - 1, child, visit, context); });
}

void CProject::ForEachPosition(XPositionCallback callback, void* context) {
  if (!callback) return;
  PositionVisit visit{callback, context, false};
  walk(kSubChartPath, std::size(kSubChartPath), this, visitSubChart, &visit);
}

void CProject::ForEachBox(XPositionCallback callback, void* context) {
  if (!callback) return;
  PositionVisit visit{callback, context, true};
  walk(kSubChartPath, std::size(kSubChartPath), this, visitSubChart, &visit);
}

void CProject::ListCharts(std::vector<XPtr<CChart>>& charts) {
  LoadOnDemand(kOnDemandChildren);
  charts.clear();
  for (CDataUnknown* object : m_registry.Listed(kScenarioClass))
    if (auto* scenario = XCast<CScenario>(object))
      for (CChart* chart : scenario->Cache().Charts()) charts.emplace_back(chart);
}

// The boxes of each hierarchy's first chart in the scenarios' chart lists, stand-ins left out.
LONG CProject::CountBoxes(XChHierarchy* hierarchy) {
  std::map<XChHierarchy*, LONG> counts;
  auto countBox = [](XChPosition* box, void* count) {
    if (!(box->GetFlags(0) & kStandIn)) ++*static_cast<LONG*>(count);
  };
  ForEachSubObject(this, kScenarioClass, [&](XDataUnknown* object) {
    XPtr<XChScenario> scenario(static_cast<XObj*>(object));
    XPtr<XIterator> charts;
    if (scenario) scenario->EnumCharts(&charts);
    if (charts) charts->Restart();
    for (XPtr<XObj> item; charts && charts->GetNext(&item);) {
      XPtr<XChart> chart(item.get());
      XPtr<XChHierarchy> of;
      if (chart) chart->GetHierarchy(&of);
      if (!of || (hierarchy && of.get() != hierarchy) || counts.count(of.get())) continue;
      chart->ForEachBox(countBox, &counts[of.get()], 1, 0);
    }
  });
  LONG largest = 0;
  for (const auto& [counted, count] : counts) largest = std::max(largest, count);
  return largest;
}

XAccessFilter* CProject::GetAccessFilter() { return CDataFactory::GetAccessFilter(); }

XIFHolder* CProject::GetIFHolder() { return CDataFactory::GetIFHolder(); }

XObj* CProject::FindObject(LONG id, LONG classId) {
  const auto key = static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(classId)) << 32) | static_cast<DWORD>(id));
  return static_cast<XObj*>(m_registry.FindByKey64(key));
}

// A key that another object holds keeps its entry.
void CProject::AddToKeyIndex(XDataUnknown* object) {
  auto* chartObject = XCast<XObject>(object);
  if (!chartObject) return;
  const LONGLONG key = chartObject->GetKey64();
  if (!m_registry.AddKey(key, object)) {
    if (m_registry.FindByKey64(key) != object) SetStatus(kStatusFailed, false);
    return;
  }
  if (static_cast<LONG>(key >> 32) == kClassId) m_highestSerial = std::max(m_highestSerial, static_cast<LONG>(key));
}

// Each object keyed by a serial takes a new one as it is made from the file, before its stored key.
void CProject::TakeSerialsAsRead() { m_highestSerial += static_cast<LONG>(m_registry.CountKeysOf(kClassId)); }

void CProject::RemoveFromKeyIndex(XDataUnknown* object) {
  auto* chartObject = XCast<XObject>(object);
  if (!chartObject) return;
  m_registry.RemoveKey(chartObject->GetKey64(), object);
}

LONG CProject::GetMarkedFieldDef(XChFieldDef** out, bool* flag) {
  if (flag) *flag = false;  // the project-style flag is read with the project's style record
  XPtr<XChFieldDef> marked(static_cast<XObj*>(m_markedFieldDef.get()));
  if (!marked) return XNoInterface(out), -1;
  XObjCopyRef(marked.get(), out);
  return m_markedFieldDef->GetKey();
}

LONG CProject::GetRoleFieldDefId(LONG role) {
  if (role != 1 && role != 2) return -1;
  const Held& fieldDef = m_roleFieldDefs[role - 1];
  return fieldDef ? fieldDef->GetKey() : -1;
}

// --- Parameters ---

namespace {

LONG parameterIndex(LONG index) { return index < 0 ? 0 : index; }

// Asked for with this index, the file password comes as its record sealed under the user's own
// key: a holder can keep it and give it back, but never reads it.
constexpr LONG kSealedPasswordIndex = -1;

// Sealed in the form that keys a file: a text in its prepared bytes, a byte block as it stands.
bool SealedPassword(const XVariant& password, XVariant& sealed) {
  XVariant prepared;
  if (password.Tag() == XVariant::kText) nsAW::PreparePwdW(password.GetText(), prepared);
  const XVariant& bytes = password.Tag() == XVariant::kText ? prepared : password;
  std::string text;
  if (!bytes.GetBytes() || bytes.GetLength() == 0 ||
      !secret::Seal(std::string_view(reinterpret_cast<const char*>(bytes.GetBytes()), bytes.GetLength()), text))
    return false;
  sealed.SetBytes(static_cast<DWORD>(text.size()), text.data());
  return true;
}

// A sealed record given back is opened; one that does not open (another user's, or changed)
// holds no password. Any other value is the password as it stands.
XVariant OpenedPassword(const XVariant& value) {
  const BYTE* bytes = value.Tag() == XVariant::kBytes ? value.GetBytes() : nullptr;
  const std::string_view given = bytes ? std::string_view(reinterpret_cast<const char*>(bytes), value.GetLength()) : std::string_view();
  if (!bytes || !secret::IsSealed(given)) return value;
  XVariant opened;
  std::string key;
  if (secret::Open(given, key) && !key.empty()) opened.SetBytes(static_cast<DWORD>(key.size()), key.data());
  return opened;
}

}  // namespace

bool CProject::GetParameterValue(LONG id, LONG index, XVariant& value) {
  value.Reset();
  if (id == kPasswordParameter) {
    // Never handed out as text: sealed, or only whether one is held and of which form.
    const LONG flags = m_identity.GetPasswordFlags();
    if (!flags) return false;
    if (index == kSealedPasswordIndex) return SealedPassword(m_identity.GetFilePassword(), value);
    value.SetTag5(flags);
    return true;
  }
  CDataUnknown* parameter = m_registry.FindPair(id, parameterIndex(index));
  return parameter && parameter->GetValue(value);
}

bool CProject::GetParameter(LONG id, LONG index, XObject** out) {
  CDataUnknown* parameter = m_registry.FindPair(id, parameterIndex(index));
  if (id == kPasswordParameter || !parameter) return XNoInterface(out);
  return XObjCopyRef(static_cast<XObject*>(parameter), out);
}

void CProject::SetParameterValue(LONG id, LONG index, const XVariant& value) {
  if (id == kPasswordParameter) {
    m_identity.SetFilePassword(OpenedPassword(value));  // transient: not a parameter object, so never saved or copied
    return;
  }
  const LONG key = parameterIndex(index);
  if (!m_registry.FindPair(id, key)) {
    XCommand create(kCreateCode, nullptr, static_cast<XProject*>(this));
    create.value.SetTwoLongs(key, id);
    ExecuteCommand(create);
  }
  if (CDataUnknown* parameter = m_registry.FindPair(id, key)) parameter->SetValue(value);
}

void CProject::RemoveParameter(LONG id, LONG index) {
  if (id == kPasswordParameter) {
    m_identity.SetFilePassword(XVariant());
    return;
  }
  if (CDataUnknown* parameter = m_registry.FindPair(id, parameterIndex(index)))
    ExecuteCommand(XCommand(static_cast<XDataUnknown*>(parameter)));
}

LONG CProject::CreateConstant(XChConstant** out, const WCHAR* name, LONG valueType) {
  if (!name || !*name) {
    XChConstant* held = out ? *out : nullptr;
    return held ? held->GetId() : -1;
  }
  XPtr<XChConstant> existing;
  FindConstant(name, nullptr, &existing);
  if (existing) return XObjCopyRef(existing.get(), out), existing->GetId();
  if (out) *out = nullptr;
  if (valueType != XVariant::kText && valueType != XVariant::kLong && valueType != XVariant::kNumber &&
      valueType != XVariant::kDate)
    return -1;
  CAutoUpdate update(static_cast<XProject*>(this));
  XPtr<XChConstant> made;
  const LONG id = createAs(kConstantClass, &made, -1);
  if (!made) return -1;
  XPtr<XProperty> property;
  XCreateProp(&property, XP_CONSTANT);
  if (auto* style = dynamic_cast<CConstantStyle*>(property.get())) {
    style->value.SetString(name);
    style->valueType = valueType;
    style->members = CConstantStyle::M_VALUE | CConstantStyle::M_VALUE_TYPE;
    ExecuteCommand(XCommand(static_cast<XObj*>(property.get()), static_cast<XObj*>(made.get())));
  }
  XObjCopyRef(made.get(), out);
  return id;
}

LONG CProject::CreateRefGroup(XChExpGroup** out) {
  CAutoUpdate update(static_cast<XProject*>(this));
  const LONG id = CreateCriteria(nullptr, kNewId);
  XPtr<XChExpGroup> group;
  if (id == -1 || !GetRefGroup(id, &group)) return XNoInterface(out), -1;
  XPtr<XProperty> property;
  XCreateProp(&property, XP_EXP_GROUP);
  if (auto* style = dynamic_cast<CExpGroupStyle*>(property.get())) {
    style->active = 1;
    style->members = CExpGroupStyle::M_ACTIVE;
    ExecuteCommand(XCommand(static_cast<XObj*>(property.get()), static_cast<XObj*>(group.get())));
  }
  XObjCopyRef(group.get(), out);
  return id;
}

}  // namespace vlx

void XChProject::PutBinaryParam(int id, const XVariant* value, LONG index) {
  if (value && value->Tag() == XVariant::kBytes) SetParameterValue(id, index, *value);
}
