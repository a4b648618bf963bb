// The formula parts of a field definition: setting, undo, references on other definitions,
// following the definitions and constants it names, and writing.
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/MapEntry.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "objects/core/StoredValue.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/formulas/CFieldDefHolder.h"
#include "VLZtxx/CMapsTo6.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kFormulaBit = efsCalculated;
constexpr DWORD kFirst600Version = 0x600F2;
constexpr LONG kFunctionMask = CFormula6::M_FUNCTION, kConditionMask = CFormula6::M_EXPRESSION;

XChFieldDef* FieldOf(const XVariant& value) { return value.GetFieldDef<XChFieldDef>().get(); }
XChConstant* ConstantOf(const XVariant& value) {
  return FieldOf(value) ? nullptr : dynamic_cast<XChConstant*>(value.GetObject());
}

// Each definition once, however often it occurs.
std::set<CFieldDef*> ArgumentFields(const CFormula6& formula) {
  std::set<CFieldDef*> fields;
  for (const auto& argument : formula.arguments)
    if (auto* field = dynamic_cast<CFieldDef*>(FieldOf(argument.second))) fields.insert(field);
  return fields;
}

std::set<CFieldDef*> ConditionFields(const CExpression* condition, bool* anyField = nullptr) {
  std::set<CFieldDef*> fields;
  if (!condition) return fields;
  XPtr<XIterator> list;
  const bool any = condition->GetFieldDefs(&list);
  if (anyField) *anyField = any;
  XPtr<XObj> next;
  while (list && list->GetNext(&next))
    if (auto* field = dynamic_cast<CFieldDef*>(XPtr<XChFieldDef>(next.get()).get())) fields.insert(field);
  return fields;
}

bool Names(XIterator* list, XObj* object) {
  XPtr<XObj> next;
  while (list && list->GetNext(&next))
    if (next.get() == object) return true;
  return false;
}

// The empty value of a definition's value tag; money counts as amount.
XVariant EmptyOfTag(XChFieldDef* field) {
  XVariant value;
  switch (field->GetType()) {
    case eftMoney: case eftAmount: value.Reset(XVariant::kNumber); break;
    case eftDate: value.Reset(XVariant::kDate); break;
    case eftPicture: value.Reset(XVariant::kObject); break;
    default: value.SetString(u""); break;
  }
  return value;
}

struct MapSwap {
  XPtr<CMapsTo6> other;
};

}  // namespace

// Undo and redo each swap the map in the formula with the one kept in the record.
LPARAM MapSwapCallback(LONG code, XDataUnknown* object, LONG, LPARAM word) {
  auto* swap = reinterpret_cast<MapSwap*>(word);
  if (code == kCallbackCapture) return reinterpret_cast<LPARAM>(new MapSwap{swap->other});
  if (code == kCallbackFree) {
    delete swap;
    return 0;
  }
  if (auto* def = dynamic_cast<CFieldDef*>(object)) def->swapMap(swap->other);
  return 0;
}

CMapsTo6* CFieldDef::valueMap() const {
  return m_formula ? dynamic_cast<CMapsTo6*>(m_formula->valueMap.get()) : nullptr;
}

void CFieldDef::swapMap(XPtr<CMapsTo6>& other) {
  if (!m_formula) return;
  XPtr<CMapsTo6> current(valueMap());
  m_formula->valueMap = other.get();
  other = current;
  formulaChanged();
}

XPtr<CMapsTo6> CFieldDef::takeMapForRetyping() {
  CMapsTo6* map = valueMap();
  if (!map) return XPtr<CMapsTo6>();
  XPtr<CMapsTo6> copy = map->Copy(true);
  recordMapSwap(map);
  m_formula->valueMap = static_cast<XValueMap*>(nullptr);
  return copy;
}

void CFieldDef::recordMapSwap(CMapsTo6* previous) {
  if (!m_pFactory) return;
  MapSwap swap{XPtr<CMapsTo6>(previous)};
  m_pFactory->NotifyIfActive<&XDataFactory::RecordCallback>(static_cast<XDataUnknown*>(this), kValueMapValue,
                                                            &MapSwapCallback, reinterpret_cast<LPARAM>(&swap));
}

void CFieldDef::formulaChanged() {
  announceProject(kProjectFormulasChanged);
  announce(kFormulaChanged);
}

