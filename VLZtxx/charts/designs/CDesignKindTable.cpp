#include "charts/designs/CDesignKindTable.h"

#include <cstring>
#include <map>
#include <string>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/DesignDefaults.h"
#include "charts/designs/DesignKindRows.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

namespace {

using Row = CDesignKindTable::Row;
constexpr LONG kAnswerChanged = kValueChanged;

// One inline number of a kind: its id, the mask bit that makes it written (0: always) and the
// field it is kept in.
struct Scalar {
  LONG id;
  LONG bit;
  int32_t* (*asInt)(XProperty&);
  double* (*asDouble)(XProperty&);
};

template <class Style, int32_t Style::*Field>
int32_t* intField(XProperty& property) {
  return &(dynamic_cast<Style&>(property).*Field);
}
template <class Style, double Style::*Field>
double* doubleField(XProperty& property) {
  return &(dynamic_cast<Style&>(property).*Field);
}

const std::map<LONG, std::vector<Scalar>>& scalars() {
  static const std::map<LONG, std::vector<Scalar>> table = {
      {XP_LINE, {{212, 0, intField<CLineStyle, &CLineStyle::lineKind>, nullptr}}},
      {XP_SPACING, {{328, 0, nullptr, doubleField<CSpacingStyle, &CSpacingStyle::grpDistance>}}},
      {XP_SUBTITLE, {{312, 0x1, nullptr, doubleField<CSubTitleStyle, &CSubTitleStyle::width>}}},
      {XP_NAME, {{180, 0x1, intField<CNameStyle, &CNameStyle::nameFormat>, nullptr}}},
      {XP_BRANCH_LAYOUT,
       {{228, 0x1, intField<CBranchLayout, &CBranchLayout::branchOption>, nullptr},
        {244, 0x2, intField<CBranchLayout, &CBranchLayout::style>, nullptr}}},
      {XP_GROUP_LAYOUT,
       {{420, 0x1, intField<CGroupLayout, &CGroupLayout::groupStyle>, nullptr},
        {436, 0x2, intField<CGroupLayout, &CGroupLayout::groupParam1>, nullptr},
        {452, 0x4, intField<CGroupLayout, &CGroupLayout::groupParam2>, nullptr}}},
  };
  return table;
}

const std::vector<Scalar>* scalarsOf(LONG kind) {
  const auto it = scalars().find(kind);
  return it == scalars().end() ? nullptr : &it->second;
}

void writeScalars(CDesignItem& item, XAction* writer, DWORD) {
  XProperty& held = *item.Held();
  for (const Scalar& s : *scalarsOf(item.Kind())) {
    if (s.bit && !(held.GetMembers() & s.bit)) continue;
    if (s.asInt) writer->VisitValue(s.id, s.asInt(held), 0);
    else writer->VisitValue(s.id, s.asDouble(held), 0);
  }
}

LONG readScalars(CDesignItem& item, LONG id, const void* data, LONG) {
  XProperty& held = *item.Held();
  for (const Scalar& s : *scalarsOf(item.Kind()))
    if (s.id == id) return s.asInt ? ChangeStored(item, id, *s.asInt(held), data) : ChangeStored(item, id, *s.asDouble(held), data);
  return 0;
}

void applyScalars(CDesignItem& item, XProperty& given) {
  for (const Scalar& s : *scalarsOf(item.Kind())) {
    if (s.bit && !(given.GetMembers() & s.bit)) continue;
    if (s.asInt) item.SetValueById(s.id, s.asInt(given), 0);
    else item.SetValueById(s.id, s.asDouble(given), 0);
  }
}

// --- The project style: one flag word of byte flags, a code and five texts. ---

struct ProjectFlag {
  DWORD bit;
  BYTE CProjectStyle::*field;
};
constexpr ProjectFlag kProjectFlags[] = {
    {0x1, &CProjectStyle::showSymbols},      {0x2, &CProjectStyle::projectFlag1},
    {0x4, &CProjectStyle::showHiddenBoxes},  {0x8, &CProjectStyle::showHiddenLines},
    {0x10, &CProjectStyle::showPageLines},   {0x20, &CProjectStyle::showHiddenFields},
    {0x40, &CProjectStyle::autoRecalcOff},   {0x1000, &CProjectStyle::projectFlag12},
    {0x2000, &CProjectStyle::projectFlag13}, {0x4000, &CProjectStyle::projectFlag14},
    {0x10000, &CProjectStyle::showRuler},    {0x20000, &CProjectStyle::showGrid},
    {0x40000, &CProjectStyle::hideComments},
};
enum : LONG { kWordId = 516, kOldWordId = 164, kCodeId = 500 };
constexpr DWORD kCodeBit = 0x8000, kOldWordBits = 0xF07F, kNewOnlyBits = 0x70000;
constexpr LONG kTextIds[] = {339, 355, 371, 387, 403};

XVariant* projectText(CProjectStyle& style, size_t i) {
  XVariant* texts[] = {&style.projectValue1, &style.projectValue2, &style.projectValue3, &style.projectValue4,
                       &style.projectValue5};
  return texts[i];
}
constexpr LONG kTextBits[] = {0x100, 0x200, 0x400, 0x800, 0x80};

DWORD wordOf(const CProjectStyle& style) {
  DWORD word = style.projectCode == 1 ? kCodeBit : 0;
  for (const ProjectFlag& flag : kProjectFlags)
    if (style.*flag.field) word |= flag.bit;
  return word;
}

void writeProject(CDesignItem& item, XAction* writer, DWORD version) {
  auto& style = dynamic_cast<CProjectStyle&>(*item.Held());
  const bool current = version >= CDataCached::kCurrentVersion;
  const DWORD word = current ? wordOf(style) : wordOf(style) & ~kNewOnlyBits;
  writer->VisitValue(current ? kWordId : kOldWordId, &word, 0);
  writer->VisitValue(kCodeId, &style.projectCode, 0);
  for (size_t i = 0; i < std::size(kTextIds); ++i) {
    const std::u16string text = TextOf(*projectText(style, i));
    writer->VisitValue(kTextIds[i], text.c_str(), static_cast<LONG>(text.size()));
  }
}

void storeWord(CProjectStyle& style, DWORD word) {
  for (const ProjectFlag& flag : kProjectFlags) style.*flag.field = (word & flag.bit) ? 1 : 0;
  style.projectCode = (word & kCodeBit) ? 1 : -1;
}

// The project style announces itself through the project; the item sends no design notice.
LONG readProject(CDesignItem& item, LONG id, const void* data, LONG length) {
  auto& style = dynamic_cast<CProjectStyle&>(*item.Held());
  DWORD word = 0;
  if ((id == kWordId || id == kOldWordId) && ReadStored(data, word)) {
    if (id == kOldWordId) word &= kOldWordBits;
    const DWORD old = wordOf(style);
    if (word != old) {
      item.RecordValue(id, &old, &word, 0, 0);
      storeWord(style, word);
    }
  } else if (id == kCodeId) {
    ChangeStored(item, id, style.projectCode, data);
  }
  for (size_t i = 0; i < std::size(kTextIds); ++i)
    if (id == kTextIds[i]) ChangeText(item, id, *projectText(style, i), data, length);
  return 0;
}

void applyProject(CDesignItem& item, XProperty& given) {
  auto& style = dynamic_cast<CProjectStyle&>(given);
  const DWORD word = wordOf(style);
  item.SetValueById(kWordId, &word, 0);
  item.SetValueById(kCodeId, &style.projectCode, 0);
  for (size_t i = 0; i < std::size(kTextIds); ++i) {
    if (!(given.GetMembers() & kTextBits[i])) continue;
    const std::u16string text = TextOf(*projectText(style, i));
    item.SetValueById(kTextIds[i], text.c_str(), static_cast<LONG>(text.size()));
  }
}

// --- Money: files before the positive order carried it inside the negative order. ---

void prepareMoney(CDesignItem& item, XProperty& given) {
  auto& money = dynamic_cast<CMoneyStyle&>(given);
  XProperty& held = *item.Held();
  if (held.AllMembers & CMoneyStyle::M_POSITIVE_ORDER) return;
  if (!(money.members & CMoneyStyle::M_NEGATIVE_ORDER)) {
    money.members &= ~CMoneyStyle::M_POSITIVE_ORDER;
    return;
  }
  static const int16_t kNegative[16] = {4, 5, 5, 5, 6, 5, 6, 7, 8, 8, 10, 10, 13, 13, 15, 15};
  const int16_t old = money.negativeOrder;
  const bool inRange = old >= 0 && old <= 15;
  money.negativeOrder = inRange ? kNegative[old] : 5;
  money.positiveOrder = inRange && old >= 8 ? 3 : 1;
  money.members |= CMoneyStyle::M_POSITIVE_ORDER;
  held.AllMembers |= CMoneyStyle::M_POSITIVE_ORDER;
}

Row refsOnly(std::vector<CDesignKindTable::Ref> refs) { return Row{std::move(refs)}; }

Row withScalars(std::vector<CDesignKindTable::Ref> refs, bool first = false) {
  Row row{std::move(refs), writeScalars, readScalars, applyScalars};
  row.inlineFirst = first;
  return row;
}

const std::map<LONG, Row>& rows() {
  static const std::map<LONG, Row> table = [] {
    std::map<LONG, Row> t;
    const Row shadow = refsOnly({{58, kShadowFmtClass, 0}});
    const Row text = refsOnly({{58, kFontFmtClass, 0}, {74, kTextFmtClass, 0}});
    t[XP_BOX] = refsOnly({{58, kBckFmtClass, 0}, {74, kBoxFmtClass, 0}});
    for (LONG kind : {XP_BOX_SHADOW, XP_LINE_SHADOW, XP_TEXT_SHADOW, XP_IMAGE_SHADOW, XP_LABEL_SHADOW}) t[kind] = shadow;
    for (LONG kind : {XP_TEXT, XP_LABEL_TEXT, XP_REPORT_TEXT1, XP_REPORT_TEXT2, XP_REPORT_TEXT3, XP_REPORT_TEXT4})
      t[kind] = text;
    t[XP_IMAGE] = refsOnly({{58, kPictureFmtClass, 0}, {74, kBckFmtClass, 0}, {90, kBoxFmtClass, 0}});
    t[XP_SUBCHART] = refsOnly({{58, kPageFmtClass, 0}});
    t[XP_AMOUNT] = refsOnly({{58, kAmountFmtClass, 0}});
    t[XP_MONEY] = refsOnly({{58, kMoneyFmtClass, 0}});
    t[XP_MONEY].prepare = prepareMoney;
    t[XP_PICTURE] = refsOnly({{58, kPictureFmtClass, 0}});
    t[XP_LINE] = withScalars({{58, kArrowFmtClass, 0x10}, {74, kArrowFmtClass, 0x20}, {90, kLineFmtClass, 0x0F}});
    t[XP_SPACING] = withScalars({{58, kSpacingFmtClass, 0x0F}}, true);
    for (LONG kind : {XP_SUBTITLE, XP_NAME, XP_BRANCH_LAYOUT, XP_GROUP_LAYOUT}) t[kind] = withScalars({});
    t[XP_PROJECT] = Row{{}, writeProject, readProject, applyProject};
    for (LONG kind : {9, 10, 14, 26, 27, 31, 33, 34, 53}) t[kind] = Row{};
    AddDesignKindRows(t);
    return t;
  }();
  return table;
}

// The held property filled by the record with its own fields only; both masks stay as they were.
void fillFrom(CDataUnknown* record, XProperty& held, LONG bits) {
  auto* cached = dynamic_cast<CDataCached*>(record);
  if (!cached) return;
  const LONG members = held.GetMembers(), defined = held.AllMembers;
  held.SetMembers(bits ? bits : held.GetAllMembers());
  XVariant value;
  value.SetObject(&held);
  cached->GetValue(value);
  held.SetMembers(members);
  held.AllMembers = defined;
}

// The key of the shared record a reference names for the values: a background group travels as
// the background of a box style.
LONG recordKey(CDesignItem& item, XProperty& values, const CDesignKindTable::Ref& ref) {
  if (!ref.group) return item.RecordKeyFor(values, ref.classId, ref.bits);
  XPtr<XPropT<CBoxStyle>> box(new XPropT<CBoxStyle>());
  box->background = *ref.group(values);
  box->members = CBoxStyle::M_BACKGROUND;
  return item.FindInOwner(box.get(), ref.classId, nullptr);
}

}  // namespace

