#include "document/SortComparers.h"

#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

WCHAR ToLowerChar(WCHAR c) {
  if (c == 0) return c;
  CString one(&c, 1);
  one.MakeLower();
  return one.GetLength() == 1 ? one[0] : c;
}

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
    const int result = one && two ? CComparer::CompareFields(one.get(), two.get()) : 0;
    if (result != 0) return ascending ? result : -result;
  }
  return 0;
}

void CStrComparer::AddKeyword(const WCHAR* keyword, int id) {
  m_keywords.push_back(Entry{CString(keyword), -1, id});
  Reset();
}

bool CStrComparer::Feed(WCHAR c, int* id, int* length) {
  if (id) *id = -1;
  if (length) *length = -1;
  std::vector<Entry>& list = WorkList();
  const Entry* completed = nullptr;
  for (size_t i = 0; i < list.size() && !completed;) {
    Entry& entry = list[i];
    const int next = entry.matched + 1;
    WCHAR expected = next < entry.keyword.GetLength() ? entry.keyword[next] : 0;
    WCHAR fed = c;
    if (!m_caseSensitive) {
      expected = ToLowerChar(expected);
      fed = ToLowerChar(fed);
    }
    if (expected != 0 && expected == fed) {
      Advance(list, i);
      if (entry.matched + 1 >= entry.keyword.GetLength()) completed = &entry;
      ++i;
    } else {
      i = Mismatch(list, i);
    }
  }
  if (!completed) return false;
  if (id) *id = completed->id;
  if (length) *length = completed->keyword.GetLength();
  Reset();
  return true;
}

void CStrComparer::Reset() {
  for (Entry& entry : m_keywords) entry.matched = -1;
}

std::vector<CStrComparer::Entry>& COnceStrComparer::WorkList() { return m_working; }

size_t COnceStrComparer::Mismatch(std::vector<Entry>& list, size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return index;
}

void COnceStrComparer::Reset() {
  CStrComparer::Reset();
  m_working = m_keywords;
}