void CFieldDef::releaseFormula(bool arguments, bool condition) {
  if (!m_formula) return;
  if (arguments)
    for (CFieldDef* field : ArgumentFields(*m_formula)) --field->m_useCount;
  if (condition)
    for (CFieldDef* field : ConditionFields(m_formula->expression.get())) --field->m_useCount;
}

void CFieldDef::takeUpFormula(bool arguments, bool condition) {
  if (!m_formula) return;
  if (arguments)
    for (CFieldDef* field : ArgumentFields(*m_formula)) ++field->m_useCount;
  if (condition)
    for (CFieldDef* field : ConditionFields(m_formula->expression.get())) ++field->m_useCount;
}

bool CFieldDef::IsFieldDefReferenced(XChFieldDef* definition) {
  auto* def = dynamic_cast<CFieldDef*>(definition);
  if (!def) return false;
  if (def->m_useCount != 0) return true;
  XProject* p = def->m_pFactory ? def->m_pFactory->GetProject() : nullptr;
  XPtr<XIterator> defs;
  if (p) p->EnumFieldDefs(&defs);
  XPtr<XObj> next;
  while (defs && defs->GetNext(&next)) {
    auto* other = dynamic_cast<CFieldDef*>(next.get());
    bool any = false;
    if (other && other->m_formula) ConditionFields(other->m_formula->expression.get(), &any);
    if (any) return true;
  }
  return false;
}

std::vector<BYTE> CFieldDef::conditionBytes() const {
  std::vector<BYTE> bytes{m_formula ? m_formula->hasExpression : BYTE(0)};
  if (!m_badCondition.empty()) {
    bytes.insert(bytes.end(), m_badCondition.begin(), m_badCondition.end());
  } else if (m_formula && m_formula->expression) {
    const std::vector<BYTE> saved = CExpressionOnDemand::Bytes(*m_formula->expression.get(), kCurrentFileVersion);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
  }
  return bytes;
}

std::vector<BYTE> CFieldDef::functionBytes() const {
  std::vector<BYTE> bytes;
  if (!m_formula) return bytes;
  bytes.resize(static_cast<size_t>(XSerializeFormula(m_formula.get(), nullptr, 0, nullptr)));
  XSerializeFormula(m_formula.get(), reinterpret_cast<char*>(bytes.data()), 0, nullptr);
  return bytes;
}

void CFieldDef::recordBytes(LONG valueId, const std::vector<BYTE>& old, const std::vector<BYTE>& next) {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId,
                                                              static_cast<const void*>(old.data()),
                                                              static_cast<const void*>(next.data()),
                                                              static_cast<LONG>(old.size()),
                                                              static_cast<LONG>(next.size()));
}

bool CFieldDef::setFormulaPart(LONG valueId, const void* data, LONG length) {
  const bool suspended = m_pFactory && m_pFactory->IsSuspended();
  const bool older = valueId == kOldFunctionValue || valueId == kOldEqualsValue || valueId == kOldConditionValue ||
                     valueId == kOldOperandValue;
  const auto* bytes = static_cast<const BYTE*>(data);
  switch (valueId) {
    case kSharedBoxValue: case kAssistantValue: case kIncludeFilteredValue: case kSkipEmptyValue:
    case kZeroEmptyValue: case kFunctionValue: case kBoundsValue: case kRoundValue: case kConditionValue:
    case kMatchCaseValue: case kMapEntryValue: case kValueMapValue: break;
    default:
      if (!older) return false;
  }
  if (!m_formula || (older && !suspended)) return true;  // the parts belong to formula fields only
  const bool fixed = valueId != kFunctionValue && valueId != kConditionValue && valueId != kMapEntryValue &&
                     valueId != kValueMapValue && valueId != kOldConditionValue;
  if (fixed && !data) return true;
  switch (valueId) {
    case kSharedBoxValue:
      setOption(valueId, &CFormula6::duplicates, static_cast<DWORD>(static_cast<int8_t>(*bytes)));
      break;
    case kAssistantValue:
      setOption(valueId, &CFormula6::assistants, static_cast<DWORD>(static_cast<int8_t>(*bytes)));
      break;
    case kIncludeFilteredValue: setOption(valueId, &CFormula6::ignoreSelectedGroup, BYTE(*bytes != 0)); break;
    case kSkipEmptyValue: setOption(valueId, &CFormula6::excludeEmpty, BYTE(*bytes != 0)); break;
    case kZeroEmptyValue: setOption(valueId, &CFormula6::excludeZero, BYTE(*bytes != 0)); break;
    case kConditionValue: setCondition(bytes, length); break;
    case kFunctionValue: setFunction(bytes, length); break;
    case kBoundsValue: setBounds(static_cast<const double*>(data)); break;
    case kRoundValue: setRound(StoredValue<LONG>(data)); break;
    case kValueMapValue: setValueMap(dynamic_cast<CMapsTo6*>(static_cast<XValueMap*>(const_cast<void*>(data)))); break;
    case kMatchCaseValue:
      if (CMapsTo6* map = valueMap()) map->SetMatchCase(*bytes != 0);
      break;
    case kMapEntryValue: {
      XVariant key, value;
      bool isDefault = false;
      CMapsTo6* map = valueMap();
      if (map && bytes && length > 0 &&
          ReadMapEntry(bytes, static_cast<size_t>(length), m_pFactory ? m_pFactory->GetProject() : nullptr, key, value,
                       isDefault))
        map->SetAt(key, value, isDefault);
      break;
    }
    case kOldFunctionValue: case kOldEqualsValue: setOlderFunction(static_cast<const LONG*>(data), valueId); break;
    case kOldConditionValue: setOlderCondition(bytes, length); break;
    case kOldOperandValue: setOlderOperand(static_cast<const double*>(data)); break;
  }
  return true;
}