const Row* CDesignKindTable::Find(LONG kind) {
  const auto it = rows().find(kind);
  return it == rows().end() ? nullptr : &it->second;
}

void CDesignKindTable::CreateValue(CDesignItem& item, LONG kind) {
  const Row* row = Find(kind);
  if (!row) return;
  if (!item.Held()) {
    XPtr<XProperty> made;
    if (!XCreateProp(&made, EXProperty(kind))) return;
    FillDesignDefaults(made.get(), item.Project());
    item.SetHeld(made);
  }
  for (const Ref& ref : row->refs) item.SetRef(ref.valueId, item.ProjectRecord(ref.classId, recordKey(item, *item.Held(), ref)));
  if (row->editable >= 0) item.Held()->AllMembers = row->editable;
}

void CDesignKindTable::ApplyValue(CDesignItem& item, XProperty& given) {
  const Row* row = Find(item.Kind());
  if (!row) return;
  if (row->prepare) row->prepare(item, given);
  if (row->inlineFirst && row->applyInline) row->applyInline(item, given);
  for (const Ref& ref : row->refs) {
    if (!row->refIdsStored) continue;
    const LONG key = recordKey(item, given, ref);
    item.SetValueById(ref.valueId, &key, 0);
  }
  if (!row->inlineFirst && row->applyInline) row->applyInline(item, given);
}

