#include "VLZtxx/FormulaServices.h"

#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CMapsTo6.h"
#include "orgdata/fields/CFieldDef.h"
#include "VLZtxx/MapEntry.h"
#include "vlx/IPUPicture.h"
#include "vlx/XProject.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr DWORD kFormulaBit = 0x10000;
constexpr int kVersion511 = 0x111F2, kVersion600 = 0x600F2, kVersion601 = 0x601F2;

XChFieldDef* FieldOf(const XVariant& value) { return value.GetFieldDef<XChFieldDef>().get(); }

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

// Arguments of the older form: none, or a field first, optionally one more that is no field.
bool OlderArguments(const CFormula6& formula) {
  const auto& args = formula.arguments;
  if (args.empty()) return true;
  if (!FieldOf(args[0].second) || args.size() > 2) return false;
  return args.size() == 1 || !FieldOf(args[1].second);
}

bool Descend(std::set<XChFieldDef*>& out, std::set<XChFieldDef*>& walked, const CFormula6* formula, bool viaCondition,
             bool viaArguments, bool recursive, const XChFieldDef* exclude);

bool Reach(XChFieldDef* field, std::set<XChFieldDef*>& out, std::set<XChFieldDef*>& walked, bool viaCondition,
           bool viaArguments, bool recursive, const XChFieldDef* exclude) {
  if (field == exclude) return false;
  out.insert(field);
  if (!recursive || !walked.insert(field).second) return true;
  CFormula6 formula;
  return !field->GetFormula6(formula) || Descend(out, walked, &formula, viaCondition, viaArguments, recursive, exclude);
}

bool Descend(std::set<XChFieldDef*>& out, std::set<XChFieldDef*>& walked, const CFormula6* formula, bool viaCondition,
             bool viaArguments, bool recursive, const XChFieldDef* exclude) {
  if (!formula) return true;
  if (viaCondition && formula->expression) {
    XPtr<XIterator> fields;
    formula->expression->GetFieldDefs(&fields);
    XPtr<vlx::XObj> next;
    while (fields && fields->GetNext(&next)) {
      XPtr<XChFieldDef> field(next.get());
      if (field && !Reach(field.get(), out, walked, viaCondition, viaArguments, recursive, exclude)) return false;
    }
  }
  if (viaArguments)
    for (const auto& [operation, value] : formula->arguments)
      if (XChFieldDef* field = FieldOf(value))
        if (!Reach(field, out, walked, viaCondition, viaArguments, recursive, exclude)) return false;
  return true;
}

}  // namespace

bool XCompatibleFormula(const CFormula6* formula, int version) {
  if (!formula || version >= kVersion601) return true;
  const int32_t f = formula->function;
  if (OneOf(f, {ef6Map, ef6Slt, ef6Smd, ef6Srt})) return false;
  if (version >= kVersion600) return true;
  if (OneOf(f, {ef6Ocr, ef6Alc, ef6Day, ef6Len, ef6Lwr, ef6Mon, ef6Slv, ef6Trm, ef6Ulv, ef6Upr, ef6Yer})) return false;
  if (!OlderArguments(*formula)) return false;
  return version >= kVersion511 || !OneOf(f, {ef6Eqs, ef6Ref});
}

EFieldSchema XGetSchemaFormula(CFormula6* formula, int schema) {
  const DWORD s = static_cast<DWORD>(schema) & ~kFormulaBit;
  const int32_t f = formula ? formula->function : ef6None;
  const auto* first = formula && !formula->arguments.empty() ? &formula->arguments.front().second : nullptr;
  if (f == ef6None || f == ef6Map) return static_cast<EFieldSchema>(s);
  if (f == ef6Ref) {
    XChFieldDef* field = first ? FieldOf(*first) : nullptr;
    return field ? field->GetSchema() : static_cast<EFieldSchema>(s);
  }
  if (OneOf(f, {ef6Lwr, ef6Upr, ef6Trm, ef6Slt, ef6Smd, ef6Srt})) return static_cast<EFieldSchema>(0x101);
  if (f == ef6Eqs && first && (XArgumentTag(*first) == XVariant::kDate || XArgumentTag(*first) == XVariant::kDateSpan))
    return static_cast<EFieldSchema>(0x806);
  return static_cast<EFieldSchema>((s & 0xFF) == 3 || (s & 0xFF) == 4 ? s : 0x904);
}

bool XGetBasicFieldDefs(std::set<XChFieldDef*>& out, const CFormula6* formula, bool viaCondition, bool viaArguments,
                        bool recursive, const XChFieldDef* exclude) {
  std::set<XChFieldDef*> walked;
  return Descend(out, walked, formula, viaCondition, viaArguments, recursive, exclude);
}

bool XValidateFormulaBasic(CFormula6* formula, XChFieldDef* definition) {
  std::set<XChFieldDef*> scratch;
  return XGetBasicFieldDefs(scratch, formula, true, true, true, definition);
}