template <class T>
void CFieldDef::setOption(LONG valueId, T CFormula6::*field, T next) {
  T& current = (*m_formula).*field;
  if (current == next) return;
  const BYTE old = static_cast<BYTE>(current), fresh = static_cast<BYTE>(next);
  recordChange(valueId, old, fresh);
  current = next;
  formulaChanged();
}

void CFieldDef::setBounds(const double* bounds) {
  const double next[2] = {StoredValue<double>(bounds), StoredValue<double>(bounds + 1)};
  if (next[0] == m_formula->lowerBound && next[1] == m_formula->upperBound) return;
  const double old[2] = {m_formula->lowerBound, m_formula->upperBound};
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kBoundsValue,
                                                              static_cast<const void*>(old),
                                                              static_cast<const void*>(next), 0, 0);
  m_formula->lowerBound = next[0];
  m_formula->upperBound = next[1];
  formulaChanged();
}

// Round mode in the low half, digits in the high half, each a signed 16-bit value.
void CFieldDef::setRound(LONG packed) {
  const auto mode = static_cast<DWORD>(static_cast<int16_t>(packed & 0xFFFF));
  const auto digits = static_cast<DWORD>(static_cast<int16_t>(static_cast<DWORD>(packed) >> 16));
  if (mode == m_formula->roundMode && digits == m_formula->roundDigits) return;
  const LONG old = static_cast<LONG>((m_formula->roundDigits << 16) | (m_formula->roundMode & 0xFFFF));
  recordChange(kRoundValue, old, packed);
  m_formula->roundMode = mode;
  m_formula->roundDigits = digits;
  formulaChanged();
}

// Bytes that do not load are kept for saving, and the condition then admits no box: a damaged
// condition must not count every box.
void CFieldDef::setCondition(const BYTE* data, LONG length) {
  const std::vector<BYTE> next = data && length > 0 ? std::vector<BYTE>(data, data + length) : std::vector<BYTE>{0};
  const std::vector<BYTE> old = conditionBytes();
  if (next == old) return;
  XPtr<CExpression> condition;
  bool bad = false;
  if (next.size() > 1) {
    vlxutils::CFieldDefHolder holder(m_pFactory ? m_pFactory->GetProject() : nullptr);
    const BYTE* pos = next.data() + 1;
    bool ok = false;
    condition = CExpression::Load(pos, next.data() + next.size(), &holder, &ok);
    bad = !condition || !ok;
  }
  if (bad) {
    condition = CExpression::New(false);
    if (m_pFactory) m_pFactory->SetStatus(kBadFormula, false);
  }
  releaseFormula(false, true);
  recordBytes(kConditionValue, old, next);
  m_formula->hasExpression = next[0];
  m_formula->expression = condition.get();
  m_badCondition = bad ? std::vector<BYTE>(next.begin() + 1, next.end()) : std::vector<BYTE>();
  takeUpFormula(false, true);
  formulaChanged();
}

