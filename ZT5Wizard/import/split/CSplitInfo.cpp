#include "ZT5Wizard/CSplitInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <utility>
#include <vector>

#include "VLZtsm/CExprExcept.h"
#include "import/hierarchy/ChartWalk.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "platform/CodePage.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XVariant.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kSection = u"SplitInfo";
constexpr const WCHAR* kConditionKey = u"LevelCondition";
constexpr int32_t kMaxBranchCount = 99;

int32_t ValidBranchCount(int32_t count) {
  return count >= 1 && count <= kMaxBranchCount ? count : CSplitInfo::kDefaultBranchCount;
}

CString FieldName(vlx::XObj* field) {
  auto* object = dynamic_cast<XObject*>(field);
  return object && object->HasName() ? object->GetName() : CString(u"--invalid name--");
}

XProject* ProjectOf(XChSubChart* subChart) {
  auto* owner = dynamic_cast<XObject*>(subChart);
  return owner ? owner->GetProject() : nullptr;
}

// The first field of the project, in its own order, that bears exactly this name.
XPtr<vlx::XObj> FieldNamed(XProject* project, const CString& name) {
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item)) {
    auto* object = dynamic_cast<XObject*>(item.get());
    if (object && object->HasName() && object->GetName() == name) return item;
    item = nullptr;
  }
  return nullptr;
}

// Field references of a stored condition resolve among the project's.
class CProjectFields : public expression::IFieldDefHolder {
public:
  explicit CProjectFields(XProject* project) : m_project(project) {}

  bool ResolveFieldDef(LONG id, vlx::XObj** field) override {
    XPtr<XChFieldDef> found;
    return m_project->GetFieldDef(id, &found) && found && XObjCopyRef(static_cast<vlx::XObj*>(found.get()), field);
  }
  bool ResolveConstant(LONG id, vlx::XObj** constant) override {
    XPtr<XChConstant> found;
    return m_project->GetConstant(id, &found) && found && XObjCopyRef(static_cast<vlx::XObj*>(found.get()), constant);
  }

private:
  XProject* m_project;
};

// Null when the bytes hold no whole condition.
XPtr<CExpression> ParseCondition(const BYTE* data, size_t bytes, XProject* project) {
  const BYTE* pos = data;
  CProjectFields fields(project);
  bool ok = false;
  XPtr<CExpression> condition = CExpression::Load(pos, data + bytes, &fields, &ok);
  return ok ? condition : nullptr;
}

// The condition's stored bytes; empty without one or when it cannot be stored.
std::vector<BYTE> StoredCondition(const CExpression* condition) {
  if (!condition) return {};
  try {
    std::vector<BYTE> bytes(size_t(condition->Size600()));
    BYTE* pos = bytes.data();
    condition->Save600(pos);
    return bytes;
  } catch (const expression::CExprGeneralError&) {
    return {};
  }
}

XPtr<CExpression> ProfileCondition(CWinApp* app, XProject* project) {
  BYTE* data = nullptr;
  UINT bytes = 0;
  if (!project || !app->GetProfileBinary(kSection, kConditionKey, &data, &bytes)) return nullptr;
  const std::unique_ptr<BYTE[]> owned(data);
  return ParseCondition(data, bytes, project);
}

// The number a piece of a level list starts with, as a decimal conversion reads it: leading
// blanks and a sign, then digits; no digits read as 0.
int32_t LeadingNumber(std::u16string_view piece) {
  size_t at = piece.find_first_not_of(u" \t\r\n");
  if (at == std::u16string_view::npos) return 0;
  const bool negative = piece[at] == u'-';
  if (piece[at] == u'-' || piece[at] == u'+') ++at;
  int64_t value = 0;
  for (; at < piece.size() && piece[at] >= u'0' && piece[at] <= u'9' && value <= INT32_MAX; ++at) value = value * 10 + (piece[at] - u'0');
  value = std::min<int64_t>(value, INT32_MAX);
  return int32_t(negative ? -value : value);
}

