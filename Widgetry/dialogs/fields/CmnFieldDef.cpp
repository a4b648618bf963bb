#include "Widgetry/CmnFieldDef.h"

#include <algorithm>
#include <set>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "dialogs/WidgetryStrings.h"
#include "VLZtxx/CMapsTo6.h"
#include "vlx/XAction.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr DWORD kFormulaBit = efsCalculated;
constexpr int kFirstKind = 0, kLastKind = 56;

DWORD CategoryOf(DWORD schema) { return (schema >> 8) & 0xFF; }

CFieldDefStyle* FieldDefOf(XProperty* property) { return dynamic_cast<CFieldDefStyle*>(property); }

XPtr<XProperty> MakeProp(EXProperty kind) {
  XPtr<XProperty> made;
  XCreateProp(&made, kind);
  return made;
}

LONG FieldIdOf(const XVariant& value) {
  auto* field = dynamic_cast<XChFieldDef*>(value.GetObject());
  return field ? field->GetId() : -1;
}

}  // namespace

std::vector<EXProperty> FieldPropKinds(DWORD schema) {
  const EXProperty* ids = nullptr;
  const LONG count = XGetFieldDefPropIds(&ids, LONG(schema));
  return ids ? std::vector<EXProperty>(ids, ids + count) : std::vector<EXProperty>();
}

// The formula property

CCmnPropFormulaFmt::CCmnPropFormulaFmt(const CCmnPropFormulaFmt& other)
    : CPropT<CFormula6, XP_FORMULA6>() {
  *this = other;
}

CCmnPropFormulaFmt& CCmnPropFormulaFmt::operator=(const CCmnPropFormulaFmt& other) {
  if (this == &other) return *this;
  CPropT<CFormula6, XP_FORMULA6>::CopyFrom(other);
  copyList(other);
  return *this;
}

LONG CCmnPropFormulaFmt::getLineFdId(int line) const {
  return line >= 0 && size_t(line) < m_lines.size() ? m_lines[size_t(line)] : -1;
}

void CCmnPropFormulaFmt::setLineFdId(int line, LONG id) {
  if (line < 0) return;
  if (size_t(line) >= m_lines.size()) m_lines.resize(size_t(line) + 1, -1);
  m_lines[size_t(line)] = id;
}

void CCmnPropFormulaFmt::copyList(const CCmnPropFormulaFmt& other) {
  m_lines = other.m_lines;
  m_extraId1 = other.m_extraId1;
  m_extraId2 = other.m_extraId2;
}

bool CCmnPropFormulaFmt::isEqualList(const CCmnPropFormulaFmt& other) const {
  return m_lines == other.m_lines && m_extraId1 == other.m_extraId1 && m_extraId2 == other.m_extraId2;
}

void CCmnPropFormulaFmt::resetLines() {
  m_lines.assign(3, -1);
  m_extraId1 = m_extraId2 = -1;
}

bool CCmnPropFormulaFmt::Duplicate(XProperty** out) const {
  if (!out) return false;
  auto* copy = new CCmnPropFormulaFmt(*this);
  copy->AddRef();
  *out = copy;
  return true;
}

bool CCmnPropFormulaFmt::CopyFrom(const XProperty& other) {
  if (!CPropT::CopyFrom(other)) return false;
  auto* same = dynamic_cast<const CCmnPropFormulaFmt*>(&other);
  if (same && (same->GetMembers() & kLinesMember)) copyList(*same);
  return true;
}

bool CCmnPropFormulaFmt::CompleteFrom(const XProperty& other, LONG members) {
  if (!CPropT::CompleteFrom(other, members)) return false;
  auto* same = dynamic_cast<const CCmnPropFormulaFmt*>(&other);
  if (same && (members == 0 || (members & kLinesMember))) {
    copyList(*same);
    SetMembers(GetMembers() | kLinesMember);
  }
  return true;
}