void CFieldDef::setFunction(const BYTE* data, LONG length, bool resolving) {
  const std::vector<BYTE> old = functionBytes();
  CFormula6 next(kFunctionMask);
  if (!data || length <= 0 ||
      XSerializeFormula(&next, reinterpret_cast<char*>(const_cast<BYTE*>(data)), length,
                        m_pFactory ? m_pFactory->GetProject() : nullptr) < 0) {
    if (m_pFactory) m_pFactory->SetStatus(kBadFormula, false);  // a cut blob changes nothing
    return;
  }
  const auto bytesOf = [](CFormula6& formula) {
    std::vector<BYTE> bytes(static_cast<size_t>(XSerializeFormula(&formula, nullptr, 0, nullptr)));
    XSerializeFormula(&formula, reinterpret_cast<char*>(bytes.data()), 0, nullptr);
    return bytes;
  };
  // While a project is filled (read, copied), a formula may name a field that comes later: what
  // does not read back as it was stored waits, unchecked and with the type it was stored with,
  // until the fill ends. Checked now, it would turn into another formula.
  const bool waiting = !resolving && m_pFactory && m_pFactory->IsSuspended() &&
                       bytesOf(next) != std::vector<BYTE>(data, data + length);
  m_unresolvedFunction = waiting ? std::vector<BYTE>(data, data + length) : std::vector<BYTE>();
  if (!waiting && !replaying() && !XValidateFormulaTypes(&next, false)) XValidateFormulaTypes(&next, true);
  const std::vector<BYTE> fresh = bytesOf(next);
  if (fresh == old) return;
  const bool wasMap = m_formula->function == ef6Map, isMap = next.function == ef6Map;
  if (wasMap && !isMap) {
    if (!replaying()) recordMapSwap(valueMap());
    m_formula->valueMap = static_cast<XValueMap*>(nullptr);
  }
  releaseFormula(true, false);
  recordBytes(kFunctionValue, old, fresh);
  m_formula->function = next.function;
  m_formula->range = next.range;
  m_formula->arguments = next.arguments;
  if (!replaying() && !waiting)
    setSchema(static_cast<DWORD>(XGetSchemaFormula(m_formula.get(), static_cast<int>(m_schema))) | kFormulaBit);
  takeUpFormula(true, false);
  if (isMap && !wasMap) makeValueMap();
  formulaChanged();
}

void CFieldDef::ResolveFunction() {
  if (m_unresolvedFunction.empty()) return;
  const std::vector<BYTE> stored = std::exchange(m_unresolvedFunction, {});
  if (m_formula) setFunction(stored.data(), static_cast<LONG>(stored.size()), true);
}

// Money and amount keys are written and read in the key field's own number format.
void CFieldDef::typeMapKeys(CMapsTo6& map) const {
  XChFieldDef* key = m_formula->arguments.empty() ? nullptr : FieldOf(m_formula->arguments.front().second);
  if (!key) return;
  const LONG type = key->GetType();
  XPtr<XProperty> format;
  auto* keyDef = dynamic_cast<CFieldDef*>(key);
  auto* record = keyDef ? dynamic_cast<CDataUnknown*>(keyDef->GetFormat().GetObject()) : nullptr;
  if (record && (type == eftMoney || type == eftAmount) && XCreateProp(&format, type == eftMoney ? XP_MONEY : XP_AMOUNT)) {
    format->SetMembers(format->GetAllMembers());
    XVariant asked;
    asked.SetObject(format.get());
    if (!record->GetValue(asked)) format = XPtr<XProperty>();
  }
  map.SetKeyType(key->GetSchema(), format.get());
}

void CFieldDef::makeValueMap() {
  XPtr<CMapsTo6> map(new CMapsTo6(m_pFactory ? m_pFactory->GetProject() : nullptr));
  typeMapKeys(*map);
  map->SetValType(static_cast<EFieldSchema>(m_schema & ~kFormulaBit), nullptr, nullptr);
  m_formula->valueMap = map.get();
}

void CFieldDef::setValueMap(CMapsTo6* map) {
  CMapsTo6* current = valueMap();
  if (map == current) return;
  recordMapSwap(current);
  m_formula->valueMap = map;
  formulaChanged();
}

