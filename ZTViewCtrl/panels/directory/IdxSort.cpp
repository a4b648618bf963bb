// The directory grid's order: up to three keys, set by a click on a label or by the Sort dialog.
#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <string>

#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/SortInfo.h"
#include "panels/directory/IdxCtl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"

namespace {

// The field's value as stored; empty without one, and for an empty text, which is no value either.
XVariant RawValue(XChPerson* person, XChFieldDef* fieldDef) {
  XVariant value;
  XPtr<XChFieldVal> field;
  if (person && fieldDef && person->GetFieldVal(fieldDef->GetId(), &field) && field)
    if (auto* data = dynamic_cast<XObject*>(field.get())) data->GetValue(&value);
  if (value.Tag() == XVariant::kText && !*value.GetText()) value.Reset();
  return value;
}

template <class T>
int ThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The Sort dialog over the directory's column names.
class CIdxSortInfo : public CSortInfo {
public:
  explicit CIdxSortInfo(const std::vector<CString>& names) {
    m_allNames = names;
    m_sortableNames = names;
  }
};

}  // namespace

void CIdxCtl::initSortInfo(bool redraw) {
  for (CSortEl& key : m_sort) key = CSortEl();
  if (redraw && GetSafeHwnd() && !isLocked()) Redraw();
}

bool CIdxCtl::needMarkSort(ROWCOL col, bool& ascending) const {
  if (m_sort[0].column < 0 || m_sort[1].column >= 0 || col != ROWCOL(m_sort[0].column) + kFirstCol) return false;
  ascending = m_sort[0].ascending;
  return true;
}

void CIdxCtl::userHitLabel(ROWCOL col, UINT flags) {
  if (flags & (MK_SHIFT | MK_CONTROL)) {
    SetSelection(CGXRange(kFirstRow, col, std::max(GetRowCount(), kFirstRow), col));
  } else {
    bool ascending = true;
    if (needMarkSort(col, ascending)) {
      m_sort[0].ascending = !ascending;
    } else {
      initSortInfo(false);
      m_sort[0] = {int(col - kFirstCol), true};
    }
    doSort();
  }
  correctCurrentCell();
}

// The values are read once per person and key, then the rows are ordered by them: reading and
// formatting a value inside each comparison cost most of the sort.
bool CIdxCtl::doSort() {
  if (!needSort()) return false;
  CUpdateLock lock(*this);
  const size_t count = m_persons.size();
  std::vector<std::array<CSortValue, 3>> values(count);
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < 3; ++k) values[i][k] = sortValue(m_persons[i], m_sort[k]);
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t(0));
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < 3; ++k)
      if (const int result = doCmp(values[a][k], values[b][k], m_sort[k])) return result < 0;
    return false;
  });
  std::vector<CIdxEl> sorted;
  sorted.reserve(count);
  for (size_t i : order) sorted.push_back(std::move(m_persons[i]));
  m_persons = std::move(sorted);
  return true;
}

CIdxCtl::CSortValue CIdxCtl::sortValue(const CIdxEl& element, const CSortEl& key) const {
  CSortValue value;
  if (key.column < 0 || size_t(key.column) >= m_columns.size()) return value;
  const CIdxColumn& column = m_columns[size_t(key.column)];
  if (column.IsPicture() || !column.fieldDef) return value;
  value.raw = RawValue(element.person.get(), column.fieldDef.get());
  if (column.Type() == eftText && !value.raw.IsEmpty()) {
    XVariant shown = value.raw;
    value.hasShown = column.fieldDef->FormatValue(shown);
    if (value.hasShown) value.shown = shown.GetText();
  }
  return value;
}

// A strict weak order: persons without a value go last either way, values of different types
// order by type, and texts that cannot be produced compare equal.
int CIdxCtl::doCmp(const CSortValue& a, const CSortValue& b, const CSortEl& key) const {
  if (key.column < 0 || size_t(key.column) >= m_columns.size()) return 0;
  const CIdxColumn& column = m_columns[size_t(key.column)];
  if (column.IsPicture() || !column.fieldDef) return 0;
  const XVariant& left = a.raw;
  const XVariant& right = b.raw;
  if (left.IsEmpty() != right.IsEmpty()) return left.IsEmpty() ? 1 : -1;
  if (left.IsEmpty()) return 0;
  int result = 0;
  if (left.Tag() != right.Tag()) {
    result = ThreeWay(left.Tag(), right.Tag());
  } else if (column.Type() == eftName && left.Tag() == XVariant::kText) {
    XLocaleInfo* info = locale();
    result = info ? info->CompareNames(left.GetText(), right.GetText()) : CString(left.GetText()).CompareNoCase(right.GetText());
    result = ThreeWay(result, 0);
  } else if (column.Type() == eftText) {
    if (a.hasShown != b.hasShown) return a.hasShown ? -1 : 1;
    if (a.hasShown) result = ThreeWay(a.shown.CompareNoCase(b.shown), 0);
  } else {
    switch (left.Tag()) {
      case XVariant::kByte: result = ThreeWay(left.GetByte(), right.GetByte()); break;
      case XVariant::kLong: result = ThreeWay(left.GetLong(), right.GetLong()); break;
      case XVariant::kMoney: result = ThreeWay(left.GetMoney(), right.GetMoney()); break;
      case XVariant::kNumber:
      case XVariant::kDate: result = ThreeWay(left.GetDouble(), right.GetDouble()); break;
      default: break;
    }
  }
  return key.ascending ? result : -result;
}

std::vector<CString> CIdxCtl::UniqueColumnNames(const std::vector<CString>& labels) {
  std::multiset<CString> all(labels.begin(), labels.end());
  std::vector<CString> names;
  for (size_t i = 0; i < labels.size(); ++i) {
    CString name = labels[i];
    if (all.count(name) > 1)
      do name += FromUtf8("(" + std::to_string(i) + ")");
      while (all.count(name));
    names.push_back(name);
  }
  return names;
}

bool CIdxCtl::doSortDlg() {
  if (!isEnableSortDlg()) return false;
  std::vector<CString> labels;
  for (const CIdxColumn& column : m_columns) labels.push_back(column.label);
  const std::vector<CString> names = UniqueColumnNames(labels);
  CIdxSortInfo dialog(names);
  for (int i = 0; i < 3 && m_sort[i].column >= 0; ++i)
    dialog.setStrInfo(i, names[size_t(m_sort[i].column)], m_sort[i].ascending);
  if (names.empty() || dialog.doSortDlgModal(nullptr, nullptr) != IDOK) return false;
  CUpdateLock lock(*this);
  initSortInfo(false);
  for (int i = 0; i < 3; ++i) {
    bool ascending = true;
    const CString name = dialog.getStrInfo(i, ascending);
    if (name.IsEmpty()) break;
    const auto found = std::ranges::find(names, name);
    if (found != names.end()) m_sort[i] = {int(found - names.begin()), ascending};
  }
  return doSort();
}