void CDesignKindTable::WriteValues(CDesignItem& item, XAction* writer) {
  const Row* row = Find(item.Kind());
  if (!row || !writer) return;
  const DWORD version = CDataCached::TargetVersion(writer);
  if (row->inlineFirst && row->writeInline) row->writeInline(item, writer, version);
  for (const Ref& ref : row->refs) {
    if (!row->refIdsStored) continue;
    const XPtr<CDataUnknown>& record = item.RefAt(ref.valueId);
    const LONG key = record ? record->GetKey() : -1;
    writer->VisitValue(ref.valueId, &key, 0);
  }
  if (!row->inlineFirst && row->writeInline) row->writeInline(item, writer, version);
}

// A reference id that names no record keeps the reference and the values.
LONG CDesignKindTable::ReadValue(CDesignItem& item, LONG valueId, const void* data, LONG length) {
  const Row* row = Find(item.Kind());
  if (!row) return 0;
  for (const Ref& ref : row->refs) {
    if (ref.valueId != valueId || !row->refIdsStored) continue;
    LONG key = 0;
    if (!ReadStored(data, key)) return 0;
    XPtr<CDataUnknown> record = item.ProjectRecord(ref.classId, key);
    const XPtr<CDataUnknown>& slot = item.RefAt(valueId);
    if (!record || record == slot) return 0;
    item.RecordReference(valueId, slot.get(), record.get());
    item.SetRef(valueId, record);
    fillFrom(record.get(), *item.Held(), ref.bits);
    return kAnswerChanged;
  }
  return row->readInline ? row->readInline(item, valueId, data, length) : 0;
}

void CDesignKindTable::WriteRefs(CDesignItem& item, XAction* writer) {
  const Row* row = Find(item.Kind());
  if (row && row->writeRefs && writer) row->writeRefs(item, writer, CDataCached::TargetVersion(writer));
}

void CDesignKindTable::RebindUnstored(CDesignItem& item) {
  const Row* row = Find(item.Kind());
  if (row && !row->refIdsStored) CreateValue(item, item.Kind());
}

}  // namespace vlx