// The map is replaced, so that the copy's entries never share the source's objects.
void CFieldDef::translateMap(RefTranslator& translator) {
  CMapsTo6* map = valueMap();
  if (!map) return;
  XPtr<CMapsTo6> translated = map->TranslatedFor(m_pFactory ? m_pFactory->GetProject() : nullptr, translator);
  m_formula->valueMap = translated.get();
}

// Function, range, an unused word and the field id (-1 none).
void CFieldDef::setOlderFunction(const LONG* words, LONG) {
  CFormulaStyle style;
  style.function = StoredValue<LONG>(words);
  style.range = StoredValue<LONG>(words + 1);
  const LONG id = StoredValue<LONG>(words + 3);
  XProject* p = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XPtr<XChFieldDef> field;
  if (id != -1 && p) p->GetFieldDef(id, &field);
  style.fieldRef = field.get();
  style.members = CFormulaStyle::M_FUNCTION;
  CFormula6 converted;
  XConvertFormula(&converted, &style);
  mergeOlder(converted, kFunctionMask);
}

void CFieldDef::setOlderCondition(const BYTE* data, LONG length) {
  CFormula6 converted(kConditionMask);
  vlxutils::CFieldDefHolder holder(m_pFactory ? m_pFactory->GetProject() : nullptr);
  if (data && length > 0) {
    const BYTE* pos = data;
    bool ok = false;
    XPtr<CExpression> condition = CExpression::Load(pos, data + length, &holder, &ok);
    if (condition && ok && !condition->IsEmpty() && condition->Size600() > 0) {
      condition->FixExpression(&holder);
      converted.expression = condition.get();
      converted.hasExpression = 1;
    }
  }
  mergeOlder(converted, kConditionMask);
}

// Operation, operand and the two bounds; the function, range and field stay.
void CFieldDef::setOlderOperand(const double* values) {
  CFormulaStyle style;
  style.function = m_formula->function;
  style.range = m_formula->range;
  XChFieldDef* field = m_formula->arguments.empty() ? nullptr : FieldOf(m_formula->arguments.front().second);
  style.fieldRef = field;
  const LONG operation = static_cast<LONG>(std::floor(StoredValue<double>(values) + 0.5));
  style.numberKey = operation >= 1 && operation <= 4 ? operation : 0;
  style.number = StoredValue<double>(values + 1);
  style.lowerBound = StoredValue<double>(values + 2);
  style.upperBound = StoredValue<double>(values + 3);
  style.members = CFormulaStyle::M_FUNCTION | CFormulaStyle::M_NUMBER;
  CFormula6 converted;
  XConvertFormula(&converted, &style);
  mergeOlder(converted, kFunctionMask | CFormula6::M_BOUNDS);
}

void CFieldDef::mergeOlder(const CFormula6& converted, LONG mask) {
  const bool arguments = (mask & kFunctionMask) != 0, condition = (mask & kConditionMask) != 0;
  releaseFormula(arguments, condition);
  if (arguments) {
    m_formula->function = converted.function;
    m_formula->range = converted.range;
    m_formula->arguments = converted.arguments;
  }
  if (condition) {
    m_formula->hasExpression = converted.hasExpression;
    m_formula->expression = converted.expression;
    m_badCondition.clear();
  }
  if (mask & CFormula6::M_BOUNDS) {
    m_formula->lowerBound = converted.lowerBound;
    m_formula->upperBound = converted.upperBound;
  }
  takeUpFormula(arguments, condition);
  formulaChanged();
}

// Old values of the formula parts, for undo to rebuild them after the kind comes back.
void CFieldDef::recordFormulaForDeletion() {
  if (!m_pFactory || !m_formula) return;
  const CFormula6& f = *m_formula;
  const BYTE options[] = {static_cast<BYTE>(f.duplicates), static_cast<BYTE>(f.assistants), f.ignoreSelectedGroup,
                          f.excludeEmpty, f.excludeZero};
  const LONG ids[] = {kSharedBoxValue, kAssistantValue, kIncludeFilteredValue, kSkipEmptyValue, kZeroEmptyValue};
  for (size_t i = 0; i < std::size(ids); ++i)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), ids[i],
                                                              static_cast<const void*>(&options[i]), 0);
  const std::vector<BYTE> condition = conditionBytes(), function = functionBytes();
  m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kConditionValue,
                                                            static_cast<const void*>(condition.data()),
                                                            static_cast<LONG>(condition.size()));
  if (f.function == ef6Map) recordMapSwap(valueMap());
  m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kFunctionValue,
                                                            static_cast<const void*>(function.data()),
                                                            static_cast<LONG>(function.size()));
  const LONG round = static_cast<LONG>((f.roundDigits << 16) | (f.roundMode & 0xFFFF));
  m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kRoundValue,
                                                            static_cast<const void*>(&round), 0);
  const double bounds[2] = {f.lowerBound, f.upperBound};
  m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kBoundsValue,
                                                            static_cast<const void*>(bounds), 0);
}