// The distinct values the boxes of a chart show for one field. Values that compare exactly are
// found by their bits; those compared within a tolerance (pairs, arrays, spans) or never equal
// (NaN) are compared one by one, as few fields hold them.
class CFieldValList {
public:
  void Count(const XVariant& value) {
    m_key.clear();
    if (!ExactKey(value, m_key)) {
      for (const XVariant& known : m_inexact)
        if (known == value) return;
      m_inexact.push_back(value);
      return;
    }
    // Kept first and given back when met before: one lookup a value.
    if (!m_exact.Insert(m_keys.Keep(m_key))) m_keys.GiveBackLast(m_key.size());
  }
  size_t Distinct() const { return m_exact.Size() + m_inexact.size(); }

private:
  template <class T>
  static void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // The value's tag and the bits that decide its equality, false for a value not compared bit
  // for bit.
  static bool ExactKey(const XVariant& value, std::string& key) {
    Append(key, value.Tag());
    switch (value.Tag()) {
      case XVariant::kEmpty: return true;
      case XVariant::kObject: Append(key, value.GetObject()); return true;
      case XVariant::kObjectWord:
        Append(key, value.GetObject());
        Append(key, value.GetWord());
        return true;
      case XVariant::kLong: Append(key, value.GetLong()); return true;
      case XVariant::kTwoLongs:
        Append(key, value.GetFirstLong());
        Append(key, value.GetSecondLong());
        return true;
      case XVariant::kMoney: Append(key, value.GetMoney()); return true;
      case XVariant::kByte: Append(key, value.GetByte()); return true;
      case XVariant::kText: {
        const std::u16string_view text(value.GetText());
        key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
        return true;
      }
      case XVariant::kNumber:
      case XVariant::kDate: {
        const double number = value.GetDouble();
        if (std::isnan(number)) return false;
        // 0 and -0 are equal.
        Append(key, number == 0.0 ? 0.0 : number);
        return true;
      }
      case XVariant::kBytes:
        if (value.GetLength()) key.append(reinterpret_cast<const char*>(value.GetBytes()), value.GetLength());
        return true;
      default: return false;
    }
  }

  // The keys met, copied into large blocks: one allocation for many keys.
  class CKeyStore {
  public:
    std::string_view Keep(std::string_view key) {
      if (m_left < key.size()) {
        const size_t size = std::max(kBlock, key.size());
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_next = m_blocks.back().get();
        m_left = size;
      }
      std::copy(key.begin(), key.end(), m_next);
      const std::string_view kept(m_next, key.size());
      m_next += key.size();
      m_left -= key.size();
      return kept;
    }
    // The last key kept, of that size, is not needed.
    void GiveBackLast(size_t size) {
      m_next -= size;
      m_left += size;
    }

  private:
    static constexpr size_t kBlock = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    size_t m_left = 0;
  };

  // The distinct keys in one table, probed in turn from the key's slot: no allocation a key. A
  // key is never empty (it starts with the tag), so an empty slot holds none.
  class CKeySet {
  public:
    bool Insert(std::string_view key) {
      if ((m_count + 1) * 4 > m_slots.size() * 3) grow();
      std::string_view& slot = m_slots[find(key)];
      if (!slot.empty()) return false;
      slot = key;
      ++m_count;
      return true;
    }
    size_t Size() const { return m_count; }

  private:
    size_t find(std::string_view key) const {
      const size_t mask = m_slots.size() - 1;
      size_t at = std::hash<std::string_view>()(key) & mask;
      while (!m_slots[at].empty() && m_slots[at] != key) at = (at + 1) & mask;
      return at;
    }
    void grow() {
      std::vector<std::string_view> old(std::max<size_t>(64, m_slots.size() * 2));
      old.swap(m_slots);
      for (const std::string_view key : old)
        if (!key.empty()) m_slots[find(key)] = key;
    }

    std::vector<std::string_view> m_slots;
    size_t m_count = 0;
  };

  std::string m_key;
  CKeyStore m_keys;
  CKeySet m_exact;
  std::vector<XVariant> m_inexact;
};

// Per field, the values shown; walked in the order the fields were first met.
class CFieldAnalyzeMap {
public:
  CFieldValList& Lookup(XChFieldDef* field) {
    for (auto& [known, values] : m_fields)
      if (known.get() == field) return values;
    return m_fields.emplace_back(XPtr<XChFieldDef>(field), CFieldValList()).second;
  }
  const std::vector<std::pair<XPtr<XChFieldDef>, CFieldValList>>& Fields() const { return m_fields; }

private:
  std::vector<std::pair<XPtr<XChFieldDef>, CFieldValList>> m_fields;
};