bool CCmnPropFormulaFmt::Intersect(const XProperty& other) {
  if (!CPropT::Intersect(other)) return false;
  auto* same = dynamic_cast<const CCmnPropFormulaFmt*>(&other);
  if (same && !isEqualList(*same)) SetMembers(GetMembers() & ~kLinesMember);
  return true;
}

bool CCmnPropFormulaFmt::IsEqual(const XProperty& other) const {
  if (!CPropT::IsEqual(other)) return false;
  if (!(GetMembers() & kLinesMember)) return true;
  auto* same = dynamic_cast<const CCmnPropFormulaFmt*>(&other);
  return same && isEqualList(*same);
}

// One definition

CCmnFieldDef::CCmnFieldDef(CCmnFieldDefList* owner, XChFieldDef* engine, EFieldSchema schema)
    : m_engine(engine), m_pOwner(owner) {
  const DWORD plain = DWORD(schema) & ~kFormulaBit;
  const DWORD category = CategoryOf(plain);
  m_lastNumberSchema = category >= 9 && category <= 11 ? EFieldSchema(plain) : efsNumber;
  m_lastTextSchema = (category >= 1 && category <= 7) || category == 13 ? EFieldSchema(plain) : efsGeneral;
  if (owner) owner->BuildPropList(schema, m_props);
  CFieldDefStyle* kind = FieldDefOf(m_props.Find(XP_FIELD_DEF));
  CCmnPropFormulaFmt* formula = getFormula();

  if (!engine) {
    m_id = owner ? owner->GetNextId() : -2;
    m_nState = stNew;
    if (kind) {
      kind->schema = schema;
      kind->owner = efoPerson;
      kind->members |= CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    }
    if (kind && (schema & kFormulaBit)) {
      kind->owner = efoComputed;
      if (formula) {
        // A new formula counts the whole chart until the user says otherwise.
        formula->function = ef6Cnt;
        formula->range = ef6RangeAll;
        formula->arguments.assign(3, {-1, XVariant()});
        formula->resetLines();
        formula->members |= CFormula6::M_FUNCTION | CCmnPropFormulaFmt::kLinesMember;
      }
    }
    return;
  }

  m_id = engine->GetId();
  m_nState = stUnchanged;
  // What the engine definition sets goes over the project's defaults.
  auto readOver = [&](EXProperty which) {
    XProperty* own = m_props.Find(which);
    if (!own) return;
    XPtr<XProperty> read = MakeProp(which);
    if (read && GetObjectProp(engine, read.get()) && read->GetMembers())
      own->CompleteFrom(*read, read->GetMembers());
  };
  readOver(XP_FIELD_DEF);
  const std::vector<EXProperty> kinds = FieldPropKinds(schema);
  for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
    if (*it != XP_FIELD_DEF) readOver(*it);

  m_bFormulaIsDate = (engine->GetSchema() & ~kFormulaBit) == efsDate;
  if (formula) {
    formula->resetLines();
    int line = 0;
    for (const auto& argument : formula->arguments) formula->setLineFdId(line++, FieldIdOf(argument.second));
    formula->members |= CCmnPropFormulaFmt::kLinesMember;
    if (formula->function == ef6Map) {
      m_nKeyFieldId = formula->arguments.empty() ? -1 : FieldIdOf(formula->arguments.front().second);
      m_map = dynamic_cast<CMapsTo6*>(formula->valueMap.get());
      ConvertCMapsTo6ToRow();
    }
  }

  if (auto* named = dynamic_cast<XObject*>(engine)) m_name = named->GetName();
  if (m_name.Replace(u"\r\n", u" ") && m_nState == stUnchanged) m_nState = stChanged;
}

CCmnFieldDef::~CCmnFieldDef() {
  m_pDefaultRow = nullptr;
  m_pKeyField = nullptr;
  m_bMatchCase = false;
  destroyRows();
}

void CCmnFieldDef::destroyRows() {
  for (CMapRow* row : m_mapped) delete row;
  m_mapped.clear();
  m_pDefaultRow = nullptr;
}