// --- Applying a record, and following the objects a formula names ---

void CFieldDef::applyArguments(const CFormula6& record) {
  CFormula6 part(record);
  std::vector<BYTE> blob(static_cast<size_t>(XSerializeFormula(&part, nullptr, 0, nullptr)));
  XSerializeFormula(&part, reinterpret_cast<char*>(blob.data()), 0, nullptr);
  setFunction(blob.data(), static_cast<LONG>(blob.size()));
}

void CFieldDef::applyCondition(CExpression* condition) {
  std::vector<BYTE> bytes{BYTE(condition ? 1 : 0)};
  if (condition) {
    const std::vector<BYTE> saved = CExpressionOnDemand::Bytes(*condition, kCurrentFileVersion);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
  }
  setCondition(bytes.data(), static_cast<LONG>(bytes.size()));
}

void CFieldDef::applyFormula(const CFormula6& record) {
  const LONG m = record.members;
  if (!m_formula && (m & kFunctionMask) && record.function == ef6None) return;
  if (!m_formula) setKind(efoComputed);
  if (!m_formula) return;
  const BYTE shared = static_cast<BYTE>(record.duplicates), assistants = static_cast<BYTE>(record.assistants);
  if (m & CFormula6::M_DUPLICATES) SetValueById(kSharedBoxValue, &shared, 0);
  if (m & CFormula6::M_ASSISTANTS) SetValueById(kAssistantValue, &assistants, 0);
  if (m & CFormula6::M_IGNORE_SELECTED_GROUP) SetValueById(kIncludeFilteredValue, &record.ignoreSelectedGroup, 0);
  if (m & CFormula6::M_EXCLUDE_EMPTY) SetValueById(kSkipEmptyValue, &record.excludeEmpty, 0);
  if (m & CFormula6::M_EXCLUDE_ZERO) SetValueById(kZeroEmptyValue, &record.excludeZero, 0);
  std::set<XChFieldDef*> reached;
  if ((m & kConditionMask) && XGetBasicFieldDefs(reached, &record, true, false, true, this))
    applyCondition(record.hasExpression ? record.expression.get() : nullptr);
  if ((m & kFunctionMask) && XGetBasicFieldDefs(reached, &record, false, true, true, this)) applyArguments(record);
  if (m & CFormula6::M_BOUNDS) {
    const double bounds[2] = {record.lowerBound, record.upperBound};
    SetValueById(kBoundsValue, bounds, 0);
  }
  if (m & CFormula6::M_ROUND) {
    const LONG packed = static_cast<LONG>((record.roundDigits << 16) | (record.roundMode & 0xFFFF));
    SetValueById(kRoundValue, &packed, 0);
  }
  if ((m & CFormula6::M_VALUE_MAP) && record.valueMap) {
    auto* map = dynamic_cast<CMapsTo6*>(record.valueMap.get());
    if (!map) return;
    setSchema(static_cast<DWORD>(map->GetValSchema()) | kFormulaBit);
    setValueMap(map);
  }
}

void CFieldDef::OnWatchedDeleted(XDataUnknown* deleted) {
  auto* gone = dynamic_cast<CFieldDef*>(deleted);
  if (!gone || gone == this || !m_formula) return CDataTNamed::OnWatchedDeleted(deleted);
  CFormula6 record(*m_formula);
  bool changed = false;
  for (auto& argument : record.arguments)
    if (FieldOf(argument.second) == static_cast<XChFieldDef*>(gone)) argument.second = EmptyOfTag(gone), changed = true;
  if (changed) applyArguments(record);
}