constexpr int32_t kFormulaFieldKind = 3;
// A field with no more distinct values than this would cut a chart into too few sub-charts.
constexpr size_t kFewValues = 6;

void CountShownValues(XChPosition* box, CFieldAnalyzeMap& map) {
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item)) {
    auto* field = dynamic_cast<XChField*>(item.get());
    XPtr<XChFieldVal> value;
    XPtr<XChFieldDef> definition;
    if (!field || field->GetType() == eftPicture || !field->GetFieldVal(&value) || !value) continue;
    if (!field->GetFieldDef(&definition) || !definition || definition->GetKind() == kFormulaFieldKind) continue;
    auto* object = dynamic_cast<XObject*>(value.get());
    XVariant shown;
    if (object && object->GetValue(&shown) && !shown.IsEmpty()) map.Lookup(definition.get()).Count(shown);
    item = nullptr;
  }
}

void AppendLong(CDataBuffer& buffer, int32_t value) { buffer.AppendData(&value, sizeof value); }
void AppendByte(CDataBuffer& buffer, BYTE value) { buffer.AppendData(&value, 1); }

bool ReadFlag(CDataBuffer& buffer, bool& flag) {
  BYTE value = 0;
  if (!buffer.ReadByte(value)) return false;
  flag = value != 0;
  return true;
}

}  // namespace

CSplitInfo::CSplitInfo(XChSubChart* subChart) : m_pSubChart(subChart) {
  LoadCoreSettings();
  if (m_pSubChart && m_strFieldToSplit.IsEmpty()) GetFieldNameToSplit();
}

void CSplitInfo::GetFieldNameToSplit() {
  if (!ProjectOf(m_pSubChart.get())) return;
  // The main sub-chart's top box is the chart's root.
  XPtr<XChart> chart;
  m_pSubChart->GetChart(&chart);
  XChPosition* top = chart ? hierarchy::RootOf(chart.get()) : nullptr;
  CFieldAnalyzeMap map;
  if (top)
    for (const XPtr<XChPosition>& box : hierarchy::Branch(top)) CountShownValues(box.get(), map);
  // Among the fields with more than a few values, the one with the fewest.
  const CFieldValList* kept = nullptr;
  XChFieldDef* keptField = nullptr;
  for (const auto& [field, values] : map.Fields()) {
    const size_t distinct = values.Distinct();
    if (!kept || (distinct > kFewValues && (distinct < kept->Distinct() || kept->Distinct() <= kFewValues))) {
      kept = &values;
      keptField = field.get();
    }
  }
  m_strFieldToSplit = kept && kept->Distinct() > kFewValues ? FieldName(keptField) : CString();
}

void CSplitInfo::Reinit(XChSubChart* subChart) {
  m_nChartId = -1;
  m_pSubChart = subChart;
  m_bStoredFlag = m_bTransientFlag = true;
  m_bSelectionExists = false;
  m_bActiveSubchartExists = true;
  if (m_pSubChart && m_strFieldToSplit.IsEmpty()) GetFieldNameToSplit();
  CWinApp* app = AfxGetApp();
  if (!m_pSubChart || m_pLevelCondition || !app) return;
  m_pLevelCondition = ProfileCondition(app, ProjectOf(m_pSubChart.get()));
  if (m_pLevelCondition && (m_pLevelCondition->IsEmpty() || m_pLevelCondition->IsFalse()))
    m_pLevelCondition = CExpression::New(true);
}

bool CSplitInfo::GetSplitStyle(const CSplitInfo& info, XProject* project, CSplitStyle& style) {
  style.members |= CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE | CSplitStyle::M_SPLIT_REF | CSplitStyle::M_SPLIT_PARAM;
  style.splitMode = info.m_nSplitType;
  switch (info.m_nSplitType) {
    case kEveryLevels: style.splitValue.SetTag5(info.m_nEveryLevelType); break;
    case kByField: style.splitValue.SetObject(FieldNamed(project, info.m_strFieldToSplit).get()); break;
    case kAtLevels: style.splitValue.SetString(info.m_strLevelNumbers); break;
    case kByCondition: style.splitValue.SetObject(info.m_pLevelCondition.get()); break;
    default: break;
  }
  style.splitRef = info.m_nNameType == 1 ? FieldNamed(project, info.m_strNameTypeField) : nullptr;
  style.splitParam = info.m_bBranchCountEnable ? info.m_nBranchCount : -1;
  return true;
}

