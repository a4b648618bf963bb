#include "orgdata/formulas/GroupFilter.h"

#include <map>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"

namespace vlxutils {

namespace {

constexpr LONG kCoGroup = 1, kCoManager = 2;
constexpr DWORD kHidden = 0x10, kNoMatch = 0x20, kNoMatchGrey = 0x60;

bool Real(LONG kind) { return kind >= kCoManager && kind <= 4; }

class CGroupFilter {
public:
  CGroupFilter(XProject* project, CExpression* condition, DWORD noMatch, XFilterMarker mark, void* context)
      : m_condition(condition), m_noMatch(noMatch), m_mark(mark), m_markContext(context),
        m_context(new CPosCountContext(project, true)) {}

  bool Flat(XChPosition* box) {
    int count = 0;
    flat(box, count);
    return count > 0;
  }

  bool Branch(XChPosition* box, bool parentKept, XChPosition*& top) {
    const bool matched = matches(box);
    const bool inherit = parentKept || matched;
    std::vector<XPtr<XChPosition>> children = Children(box);
    int kept = 0, keptCoManagers = 0;
    XChPosition* group = nullptr;
    DWORD groupMark = 0;
    for (auto& child : children) {
      const bool stays = Branch(child.get(), inherit, top);
      if (child->GetKind() == kCoGroup) group = child.get(), groupMark = m_lastMark;
      kept += stays ? 1 : 0;
      keptCoManagers += stays && child->GetKind() == kCoManager ? 1 : 0;
    }
    if (group && !(groupMark == kHidden && keptCoManagers == 0)) {
      mark(group, 0);
      for (auto& child : children)
        if (child->GetKind() == kCoManager && m_marks[child.get()] == kHidden) mark(child.get(), m_noMatch);
      kept = static_cast<int>(children.size());
    }
    bool stays = true;
    if (matched) mark(box, 0);
    else if ((parentKept ? 1 : 0) + kept > 1) mark(box, Real(box->GetKind()) ? m_noMatch : 0);
    else mark(box, kHidden), stays = false;
    if (!parentKept && stays) top = box;
    return stays;
  }

  static std::vector<XPtr<XChPosition>> Children(XChPosition* box) {
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> list;
    box->EnumChildrenAll(&list);
    XPtr<vlx::XObj> next;
    while (list && list->GetNext(&next))
      if (XPtr<XChPosition> child(next.get()); child) children.push_back(child);
    return children;
  }

private:
  bool matches(XChPosition* box) {
    return Real(box->GetKind()) && m_condition && m_condition->Count(&m_context->SetPosition(box, nullptr));
  }
  void mark(XChPosition* box, DWORD value) {
    m_marks[box] = value;
    m_lastMark = value;
    m_mark(box, value, m_markContext);
  }
  void flat(XChPosition* box, int& count) {
    const bool real = Real(box->GetKind());
    if (!real || !m_condition) {
      mark(box, 0);
      count += real ? 1 : 0;
    } else if (matches(box)) {
      mark(box, 0);
      ++count;
    } else {
      mark(box, m_noMatch);
    }
    for (auto& child : Children(box)) flat(child.get(), count);
  }

  CExpression* m_condition;
  DWORD m_noMatch;
  XFilterMarker m_mark;
  void* m_markContext;
  XPtr<CPosCountContext> m_context;
  std::map<XChPosition*, DWORD> m_marks;
  DWORD m_lastMark = 0;
};

}  // namespace

bool ApplyGroupFilter(XProject* project, XChPosition* top, XChExpGroup* group, XFilterMarker mark, void* context,
                      XChPosition** filterTop) {
  if (!top || !group || !mark) return false;
  XPtr<CExpression> condition;
  group->GetExpression(&condition);
  CExpGroupStyle style;
  group->GetExpGroupStyle(style);
  const DWORD options = style.displayOptions;
  const bool counts = condition && !condition->IsEmpty();
  CGroupFilter filter(project, counts ? condition.get() : nullptr, (options & 0x1) ? kNoMatchGrey : kNoMatch, mark, context);
  XChPosition* newTop = top;
  const bool result = (options & 0x2) && counts ? filter.Branch(top, true, newTop) : filter.Flat(top);
  if (filterTop) XObjCopyRef(newTop, filterTop);
  return result;
}

}  // namespace vlxutils