// Another definition's schema changed: a formula that uses it repairs its function part.
void CFieldDef::OnFieldKindChanged(XDataUnknown* fieldDef, LONG) {
  auto* changed = dynamic_cast<CFieldDef*>(fieldDef);
  if (!changed || changed == this || !m_formula || !ArgumentFields(*m_formula).count(changed)) return;
  CFormula6 record(*m_formula);
  XValidateFormulaTypes(&record, true);
  applyArguments(record);
  if (CMapsTo6* map = valueMap(); map && m_formula->function == ef6Map) typeMapKeys(*map);
}

// A definition that became a formula field leaves this formula's condition.
void CFieldDef::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG) {
  auto* changed = dynamic_cast<CFieldDef*>(fieldDef);
  if (!changed || changed == this || !m_formula || changed->m_kind != efoComputed || !m_formula->expression) return;
  if (!ConditionFields(m_formula->expression.get()).count(changed)) return;
  XPtr<CExpression> condition = m_formula->expression->Copy();
  condition->RemoveFieldDef(changed);
  applyCondition(condition.get());
}

void CFieldDef::ApplyTypeChanges(const CTypeChangeMap& changes) {
  if (!m_formula || changes.size() != 1) return;
  XObj* object = changes.begin()->first;
  expression::ITypeChange* change = changes.begin()->second;
  if (m_formula->expression) {
    XPtr<XIterator> fields, constants;
    m_formula->expression->GetFieldDefs(&fields);
    m_formula->expression->GetConstants(&constants);
    if (Names(fields.get(), object) || Names(constants.get(), object)) {
      formulaChanged();
      XPtr<CExpression> condition = m_formula->expression->Copy();
      if (!replaying() && condition->ChangeTypes(changes))
        applyCondition(condition->IsEmpty() || condition->Size600() == 0 ? nullptr : condition.get());
    }
  }
  auto* constant = dynamic_cast<XChConstant*>(object);
  if (!constant) return;
  XVariant previous, current;
  change->GetChangeValue(previous);
  if (auto* data = dynamic_cast<XObject*>(object)) data->GetValue(&current);
  const bool literal = change->IsRemoved() || current.Tag() != previous.Tag();
  CFormula6 record(*m_formula);
  bool holds = false;
  for (auto& argument : record.arguments) {
    if (ConstantOf(argument.second) != constant) continue;
    holds = true;
    if (literal) argument.second = previous;
  }
  if (!holds) return;
  formulaChanged();
  if (literal && !replaying()) applyArguments(record);
}

// --- Writing ---

void CFieldDef::EnumRefs(XAction* visitor) {
  if (m_formula) {
    for (const auto& argument : m_formula->arguments)
      if (XObj* object = argument.second.GetObject()) visitor->VisitRef(object);
    if (m_formula->expression) {
      XPtr<XIterator> constants, fields;
      m_formula->expression->GetConstants(&constants);
      m_formula->expression->GetFieldDefs(&fields);
      XPtr<XObj> next;
      for (XIterator* list : {constants.get(), fields.get()})
        while (list && list->GetNext(&next)) visitor->VisitRef(next.get());
    }
    if (CMapsTo6* map = valueMap())
      for (auto it = map->Begin(); it != map->End(); ++it)
        if (XObj* object = it->second.GetObject()) visitor->VisitRef(object);
  }
  const DWORD* version = visitor->GetVersion();
  const bool pictureRefs = (m_schema & 0xFF) != eftPicture || !version || *version >= 0x700F2;
  if (XObj* format = m_format.GetObject()) visitor->VisitRef(format);
  for (XObj* ref : {m_textFont.get(), m_textFormat.get(), m_shadow.get()})
    if (ref && pictureRefs) visitor->VisitRef(ref);
  CDataTNamed::EnumRefs(visitor);
}