bool CSplitInfo::GetSplitInfo(const CSplitStyle& style, CSplitInfo& info) {
  info.m_nSplitType = style.splitMode;
  switch (style.splitMode) {
    case kEveryLevels: info.m_nEveryLevelType = style.splitValue.GetLong(); break;
    case kByField:
      if (vlx::XObj* field = style.splitValue.GetObject()) info.m_strFieldToSplit = FieldName(field);
      break;
    case kAtLevels: info.m_strLevelNumbers = style.splitValue.GetText(); break;
    case kByCondition:
      if (auto* condition = dynamic_cast<CExpression*>(style.splitValue.GetObject())) info.m_pLevelCondition = condition->Copy();
      break;
    default: break;
  }
  info.m_nNameType = style.splitRef ? 1 : 0;
  info.m_strNameTypeField = style.splitRef ? FieldName(style.splitRef.get()) : CString();
  info.m_bBranchCountEnable = style.splitParam >= 1;
  if (info.m_bBranchCountEnable) info.m_nBranchCount = style.splitParam;
  return true;
}

bool CSplitInfo::GetLevels(std::vector<int32_t>& levels, const WCHAR* text) {
  levels.clear();
  if (!text) return false;
  const std::u16string_view all(text);
  size_t start = 0;
  while (start <= all.size()) {
    const size_t end = std::min(all.find_first_of(u";,", start), all.size());
    if (const int32_t level = LeadingNumber(all.substr(start, end - start)); level > 0) {
      const auto at = std::lower_bound(levels.begin(), levels.end(), level);
      if (at == levels.end() || *at != level) levels.insert(at, level);
    }
    start = end + 1;
  }
  return !levels.empty();
}

void CSplitInfo::SetLevels(CString& text, const std::vector<int32_t>& levels) {
  text.Empty();
  for (const int32_t level : levels) {
    if (level <= 0) continue;
    if (!text.IsEmpty()) text += u';';
    for (const char digit : std::to_string(level)) text += WCHAR(digit);
  }
}

void CSplitInfo::LoadCoreSettings() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  m_nApplyTo = int32_t(app->GetProfileInt(kSection, u"ApplyTo", kEntireChart));
  m_nNameType = int32_t(app->GetProfileInt(kSection, u"NameType", 0));
  m_nSplitType = int32_t(app->GetProfileInt(kSection, u"SplitType", kEveryLevels));
  m_strLevelNumbers = app->GetProfileString(kSection, u"LevelNumbers", u"2");
  m_strNameTypeField = app->GetProfileString(kSection, u"NameTypeField", u"");
  m_nEveryLevelType = int32_t(app->GetProfileInt(kSection, u"EveryLevelType", 2));
  m_strFieldToSplit = app->GetProfileString(kSection, u"FieldToSplit", u"");
  m_nBranchCount = ValidBranchCount(int32_t(app->GetProfileInt(kSection, u"BranchCount", kDefaultBranchCount)));
  m_bBranchCountEnable = app->GetProfileInt(kSection, u"BranchCountEnable", 0) == 1;
  if (XPtr<CExpression> condition = ProfileCondition(app, ProjectOf(m_pSubChart.get()))) m_pLevelCondition = condition;
}

void CSplitInfo::SaveCoreSettings() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  app->WriteProfileInt(kSection, u"ApplyTo", m_nApplyTo);
  app->WriteProfileInt(kSection, u"NameType", m_nNameType);
  app->WriteProfileInt(kSection, u"SplitType", m_nSplitType);
  app->WriteProfileString(kSection, u"LevelNumbers", m_strLevelNumbers);
  app->WriteProfileString(kSection, u"NameTypeField", m_strNameTypeField);
  app->WriteProfileInt(kSection, u"EveryLevelType", m_nEveryLevelType);
  app->WriteProfileString(kSection, u"FieldToSplit", m_strFieldToSplit);
  app->WriteProfileInt(kSection, u"BranchCount", m_nBranchCount);
  app->WriteProfileInt(kSection, u"BranchCountEnable", m_bBranchCountEnable ? 1 : 0);
  if (!ProjectOf(m_pSubChart.get())) return;
  if (const std::vector<BYTE> stored = StoredCondition(m_pLevelCondition.get()); !stored.empty())
    app->WriteProfileBinary(kSection, kConditionKey, stored.data(), UINT(stored.size()));
}