CCmnPropFormulaFmt* CCmnFieldDef::getFormula() const {
  return dynamic_cast<CCmnPropFormulaFmt*>(m_props.Find(XP_FORMULA6));
}

EFieldSchema CCmnFieldDef::getSchema() const {
  const CFieldDefStyle* kind = FieldDefOf(m_props.Find(XP_FIELD_DEF));
  return kind ? kind->schema : efsGeneral;
}

EFieldOwner CCmnFieldDef::getOwner() const {
  const CFieldDefStyle* kind = FieldDefOf(m_props.Find(XP_FIELD_DEF));
  return kind ? kind->owner : efoPerson;
}

DWORD CCmnFieldDef::getFlags() const {
  const CFieldDefStyle* kind = FieldDefOf(m_props.Find(XP_FIELD_DEF));
  return kind ? kind->flags : 0;
}

DWORD CCmnFieldDef::ValueTagOf(DWORD schema) {
  switch (schema & 0xFF) {
    case 0: case eftText: case eftName: return XVariant::kText;
    case eftMoney: return XVariant::kMoney;
    case eftAmount: return XVariant::kNumber;
    case eftPicture: return XVariant::kObject;
    case eftDate: return XVariant::kDate;
    default: return 0;
  }
}

EFieldType CCmnFieldDef::GetFieldType(XProperty** format) {
  const EFieldType type = EFieldType(getSchema() & 0xFF);
  if (!format) return type;
  EXProperty kind;
  switch (type) {
    case eftMoney: kind = XP_MONEY; break;
    case eftAmount: kind = XP_AMOUNT; break;
    case eftDate: kind = XP_DATE_TIME; break;
    default: return type;
  }
  XPtr<XProperty> made = MakeProp(kind);
  if (made) {
    if (XProperty* own = m_props.Find(kind)) made->CopyFrom(*own);
    else if (m_pOwner && m_pOwner->GetXProject()) m_pOwner->GetXProject()->GetCategoryDefault(getSchema(), made.get());
  }
  XObjCopyRef(made.get(), format);
  return type;
}

bool CCmnFieldDef::needFormula() const { return (getSchema() & kFormulaBit) && !isMap(); }

bool CCmnFieldDef::canbeLink() const {
  const DWORD type = getSchema() & 0xFF;
  return type == eftText || type == eftName || type == eftPicture;
}

bool CCmnFieldDef::isLink() const { return canbeLink() && (getFlags() & CFieldDefStyle::F_HYPERLINKED); }

bool CCmnFieldDef::isEmail(bool* primary) const {
  if ((getSchema() & ~kFormulaBit) != efsEMail) return false;
  if (primary) *primary = (getFlags() & CFieldDefStyle::F_PRIMARY_EMAIL) != 0;
  return true;
}

bool CCmnFieldDef::isMap() const {
  const CCmnPropFormulaFmt* formula = getFormula();
  return getOwner() == efoComputed && formula && formula->function == ef6Map;
}

bool CCmnFieldDef::canbeMap() const {
  if (m_nState == stDeleted) return false;
  const bool date = (getSchema() & 0xFF) == eftDate;
  bool other = false;
  if (m_pOwner)
    for (const CCmnFieldDef* field : *m_pOwner)
      if (field->m_id != m_id && field->m_nState != stDeleted && !field->isMap() && (field->getSchema() & 0xFF) != eftDate) {
        other = true;
        break;
      }
  return other && !date ? true : isMap();
}

bool CCmnFieldDef::needFormat() const {
  switch (CategoryOf(getSchema())) {
    case 7: return !(getSchema() & kFormulaBit) || isMap();
    case 8: case 9: case 10: case 11: case 13: return true;
    default: return false;
  }
}

bool CCmnFieldDef::isFormula(std::vector<LONG>* lineIds) const {
  if (!lineIds || !(getSchema() & kFormulaBit) || isMap()) return false;
  const CCmnPropFormulaFmt* formula = getFormula();
  lineIds->clear();
  if (formula)
    for (int line = 0; line < formula->getLineCount(); ++line) lineIds->push_back(formula->getLineFdId(line));
  return true;
}