void CFieldDef::writeFormula(XAction* visitor, DWORD target) {
  if (target < kFirst600Version) return writeOlderFormula(visitor);
  const CFormula6& f = *m_formula;
  const BYTE options[] = {static_cast<BYTE>(f.duplicates), static_cast<BYTE>(f.assistants), f.ignoreSelectedGroup,
                          f.excludeEmpty, f.excludeZero};
  const LONG ids[] = {kSharedBoxValue, kAssistantValue, kIncludeFilteredValue, kSkipEmptyValue, kZeroEmptyValue};
  for (size_t i = 0; i < std::size(ids); ++i) visitor->VisitValue(ids[i], &options[i], 0);
  std::vector<BYTE> condition{f.hasExpression};
  if (!m_badCondition.empty()) condition.insert(condition.end(), m_badCondition.begin(), m_badCondition.end());
  else if (f.expression) {
    const std::vector<BYTE> saved = CExpressionOnDemand::Bytes(*f.expression.get(), target);
    condition.insert(condition.end(), saved.begin(), saved.end());
  }
  visitor->VisitValue(kConditionValue, condition.data(), static_cast<LONG>(condition.size()));
  const std::vector<BYTE> function = functionBytes();
  visitor->VisitValue(kFunctionValue, function.data(), static_cast<LONG>(function.size()));
  const LONG round = static_cast<LONG>((f.roundDigits << 16) | (f.roundMode & 0xFFFF));
  visitor->VisitValue(kRoundValue, &round, 0);
  const double bounds[2] = {f.lowerBound, f.upperBound};
  visitor->VisitValue(kBoundsValue, bounds, 0);
  CMapsTo6* map = valueMap();
  if (!map) return;
  const BYTE matchCase = map->IsMatchCase() ? 1 : 0;
  visitor->VisitValue(kMatchCaseValue, &matchCase, 0);
  for (auto it = map->Begin(); it != map->End(); ++it) {
    XVariant key;
    map->Key(it->first.c_str(), key);
    const std::vector<BYTE> entry = WriteMapEntry(key, it->second, map->IsDefaultKey(key));
    visitor->VisitValue(kMapEntryValue, entry.data(), static_cast<LONG>(entry.size()));
  }
}

namespace {

bool Numeric(XChFieldDef* field) { return field && (field->GetType() == eftMoney || field->GetType() == eftAmount); }

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

// The form of files before 6.0: one field, one operand, and the functions that form knew.
void CFieldDef::writeOlderFormula(XAction* visitor) {
  const CFormula6& f = *m_formula;
  int32_t function = f.function == ef6Map ? ef6Ref : f.function, range = f.range;
  XChFieldDef* field = nullptr;
  for (const auto& argument : f.arguments)
    if ((field = FieldOf(argument.second))) break;
  if (f.function == ef6Map && field) {
    const DWORD schema = (static_cast<DWORD>(field->GetSchema()) & ~kFormulaBit) | kFormulaBit;
    visitor->VisitValue(kSchemaValue, &schema, 0);
  }
  const BYTE options[] = {f.ignoreSelectedGroup, f.excludeEmpty, f.excludeZero};
  const LONG ids[] = {kIncludeFilteredValue, kSkipEmptyValue, kZeroEmptyValue};
  for (size_t i = 0; i < std::size(ids); ++i) visitor->VisitValue(ids[i], &options[i], 0);
  const bool numericFamily = OneOf(function, {ef6Min, ef6Avg, ef6Cmp, ef6Fot, ef6Max, ef6Prd, ef6Std, ef6Sum, ef6Var});
  const bool known = numericFamily || OneOf(function, {ef6Ref, ef6Cnt, ef6None});
  if (numericFamily && !Numeric(field)) function = ef6Cnt;
  if (function == ef6Ref && !field) function = ef6Cnt;
  if (known && range == ef6RangeSlf) range = ef6RangeMgr;
  if (!known) function = field ? ef6Ref : ef6Cnt, range = ef6RangeMgr;
  const LONG words[4] = {function, range, 0, field ? field->GetId() : -1};
  visitor->VisitValue(kOldFunctionValue, words, 0);
  if (f.function == ef6Eqs && Numeric(field)) {
    const LONG equals[4] = {f.function, f.range, 0, field->GetId()};
    visitor->VisitValue(kOldEqualsValue, equals, 0);
  }
  double operand[4] = {0, 0, f.lowerBound, f.upperBound};
  for (const auto& argument : f.arguments) {
    XVariant value = argument.second;
    if (FieldOf(value)) continue;
    if (auto* constant = dynamic_cast<XObject*>(ConstantOf(value))) constant->GetValue(&value);
    if (value.Tag() != XVariant::kNumber) continue;
    operand[0] = argument.first, operand[1] = value.GetDouble();
    break;
  }
  visitor->VisitValue(kOldOperandValue, operand, 0);
  if (!f.expression) return visitor->VisitValue(kOldConditionValue, nullptr, 0);
  CExpressionOnDemand condition(kOldConditionValue, f.expression.get());
  visitor->VisitOnDemand(&condition);
}

}  // namespace vlx