bool CSplitInfo::Save(CDataBuffer* buffer) const {
  if (!buffer || !m_pSubChart) return false;
  for (const int32_t value : {m_nChartId, m_nSplitType, m_nNameType, m_nApplyTo, m_nEveryLevelType})
    AppendLong(*buffer, value);
  for (const CString* text : {&m_strNameTypeField, &m_strFieldToSplit, &m_strLevelNumbers}) buffer->AppendString(*text);
  for (const bool flag : {m_bSelectionExists, m_bActiveSubchartExists, m_bStoredFlag}) AppendByte(*buffer, flag ? 1 : 0);
  const std::vector<BYTE> condition = StoredCondition(m_pLevelCondition.get());
  AppendLong(*buffer, int32_t(condition.size()));
  if (!condition.empty()) buffer->AppendData(condition.data(), int(condition.size()));
  AppendLong(*buffer, m_nBranchCount);
  return true;
}

bool CSplitInfo::Load(CDataBuffer* buffer) {
  if (!buffer || !m_pSubChart) return false;
  buffer->BeginRead();
  for (int32_t* value : {&m_nChartId, &m_nSplitType, &m_nNameType, &m_nApplyTo, &m_nEveryLevelType})
    if (!buffer->ReadLong(*value)) return false;
  for (CString* text : {&m_strNameTypeField, &m_strFieldToSplit, &m_strLevelNumbers})
    if (!buffer->ReadString(*text)) return false;
  for (bool* flag : {&m_bSelectionExists, &m_bActiveSubchartExists, &m_bStoredFlag})
    if (!ReadFlag(*buffer, *flag)) return false;
  m_pLevelCondition = nullptr;
  int32_t size = 0;
  // A size beyond the whole buffer is damage, not a condition to allocate for.
  if (buffer->ReadLong(size) && size > 0 && size <= buffer->GetSize()) {
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (buffer->ReadData(bytes.data(), size))
      if (XProject* project = ProjectOf(m_pSubChart.get())) m_pLevelCondition = ParseCondition(bytes.data(), bytes.size(), project);
  }
  if (int32_t count = 0; buffer->ReadLong(count)) m_nBranchCount = ValidBranchCount(count);
  return true;
}

bool CSplitInfo::ConvertFromA(CDataBuffer* source, CDataBuffer* target) {
  if (!source || !target) return false;
  source->BeginRead();
  for (int32_t* value : {&m_nChartId, &m_nSplitType, &m_nNameType, &m_nApplyTo, &m_nEveryLevelType}) {
    if (!source->ReadLong(*value)) return false;
    AppendLong(*target, *value);
  }
  for (CString* text : {&m_strNameTypeField, &m_strFieldToSplit, &m_strLevelNumbers}) {
    std::string narrow;
    if (!source->ReadString(narrow)) return false;
    MultiByteToWide(narrow, CP_ACP, *text);
    target->AppendString(*text);
  }
  for (bool* flag : {&m_bSelectionExists, &m_bActiveSubchartExists, &m_bStoredFlag}) {
    BYTE value = 0;
    if (!source->ReadByte(value)) return false;
    *flag = value != 0;
    AppendByte(*target, value);
  }
  int32_t size = 0;
  if (!source->ReadLong(size) || size > source->GetSize()) return true;
  AppendLong(*target, size);
  if (size > 0) {
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (!source->ReadData(bytes.data(), size)) return true;
    target->AppendData(bytes.data(), size);
  }
  if (int32_t count = 0; source->ReadLong(count)) {
    m_nBranchCount = ValidBranchCount(count);
    AppendLong(*target, m_nBranchCount);
  }
  return true;
}