void CCmnFieldDef::setPropItem(LONG members, XProperty* property) {
  if (m_nState == stDeleted || !property) return;
  const EXProperty kind = property->GetPropId();
  const std::vector<EXProperty> kinds = FieldPropKinds(getSchema());
  if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
    XProperty* own = m_props.Find(kind);
    if (!own) {
      m_props.AddCopy(property);
      own = m_props.Find(kind);
    } else if (members == 0) {
      own->CopyFrom(*property);
    } else {
      own->CompleteFrom(*property, members);
    }
    CCmnPropFormulaFmt* formula = getFormula();
    if (kind == XP_FIELD_DEF && getOwner() != efoComputed && formula) {
      formula->resetLines();
      formula->function = ef6None;
      formula->range = ef6None;
    }
    if (kind == XP_FORMULA6 && formula) {
      // The argument lines are taken whole, whatever the mask chose.
      if (auto* given = dynamic_cast<const CFormula6*>(property)) formula->arguments = given->arguments;
      if (auto* lines = dynamic_cast<const CCmnPropFormulaFmt*>(property)) formula->copyList(*lines);
      formula->members |= CCmnPropFormulaFmt::kLinesMember;
      if (formula->range == ef6None && formula->function != ef6None) formula->range = ef6RangeMgr;
    }
  }
  if (m_nState != stNew) m_nState = stChanged;
}

void CCmnFieldDef::parseProps(IXPropAnalyzer* analyzer, IXPropSelector* selector) {
  if (!analyzer) return;
  auto hand = [&](XProperty* property) {
    if (!property) return;
    if (selector && (!selector->hasPropId(property->GetPropId()) || !selector->preAnalyze(property))) return;
    analyzer->analyze(property);
  };
  hand(m_props.Find(XP_FIELD_DEF));
  const std::vector<EXProperty> kinds = FieldPropKinds(getSchema());
  for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
    if (*it != XP_FIELD_DEF) hand(m_props.Find(*it));
}

// The list

CCmnFieldDefList::CCmnFieldDefList(XProject* project) : m_project(project) {
  XPtr<XIterator> all;
  if (project) project->EnumFieldDefs(&all);
  const LONG count = all ? all->GetSize() : 0;
  LONG k = 0;
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) {
    auto* engine = dynamic_cast<XChFieldDef*>(next.get());
    if (!engine) continue;
    auto* field = new CCmnFieldDef(this, engine, engine->GetSchema());
    field->m_nListOrder = count - 1 - k++;
    push_back(field);
  }
  for (CCmnFieldDef* field : *this) {
    if (field->m_nKeyFieldId == -1) continue;
    field->m_pKeyField = getFieldDefByID(field->m_nKeyFieldId);
    field->m_nKeyFieldId = -1;
  }
}

CCmnFieldDefList::~CCmnFieldDefList() {
  for (CCmnFieldDef* field : *this) delete field;
  clear();
}

CCmnFieldDef* CCmnFieldDefList::getFieldDefByID(LONG id) const {
  for (CCmnFieldDef* field : *this)
    if (field->m_id == id) return field;
  return nullptr;
}

bool CCmnFieldDefList::HasNewFieldDefs() const {
  return std::any_of(begin(), end(), [](const CCmnFieldDef* field) { return field->m_nState == CCmnFieldDef::stNew; });
}

