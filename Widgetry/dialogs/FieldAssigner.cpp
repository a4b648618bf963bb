#include "Widgetry/FieldAssigner.h"

#include <cmath>
#include <set>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CFormula6.h"
#include "Widgetry/MapFieldDlg.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

// The single-precision epsilon, within which the bounds of two formulas are the same.
constexpr double kBoundTolerance = 1.1920928955078125e-7;
constexpr long kOrdinaryFieldsMode = 3, kSetupMode = 1;

std::vector<XPtr<XChFieldDef>> FieldsOf(XProject* project, bool ordinaryOnly) {
  std::vector<XPtr<XChFieldDef>> fields;
  XPtr<XIterator> all;
  if (project) project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* field = dynamic_cast<XChFieldDef*>(next.get()); field && (!ordinaryOnly || field->GetKind() == efoPerson))
      fields.emplace_back(field);
  return fields;
}

CString NameOf(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named ? named->GetName() : CString();
}

bool IsFormulaField(XChFieldDef* field) { return field && field->GetKind() == efoComputed; }

}  // namespace

CFieldAssigner::CFieldAssigner(XProject* destination, XProject* source, long mode)
    : m_destination(destination), m_source(source), m_mode(mode) {
  m_destinationFields = FieldsOf(destination, false);
  m_sourceFields = FieldsOf(source, mode == kOrdinaryFieldsMode);
}

bool CFieldAssigner::SameFormula(XChFieldDef* destination, XChFieldDef* source) const {
  CFormula6 to, from;
  if (!destination->GetFormula6(to) || !source->GetFormula6(from)) return false;
  if (std::fabs(to.lowerBound - from.lowerBound) > kBoundTolerance ||
      std::fabs(to.upperBound - from.upperBound) > kBoundTolerance || to.roundMode != from.roundMode ||
      (to.roundMode && to.roundDigits != from.roundDigits))
    return false;
  std::set<XChFieldDef*> used, uses;
  XGetBasicFieldDefs(used, &to, true, true, false, nullptr);
  XGetBasicFieldDefs(uses, &from, true, true, false, nullptr);
  if (used.size() != uses.size()) return false;
  for (XChFieldDef* basic : uses)
    if (!used.count(ToDst(basic))) return false;
  return true;
}

bool CFieldAssigner::CanAssign(XChFieldDef* destination, XChFieldDef* source, bool exact) const {
  if (!destination || !source) return false;
  const int to = destination->GetType(), from = source->GetType();
  if (exact) {
    if (destination->GetSchema() != source->GetSchema() || NameOf(destination) != NameOf(source)) return false;
    return !IsFormulaField(destination) || SameFormula(destination, source);
  }
  switch (m_mode) {
    case 1: case 4: case 5:
      if (to == eftDate || to == eftPicture) return from == to;
      if (to == eftMoney || to == eftAmount) return from == eftMoney || from == eftAmount;
      return from != eftPicture;
    case 2: return (to == eftPicture) == (from == eftPicture);
    default: return false;
  }
}

int CFieldAssigner::Assign(CWnd* parent, XChart* chart, int flags, bool flag, bool silent) {
  if (!m_destination || !m_source) return ClearMap();
  int count = GetAssignedCount();
  // The formula fields pair last, once the fields they use have their partners.
  for (const bool formulas : {false, true})
    for (const XPtr<XChFieldDef>& destination : m_destinationFields) {
      if (IsFormulaField(destination.get()) != formulas || IsDstAssigned(destination.get())) continue;
      for (const XPtr<XChFieldDef>& source : m_sourceFields)
        if (!IsSrcAssigned(source.get()) && CanAssign(destination.get(), source.get(), true)) {
          SetAssign(destination.get(), source.get());
          ++count;
        }
    }
  if (!parent) return count;
  if (count != int(m_sourceFields.size())) {
    CMapFieldDlg dialog(this, parent, chart, flags, flag);
    if (silent) {
      dialog.AddAllUnmapped();
      dialog.ApplyAssigned();
    } else if (dialog.DoModal() != IDOK) {
      return ClearMap();
    }
    count = GetAssignedCount();
  }
  if (!count) AfxMessageBox(IDS_CANNOT_ASSIGN_FIELDS, MB_ICONERROR);
  return count;
}

void CFieldAssigner::SetAssign(XChFieldDef* destination, XChFieldDef* source) {
  if (!destination) return;
  if (source) {
    m_table[source->GetId()] = destination->GetId();
    return;
  }
  for (auto it = m_table.begin(); it != m_table.end(); ++it)
    if (it->second == destination->GetId()) {
      m_table.erase(it);
      return;
    }
}

long CFieldAssigner::SrcToDst(long sourceId) const {
  const auto it = m_table.find(sourceId);
  return it == m_table.end() ? -1 : it->second;
}

long CFieldAssigner::DstToSrc(long destinationId) const {
  for (const auto& [source, destination] : m_table)
    if (destination == destinationId) return source;
  return -1;
}

XChFieldDef* CFieldAssigner::Find(XProject* project, long id) {
  XPtr<XChFieldDef> field;
  if (!project || id < 0 || !project->GetFieldDef(LONG(id), &field)) return nullptr;
  // The project keeps its definitions; the answer holds no reference, as the other lookups.
  return field.get();
}

XChFieldDef* CFieldAssigner::GetSrcFld(long id) const { return Find(m_source.get(), id); }
XChFieldDef* CFieldAssigner::GetDstFld(long id) const { return Find(m_destination.get(), id); }
XChFieldDef* CFieldAssigner::ToDst(XChFieldDef* source) const { return source ? GetDstFld(SrcToDst(source->GetId())) : nullptr; }
XChFieldDef* CFieldAssigner::ToSrc(XChFieldDef* destination) const {
  return destination ? GetSrcFld(DstToSrc(destination->GetId())) : nullptr;
}
bool CFieldAssigner::IsSrcAssigned(XChFieldDef* source) const { return source && m_table.count(source->GetId()); }
bool CFieldAssigner::IsDstAssigned(XChFieldDef* destination) const {
  return destination && DstToSrc(destination->GetId()) >= 0;
}
bool CFieldAssigner::IsDstExcluded(XChFieldDef* destination) const {
  return m_mode == kSetupMode && IsFormulaField(destination);
}

int CFieldAssigner::ClearMap() {
  m_table.clear();
  return 0;
}
