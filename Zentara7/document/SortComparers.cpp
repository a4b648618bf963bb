#include "document/SortComparers.h"

#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

CString FieldName(XChField* field) {
  XPtr<XChFieldDef> definition;
  auto* named = field->GetFieldDef(&definition) && definition ? dynamic_cast<XObject*>(definition.get()) : nullptr;
  return named ? named->GetName() : CString(u"--invalid name--");
}

}  // namespace

XPtr<XChField> XSortBoxCompare::FindField(XChPosition* box, const CString& name) {
  if (!box || name.IsEmpty()) return {};
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    XPtr<XChField> field(item.get());
    if (field && FieldName(field.get()) == name) return field;
  }
  return {};
}

int XSortBoxCompare::Compare(vlx::XObj* a, vlx::XObj* b) {
  auto* first = dynamic_cast<XChPosition*>(a);
  auto* second = dynamic_cast<XChPosition*>(b);
  if (!m_sortInfo || m_sortInfo->IsSortEmpty() || !first || !second) return 0;
  for (int i = 0; i < CSortInfo::kMaxKeys; ++i) {
    bool ascending = true;
    const CString name = m_sortInfo->getStrInfo(i, ascending);
    const XPtr<XChField> one = FindField(first, name), two = FindField(second, name);
    // A box without the key's field goes after those with it, in either direction: counting it
    // equal to every box would break the order the sort relies on.
    if (!one != !two) return one ? -1 : 1;
    const int result = one && two ? CComparer::CompareFields(one.get(), two.get()) : 0;
    if (result != 0) return ascending ? result : -result;
  }
  return 0;
}

std::vector<CStrComparer::Entry>& COnceStrComparer::GetEntries() { return m_working; }

size_t COnceStrComparer::ResetEntry(std::vector<Entry>& list, size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return index;
}

void COnceStrComparer::ResetAll() {
  CStrComparer::ResetAll();
  m_working = m_keywords;
}