bool CCmnFieldDefList::checkUnique(ECheckName mode, CString& name, const CCmnFieldDef* except, bool makeUnique) {
  if (mode == ecnUnnamed) AfxLoadString(IDS_UNNAMED_FIELD, name);
  auto compared = [&](const CCmnFieldDef* field) { return field != except && field->m_nState != CCmnFieldDef::stDeleted; };
  if (mode == ecnCheck && !makeUnique) {
    // A deleted definition may meet its own old name once.
    const int tolerated = except && except->m_nState == CCmnFieldDef::stDeleted ? 1 : 0;
    int clashes = 0;
    for (const CCmnFieldDef* field : *this)
      if (compared(field) && field->m_name == name && ++clashes > tolerated) return false;
    return true;
  }
  std::set<long long> taken;
  for (const CCmnFieldDef* field : *this) {
    if (!compared(field) || field->m_name.Find(name.GetString()) < 0) continue;
    const std::u16string& text = field->m_name.str();
    size_t digits = text.size();
    while (digits > 0 && text[digits - 1] >= u'0' && text[digits - 1] <= u'9') --digits;
    long long number = 0;
    for (size_t i = digits; i < text.size() && number < (1LL << 40); ++i) number = number * 10 + (text[i] - u'0');
    taken.insert(number);
  }
  long long free = 0;
  while (taken.count(free)) ++free;
  if (free != 0) {
    const std::string digits = std::to_string(free);
    for (char digit : digits) name += WCHAR(digit);
  }
  return true;
}

CCmnFieldDef* CCmnFieldDefList::addNewField(EFieldSchema schema, CString name, bool makeUnique, bool hyperlinked) {
  checkUnique(name.IsEmpty() ? ecnUnnamed : ecnCheck, name, nullptr, makeUnique);
  auto* field = new CCmnFieldDef(this, nullptr, schema);
  field->m_name = name;
  field->m_nState = CCmnFieldDef::stNew;
  if (hyperlinked)
    if (auto* kind = FieldDefOf(field->getProp(XP_FIELD_DEF))) {
      kind->flags |= CFieldDefStyle::F_HYPERLINKED;
      kind->members |= CFieldDefStyle::M_HYPERLINKED;
    }
  push_back(field);
  return field;
}

void CCmnFieldDefList::restoreFirstOrder() {
  std::vector<CCmnFieldDef*> sorted(begin(), end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CCmnFieldDef* a, const CCmnFieldDef* b) { return a->m_nListOrder > b->m_nListOrder; });
  assign(sorted.begin(), sorted.end());
}

void CCmnFieldDefList::BuildPropList(EFieldSchema schema, CStdPropList& out) const {
  for (EXProperty kind : FieldPropKinds(schema)) {
    XPtr<XProperty> made = MakeProp(kind);
    if (!made) continue;
    if (m_project) m_project->GetCategoryDefault(schema, made.get());
    if (kind == XP_FORMULA6) {
      XPtr<CCmnPropFormulaFmt> formula(new CCmnPropFormulaFmt);
      formula->CopyFrom(*made);
      out.Add(formula.get());
    } else {
      out.Add(made.get());
    }
  }
}

void CCmnFieldDefList::BuildFormulaPropList(const CStdPropList* from, CStdPropList& out, EFieldSchema schema) const {
  if (!from) {
    CStdPropList defaults;
    BuildPropList(schema, defaults);
    for (int kind = kFirstKind; kind <= kLastKind; ++kind)
      if (kind != XP_FIELD_DEF && kind != XP_FORMULA6)
        if (XProperty* property = defaults.Find(EXProperty(kind))) out.Add(property);
    return;
  }
  for (int kind = kFirstKind; kind <= kLastKind; ++kind)
    if (kind != XP_FIELD_DEF && kind != XP_FORMULA6)
      if (XProperty* property = from->Find(EXProperty(kind))) out.AddCopy(property);
}

void CCmnFieldDefList::doChangeFormulaGtg(EFieldSchema schema, CStdPropList& list) const {
  const std::vector<EXProperty> kinds = FieldPropKinds(schema);
  for (int kind = kFirstKind; kind <= kLastKind; ++kind)
    if (std::find(kinds.begin(), kinds.end(), EXProperty(kind)) == kinds.end()) list.Remove(EXProperty(kind));
  CStdPropList defaults;
  BuildPropList(schema, defaults);
  for (EXProperty kind : kinds)
    if (!list.Find(kind))
      if (XProperty* property = defaults.Find(kind)) list.Add(property);
}
