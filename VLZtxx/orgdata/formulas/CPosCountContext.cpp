#include "VLZtxx/CPosCountContext.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "VLZtsm/CExpression.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/formulas/ProjectLocale.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlxutils {

namespace {

constexpr LONG kFormulaKind = 3, kRootKind = 5, kGroupNodeKind = 6, kPictureType = 5, kNameType = 2;

bool SameName(const std::u16string& a, const char16_t* b) {
  UErrorCode status = U_ZERO_ERROR;
  return u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b, -1, U_FOLD_CASE_DEFAULT, &status) == 0;
}

}  // namespace

LONG GetPositionLevel(XChPosition* box, LONG most) {
  if (!box || box->GetKind() == kRootKind || box->GetKind() == kGroupNodeKind) return -1;
  LONG level = 1;
  // The engine's own boxes are walked as they are held, without a reference, a cast or a virtual
  // call per level.
  if (auto* own = vlx::XCast<vlx::CPosition>(box)) {
    for (vlx::CPosition* at = own; level < most && (at = at->ShownParent());) {
      const LONG kind = at->vlx::CPosition::GetKind();
      if (kind != kRootKind && kind != kGroupNodeKind) ++level;
    }
    return level;
  }
  XPtr<XChPosition> at(box);
  for (XPtr<XChPosition> parent; level < most && at->GetParentAll(&parent) != -1 && parent; at = parent)
    if (parent->GetKind() != kRootKind && parent->GetKind() != kGroupNodeKind) ++level;
  return level;
}

namespace {

bool Counts(XChPosition* box) { return box->GetKind() != kRootKind && box->GetKind() != kGroupNodeKind; }

XPtr<XChPosition> ParentOf(XChPosition* box) {
  XPtr<XChPosition> parent;
  return box->GetParentAll(&parent) == -1 ? XPtr<XChPosition>() : parent;
}

}  // namespace

LONG CPositionLevels::Of(XChPosition* box) { return box && Counts(box) ? counted(box) : -1; }

LONG CPositionLevels::counted(XChPosition* box) {
  if (const auto found = m_counted.find(box); found != m_counted.end()) return found->second;
  XPtr<XChPosition> up = ParentOf(box);
  const auto known = up ? m_counted.find(up.get()) : m_counted.end();
  LONG count = Counts(box) ? 1 : 0;
  if (known != m_counted.end()) count += known->second;
  else if (count == 1) count = GetPositionLevel(box);
  else {
    while (up && !Counts(up)) up = ParentOf(up);
    count = up ? GetPositionLevel(up) : 0;
  }
  return m_counted[box] = count;
}

namespace {

// Levels below the box, counted as GetPositionLevel counts them, with a stack of its own so that
// any depth is walked.
LONG DeepestBelow(XChPosition* top, bool includeFiltered) {
  LONG deepest = 0;
  std::vector<std::pair<XPtr<XChPosition>, LONG>> pending{{XPtr<XChPosition>(top), 0}};
  while (!pending.empty()) {
    const auto [box, levels] = std::move(pending.back());
    pending.pop_back();
    XPtr<XIterator> children;
    box->EnumChildrenAll(&children);
    for (XPtr<vlx::XObj> next; children && children->GetNext(&next);) {
      XPtr<XChPosition> child(next.get());
      if (!child) continue;
      const LONG kind = child->GetKind();
      const LONG here = levels + (kind == kRootKind || kind == kGroupNodeKind ? 0 : 1);
      if (kind >= 2 && kind <= 4 && (includeFiltered || !(child->GetFlags(0) & 0x30))) deepest = std::max(deepest, here);
      pending.emplace_back(child, here);
    }
  }
  return deepest;
}

}  // namespace

LONG GetBranchSpan(XChPosition* box, bool includeFiltered) {
  return box ? DeepestBelow(box, includeFiltered) : 0;
}

CPosCountContext::CPosCountContext(XProject* project, bool skipFormulaFields)
    : m_skipFormulaFields(skipFormulaFields), m_project(project) {}

// Box-content layouts keep no hidden-field lists in this library yet: a box hides no field.
CPosCountContext& CPosCountContext::SetPosition(XChPosition* box, vlxl6::ILSBoxLayout* layout) {
  m_box = box;
  m_person = nullptr;
  if (layout != m_layout || m_layout == nullptr) {
    m_layout = layout;
    m_hiddenFields.clear();
  }
  return *this;
}