bool XConvertFormula(CFormula6* formula, const CFormulaStyle* style) {
  if (!formula || !style) return false;
  formula->members = 0;
  const LONG m = style->members;
  const auto take = [&](LONG styleBit, LONG bit, auto apply) {
    if (m & styleBit) apply(), formula->members |= bit;
  };
  take(CFormulaStyle::M_DUPLICATES, CFormula6::M_DUPLICATES, [&] { formula->duplicates = style->duplicates; });
  take(CFormulaStyle::M_ASSISTANTS, CFormula6::M_ASSISTANTS, [&] { formula->assistants = style->assistants; });
  take(CFormulaStyle::M_IGNORE_SELECTED_GROUP, CFormula6::M_IGNORE_SELECTED_GROUP,
       [&] { formula->ignoreSelectedGroup = style->ignoreSelectedGroup; });
  take(CFormulaStyle::M_EXCLUDE_EMPTY, CFormula6::M_EXCLUDE_EMPTY, [&] { formula->excludeEmpty = style->excludeEmpty; });
  take(CFormulaStyle::M_EXCLUDE_ZERO, CFormula6::M_EXCLUDE_ZERO, [&] { formula->excludeZero = style->excludeZero; });
  take(CFormulaStyle::M_EXPRESSION, CFormula6::M_EXPRESSION, [&] {
    formula->hasExpression = style->expression ? 1 : 0;
    formula->expression = style->expression ? style->expression->Copy() : XPtr<CExpression>();
  });
  take(CFormulaStyle::M_FUNCTION, CFormula6::M_FUNCTION, [&] {
    formula->function = style->function;
    formula->range = style->range;
    formula->arguments.clear();
    if (!style->fieldRef) return;
    XVariant field;
    field.SetObject(style->fieldRef.get());
    formula->arguments.emplace_back(0, field);
    if ((m & CFormulaStyle::M_NUMBER) && style->numberKey != 0) {
      XVariant operand;
      operand.SetDouble(style->number);
      formula->arguments.emplace_back(static_cast<LONG>(style->numberKey), operand);
    }
  });
  take(CFormulaStyle::M_NUMBER, CFormula6::M_BOUNDS, [&] {
    formula->lowerBound = style->lowerBound;
    formula->upperBound = style->upperBound;
  });
  return true;
}

DWORD XArgumentTag(const XVariant& value) {
  if (XChFieldDef* field = FieldOf(value)) {
    switch (field->GetSchema() & 0xFF) {
      case 3: case 4: return XVariant::kNumber;
      case 5: return XVariant::kObject;
      case 6: return XVariant::kDate;
      default: return XVariant::kText;
    }
  }
  if (auto* constant = dynamic_cast<XObject*>(value.GetObject())) {
    XVariant held;
    constant->GetValue(&held);
    return held.Tag();
  }
  return value.Tag();
}


XPtr<XValueMap> XCopyValueMapTo(const XValueMap* source, XProject* project, EFieldSchema keySchema,
                                XProperty* keyFormat, EFieldSchema valueSchema) {
  const auto* from = dynamic_cast<const CMapsTo6*>(source);
  if (!from || !project) return {};
  XPtr<CMapsTo6> made(new CMapsTo6(project));
  if (!made->SetKeyType(keySchema, keyFormat) || !made->SetValType(valueSchema, nullptr, nullptr)) return {};
  made->SetMatchCase(from->IsMatchCase());
  for (auto entry = from->Begin(); entry != from->End(); ++entry) {
    XVariant key, value = entry->second;
    if (!from->Key(entry->first.c_str(), key)) continue;
    if (auto* picture = dynamic_cast<vlxpu::IPUPicture*>(value.GetObject())) {
      XPtr<vlxpu::IPUPicture> copy;
      const BYTE kind = picture->GetKind();
      if ((kind == 1 || kind == 2 || kind == 3) && project->CopyPicture(&copy, picture, 0) && copy)
        value.SetObject(copy.get());
    }
    made->SetAt(key, value, from->IsDefaultKey(key));
  }
  return XPtr<XValueMap>(made.get());
}

bool XAddValueMapEntry(XChFieldDef* field, const XVariant& key, const XVariant& value, bool isDefault) {
  auto* def = dynamic_cast<vlx::CFieldDef*>(field);
  if (!def) return false;
  CFormula6 formula;
  def->GetFormula6(formula);
  // The record holds a copy of the map: trying the pair there first leaves the field untouched.
  auto* copy = dynamic_cast<CMapsTo6*>(formula.valueMap.get());
  if (!copy || !copy->SetAt(key, value, isDefault)) return false;
  const std::vector<BYTE> entry = vlx::WriteMapEntry(key, value, isDefault);
  return def->SetValueById(vlx::CFieldDef::kMapEntryValue, entry.data(), static_cast<LONG>(entry.size())) >= 0;
}