CPosCountContext& CPosCountContext::SetPerson(XChPerson* person) {
  m_box = nullptr;
  m_person = person;
  m_layout = nullptr;
  m_hiddenFields.clear();
  XPtr<XIterator> fields;
  if (m_project) m_project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> field;
  while (fields && fields->GetNext(&field)) m_hiddenFields.push_back(field.get());
  return *this;
}

XLocaleInfo* CPosCountContext::GetLocaleInfo() {
  return &vlx::ProjectLocale(m_project ? m_project->GetIFHolder() : nullptr);
}

bool CPosCountContext::GetAllFields(XIterator** out) {
  XPtr<XIterator> all;
  if (m_project) m_project->EnumFieldDefs(&all);
  if (!all) return XNoInterface(out);
  if (!m_skipFormulaFields) return all->Restart(), XObjCopyRef(all.get(), out);
  XPtr<CStdListIterator> kept(new CStdListIterator);
  XPtr<vlx::XObj> next;
  while (all->GetNext(&next)) {
    XPtr<XChFieldDef> field(next.get());
    if (field && field->GetKind() != kFormulaKind) kept->emplace_back(next.get());
  }
  kept->Restart();
  return XObjCopyRef(static_cast<XIterator*>(kept.get()), out);
}

bool CPosCountContext::IsFieldHidden(vlx::XObj* field) {
  for (vlx::XObj* hidden : m_hiddenFields)
    if (hidden == field) return true;
  return false;
}

// The stored value of the bound box's shown field, or of the bound person's field.
bool CPosCountContext::findValue(vlx::XObj* field, XVariant& value, LONG& type) {
  value.Reset();
  XPtr<XChFieldDef> def(field);
  if (!def) return false;
  XPtr<XChFieldVal> found;
  if (m_box) {
    XPtr<XChField> shown;
    if (m_box->GetField(def->GetId(), &shown) && shown) shown->GetFieldVal(&found);
  } else if (m_person) {
    m_person->GetFieldVal(def->GetId(), &found);
  }
  auto* object = dynamic_cast<XObject*>(found.get());
  if (!object) return false;
  object->GetValue(&value);
  type = found->GetType();
  return true;
}

// Picture values have no text form here until the picture formats exist: they read as absent.
bool CPosCountContext::GetFieldValue(vlx::XObj* field, XVariant& value, int) {
  LONG type = 0;
  return findValue(field, value, type) && type != kPictureType;
}

bool CPosCountContext::GetFieldShownText(vlx::XObj* field, XVariant& value, int) {
  LONG type = 0;
  if (!findValue(field, value, type) || type == kPictureType) return false;
  XPtr<XChFieldDef> def(field);
  if (type != kNameType && def) def->FormatValue(value);
  return true;
}

bool CPosCountContext::IsFieldEmpty(vlx::XObj* field) {
  XVariant value;
  LONG type = 0;
  if (!findValue(field, value, type)) return true;
  if (type == kPictureType) return value.GetObject() == nullptr;
  return value.IsEmpty() || (value.Tag() == XVariant::kText && !*value.GetText());
}

LONG CPosCountContext::GetObjectLevel() { return m_box ? m_levels.Of(m_box) : 0; }

bool CPosCountContext::GetVariable(const std::u16string& name, XVariant& value) {
  if (!m_box) return false;
  if (SameName(name, u"ABSLEVEL")) {
    XPtr<XChRecord> record;
    if (!m_box->GetRecord(&record) || !record) return false;
    value.SetDouble(record->GetDepth());
    return true;
  }
  if (!SameName(name, u"RELLEVEL")) return false;
  value.SetDouble(m_levels.Of(m_box));
  return true;
}

bool TestPosition(XChPosition* box, CExpression* condition, vlxl6::ILSBoxLayout* layout) {
  if (!box || !condition || condition->IsEmpty()) return true;
  XPtr<XObject> data(static_cast<vlx::XObj*>(box));
  XPtr<CPosCountContext> context(new CPosCountContext(data ? data->GetProject() : nullptr, false));
  return condition->Count(&context->SetPosition(box, layout));
}

}  // namespace vlxutils
