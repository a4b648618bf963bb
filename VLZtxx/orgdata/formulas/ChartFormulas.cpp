// The aggregate functions of formula fields over the tree of a chart's boxes. Each box gets one
// item (its qualified, evaluated value); a range merges the items of the boxes it covers, in
// tree order, and the function turns the merged item into the stored value.
#include "VLZtxx/ChartFormulas.h"

#include <unicode/uchar.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/XChartTree.h"
#include "objects/core/CDataUnknown.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "VLZtxx/CMapsTo6.h"
#include "platform/CString.h"
#include "platform/OleDate.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace vlxutils {

namespace {

constexpr LONG kCoGroup = 1, kCoManager = 2, kAssistant = 3, kRoot = 5, kGroupNode = 6;
constexpr DWORD kRingFlag = 0x80, kRingCounts = 0x800000, kHiddenMarks = 0x30;
constexpr double kTiny = 1.1920928955078125e-7, kAmountLimit = 1e15, kMoneyLimit = 922337203685477.5807;

bool Real(LONG kind) { return kind >= kCoManager && kind <= 4; }

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

enum class EFamily { kNumeric, kCount, kReference, kNone };

EFamily FamilyOf(int32_t function) {
  if (OneOf(function, {ef6Sum, ef6Avg, ef6Min, ef6Max, ef6Prd, ef6Var, ef6Std, ef6Cmp, ef6Fot, ef6Eqs}))
    return EFamily::kNumeric;
  if (OneOf(function, {ef6Cnt, ef6Alc, ef6Ocr, ef6Slv, ef6Ulv})) return EFamily::kCount;
  if (OneOf(function, {ef6Ref, ef6Slt, ef6Smd, ef6Srt, ef6Trm, ef6Upr, ef6Lwr, ef6Len, ef6Day, ef6Mon, ef6Yer, ef6Map}))
    return EFamily::kReference;
  return EFamily::kNone;
}

// One box of the chart with its place in the tree.
struct Node {
  XPtr<XChPosition> box;
  LONG kind = 0;
  DWORD flags = 0;
  int parent = -1;
  std::vector<int> children;
};

// A merged value: status -1 an error, 0 no value, above 0 the count of values; a reference
// function keeps the first value instead.
struct Item {
  int status = 0;
  double value = 0;
  double second = 0;  // the sum of squares
  bool hasFirst = false;
  XVariant first;
};

class CTree {
public:
  explicit CTree(XChPosition* root) { add(root, -1); }
  std::vector<Node> nodes;

  // The boxes of kinds 2 to 4 directly below, looking through group nodes; a co-manager group
  // holds the subordinates of its co-managers, not of this box.
  void OneLevel(int at, std::vector<int>& out) const {
    for (int c : nodes[at].children) {
      if (Real(nodes[c].kind)) out.push_back(c);
      else if (nodes[c].kind == kGroupNode) OneLevel(c, out);
    }
  }
  // The co-manager group beside a co-manager.
  int GroupOf(int coManager) const {
    const int parent = nodes[coManager].parent;
    if (parent < 0) return -1;
    for (int c : nodes[parent].children)
      if (nodes[c].kind == kCoGroup) return c;
    return -1;
  }

private:
  // Each box before the boxes below it, numbered in that order; a stack of its own, so that a
  // branch of any depth is taken in.
  void add(XChPosition* root, int rootParent) {
    std::vector<std::pair<XPtr<XChPosition>, int>> pending{{XPtr<XChPosition>(root), rootParent}};
    std::vector<XPtr<XChPosition>> below;
    while (!pending.empty()) {
      auto [box, parent] = std::move(pending.back());
      pending.pop_back();
      const int at = static_cast<int>(nodes.size());
      nodes.push_back(Node{box, box->GetKind(), box->GetFlags(0), parent, {}});
      if (parent >= 0) nodes[parent].children.push_back(at);
      below.clear();
      XPtr<XIterator> children;
      box->EnumChildrenAll(&children);
      XPtr<vlx::XObj> next;
      while (children && children->GetNext(&next))
        if (XChPosition* child = vlx::XCast<XChPosition>(next.get())) below.emplace_back(child);
      for (auto child = below.rbegin(); child != below.rend(); ++child) pending.emplace_back(std::move(*child), at);
    }
  }
};

// Rounds to the given significant digits: up (mode 1) when a cut digit is not zero, else down.
double RoundDigits(double value, DWORD mode, DWORD precision) {
  if (mode == 0 || precision == 0 || value == 0 || !std::isfinite(value)) return value;
  const int p = static_cast<int>(std::min<DWORD>(precision, 15));
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", p, std::fabs(value));  // p + 1 significant digits
  std::string digits;
  const char* at = text;
  for (; *at && *at != 'e'; ++at)
    if (*at >= '0' && *at <= '9') digits += *at;
  const int exponent = std::atoi(at + 1);
  double kept = std::stod(digits.substr(0, static_cast<size_t>(p)));
  if (mode == 1 && digits[static_cast<size_t>(p)] != '0') kept += 1;
  const double result = kept * std::pow(10.0, exponent - p + 1);
  return value < 0 ? -result : result;
}

// --- Dates and date spans ---

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// The date moved by whole months; a day the target month lacks becomes its last day (31 January
// plus one month is the last day of February). False outside the calendar.
bool AddMonths(double date, long months, double& moved) {
  COleDateParts parts;
  if (!OleDateToParts(date, parts)) return false;
  const long total = parts.year * 12L + (parts.month - 1) + months;
  parts.year = static_cast<int>(total / 12);
  parts.month = static_cast<int>(total % 12) + 1;
  if (parts.year < 100 || parts.year > 9999) return false;
  parts.day = std::min(parts.day, DaysIn(parts.year, parts.month));
  moved = PartsToOleDate(parts);
  COleDateParts check;
  return OleDateToParts(moved, check);
}

// The date plus (sign 1) or minus (-1) the span; false outside the calendar.
bool ApplySpan(double date, const XVariant& span, int sign, double& result) {
  switch (span.GetSpanKind()) {
    case XVariant::kSpanYears: return AddMonths(date, sign * 12L * span.GetSpanYears(), result);
    case XVariant::kSpanMonths: return AddMonths(date, sign * static_cast<long>(span.GetSpanMonths()), result);
    default: {
      result = date + sign * static_cast<double>(span.GetSpanDays());
      COleDateParts check;
      return OleDateToParts(result, check);
    }
  }
}

bool DayLike(const XVariant& span) {
  return span.GetSpanKind() == XVariant::kSpanDays || span.GetSpanKind() == XVariant::kSpanDated;
}

long MonthsOf(const XVariant& span) {
  return span.GetSpanKind() == XVariant::kSpanYears ? 12L * span.GetSpanYears() : static_cast<long>(span.GetSpanMonths());
}

// Days add to days, months and years to months; a mix of the two stays as it was.
void SpanArithmetic(int sign, const XVariant& r, XVariant& v) {
  if (DayLike(v) && DayLike(r)) {
    const bool dated = v.GetSpanKind() == XVariant::kSpanDated || r.GetSpanKind() == XVariant::kSpanDated;
    const double base = v.GetSpanKind() == XVariant::kSpanDated ? v.GetSpanBase() : r.GetSpanBase();
    v.SetDateSpan(dated ? XVariant::kSpanDated : XVariant::kSpanDays, v.GetSpanDays() + sign * r.GetSpanDays(), dated ? base : 0);
  } else if (!DayLike(v) && !DayLike(r)) {
    const long months = MonthsOf(v) + sign * MonthsOf(r);
    if (v.GetSpanKind() == XVariant::kSpanYears && r.GetSpanKind() == XVariant::kSpanYears)
      v.SetDateSpan(XVariant::kSpanYears, static_cast<LONG>(months / 12), 0);
    else if (months >= INT8_MIN && months <= INT8_MAX) v.SetDateSpan(XVariant::kSpanMonths, static_cast<LONG>(months), 0);
    else v.Reset();
  }
}

// Dates and spans added and subtracted; other combinations leave the left side as it was, and a
// result outside the calendar is the empty value.
void DateArithmetic(LONG operation, const XVariant& r, XVariant& v) {
  if (v.IsEmpty() || r.IsEmpty()) return;
  const bool leftDate = v.Tag() == XVariant::kDate, rightDate = r.Tag() == XVariant::kDate;
  const bool leftSpan = v.Tag() == XVariant::kDateSpan, rightSpan = r.Tag() == XVariant::kDateSpan;
  double moved = 0;
  if ((operation == 1 || operation == 2) && leftDate && rightSpan) {
    if (ApplySpan(v.GetDouble(), r, operation == 1 ? 1 : -1, moved)) v.SetDouble(moved);
    else v.Reset();
  } else if (operation == 1 && leftSpan && rightDate) {
    XVariant date;
    date.Reset(XVariant::kDate);
    if (ApplySpan(r.GetDouble(), v, 1, moved)) date.SetDouble(moved);
    else date.Reset();
    v = date;
  } else if (operation == 2 && leftDate && rightDate) {
    const double days = v.GetDouble() - r.GetDouble();
    const LONG whole = static_cast<LONG>(days + (days < 0 ? -0.5 / 86400 : 0.5 / 86400));
    v.SetDateSpan(XVariant::kSpanDated, whole, v.GetDouble());
  } else if ((operation == 1 || operation == 2) && leftSpan && rightSpan) {
    SpanArithmetic(operation == 1 ? 1 : -1, r, v);
  }
}

class CFormulaRun {
public:
  CFormulaRun(XProject* project, CTree& tree, vlx::XChartTree* chart, XChFieldDef* def, CFormula6& formula)
      : m_tree(tree), m_chart(chart), m_def(def), m_f(formula),
        m_family(FamilyOf(formula.function)), m_context(new CPosCountContext(project, false)) {
    const int32_t fn = formula.function;
    m_dropEmpty = formula.excludeEmpty || formula.excludeZero || OneOf(fn, {ef6Sum, ef6Fot, ef6Min, ef6Max, ef6Prd});
    m_dropZero = formula.excludeZero && fn != ef6Cmp;
    m_excludeMask = (formula.ignoreSelectedGroup ? 0x200u : 0x230u) | (fn == ef6Cnt ? 0x2000u : 0u);
    m_money = (def->GetSchema() & 0xFF) == eftMoney;
    if (fn == ef6Eqs && !formula.arguments.empty()) {
      const DWORD kind = KindOf(formula.arguments.front().second);
      if (kind == XVariant::kDate || kind == XVariant::kDateSpan) m_family = EFamily::kReference;
    }
    if (formula.hasExpression && formula.expression && !formula.expression->IsEmpty()) m_condition = formula.expression.get();
  }

  void Run() {
    const size_t n = m_tree.nodes.size();
    m_passes.assign(n, true);
    for (size_t i = 0; i < n; ++i) m_index[m_tree.nodes[i].box.get()] = static_cast<int>(i);
    if (m_condition)
      for (size_t i = 0; i < n; ++i)
        if (Real(m_tree.nodes[i].kind)) m_passes[i] = m_condition->Count(&m_context->SetPosition(m_tree.nodes[i].box, nullptr));
    m_items.resize(n);
    for (size_t i = 0; i < n; ++i)
      if (Real(m_tree.nodes[i].kind)) m_items[i] = itemOf(static_cast<int>(i));
    std::vector<Item> results(n);
    ranges(results);
    for (size_t i = 0; i < n; ++i)
      if (Real(m_tree.nodes[i].kind)) store(static_cast<int>(i), results[i]);
  }

private:
  // --- Values of one box ---

  static DWORD KindOf(const XVariant& value) {
    if (auto field = value.GetFieldDef<XChFieldDef>()) {
      const LONG type = field->GetType();
      return type == eftMoney || type == eftAmount ? XVariant::kNumber : type == eftDate ? XVariant::kDate : XVariant::kText;
    }
    if (auto* constant = dynamic_cast<XChConstant*>(value.GetObject())) {
      XVariant held;
      if (auto* data = dynamic_cast<XObject*>(constant)) data->GetValue(&held);
      return held.Tag();
    }
    return value.Tag();
  }

  Item reset() const {
    Item item;
    item.value = m_f.function == ef6Max ? -DBL_MAX : m_f.function == ef6Min ? DBL_MAX : m_f.function == ef6Prd ? 1.0 : 0.0;
    return item;
  }

  // A value as a number divided by d; empty values count only when they are not dropped.
  Item number(const XVariant& value, double d) const {
    Item item = reset();
    double v = 0;
    if (value.Tag() == XVariant::kEmpty) {
      if (!m_dropEmpty) item.status = 1, item.value /= d;
      return item;
    }
    if (value.Tag() == XVariant::kMoney) {
      if (value.GetMoney() == INT64_MIN) return item.status = -1, item;
      v = static_cast<double>(value.GetMoney()) / 10000.0;
    } else if (value.Tag() == XVariant::kNumber) {
      v = value.GetDouble();
      if (std::isnan(v) || std::fabs(v) > kAmountLimit) return item.status = -1, item;
    } else {
      return item;  // neither a number nor empty
    }
    if (m_dropZero && std::fabs(v) < kTiny) return number(XVariant(), d);
    item.status = 1;
    item.value = v / d;
    return item;
  }

  // The value the box shows; without a shown field, the person's value for person fields, the
  // office's for office fields, the box's own for formula fields. A missing value reads as empty.
  bool fieldValue(int at, XChFieldDef* field, XVariant& value) const {
    value.Reset();
    XChPosition* box = m_tree.nodes[static_cast<size_t>(at)].box.get();
    XPtr<XChField> shown;
    XPtr<XChFieldVal> held;
    if (box->GetField(field->GetId(), &shown) && shown) {
      auto* format = dynamic_cast<vlx::CFieldFmt*>(shown.get());
      if (m_f.function != ef6Map && format && (format->BoxFlag() & 0x1)) return false;  // hidden in this box
      shown->GetFieldVal(&held);
    }
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (held) {
    } else if (field->GetKind() == efoComputed) {
      held = OwnValue(box, field->GetId());
    } else if (box->GetOffice(&office) && office) {
      if (field->GetKind() == efoPosition) office->GetFieldVal(field->GetId(), &held);
      else if (office->GetPerson(&person) && person) person->GetFieldVal(field->GetId(), &held);
    }
    if (auto* data = dynamic_cast<XObject*>(held.get())) data->GetValue(&value);
    return true;
  }

  // The weight of a box of a dotted-line ring; false when the box does not qualify.
  bool qualify(int at, double& weight) const {
    const Node& node = m_tree.nodes[at];
    weight = 1.0;
    if (m_f.assistants == 1 && node.kind == kAssistant) return false;
    if (m_f.assistants == 2 && node.kind != kAssistant) return false;
    if ((node.flags & m_excludeMask) || !m_passes[static_cast<size_t>(at)]) return false;
    if (!(node.flags & kRingFlag) || !m_chart) return true;
    if (m_f.duplicates == 1) return (node.flags & kRingCounts) != 0;
    if (m_f.duplicates == 2) weight += ringOthers(at);
    return true;
  }

  int ringOthers(int at) const {
    int others = 0;
    XChPosition* start = m_tree.nodes[at].box.get();
    for (XChPosition* next = m_chart->GetNextInRing(start); next && next != start; next = m_chart->GetNextInRing(next)) {
      const auto found = m_index.find(next);
      const bool counts = !(next->GetFlags(0) & m_excludeMask) &&
                          (found == m_index.end() || m_passes[static_cast<size_t>(found->second)]);
      if (counts) ++others;
      if (others > static_cast<int>(m_tree.nodes.size())) break;  // a damaged ring
    }
    return others;
  }

  Item itemOf(int at) const {
    double weight = 1.0;
    const bool qualifies = qualify(at, weight);
    if (m_family == EFamily::kCount) return countItem(at, qualifies, weight);
    if (!qualifies) return reset();
    XVariant raw;
    Item num;
    bool numeric = false, valid = evaluate(at, weight, raw, num, numeric);
    if (!valid) return reset();
    if (m_family == EFamily::kReference) {
      Item item;
      item.hasFirst = true;
      item.first = raw;
      return item;
    }
    Item item = numeric ? num : number(raw, weight);
    if (item.status > 0) item.value = std::clamp(RoundDigits(item.value, m_f.roundMode, m_f.roundDigits), m_f.lowerBound, m_f.upperBound);
    if (item.status > 0 && OneOf(m_f.function, {ef6Var, ef6Std})) item.second = item.value * item.value;
    return transform(item);
  }

  Item countItem(int at, bool qualifies, double weight) const {
    Item item;
    const int32_t fn = m_f.function;
    if (fn == ef6Cnt) return item.status = 1, item.value = qualifies ? 1.0 / weight : 0.0, item;
    if (!qualifies && (fn == ef6Alc || fn == ef6Ocr)) return item;
    item.hasFirst = true;
    const int ring = (m_tree.nodes[at].flags & kRingFlag) && m_chart ? ringOthers(at) : 0;
    if (fn == ef6Ocr) item.first.SetDouble(1 + ring);
    else if (fn == ef6Alc) item.first.SetDouble(1.0 / (1 + ring));
    else if (fn == ef6Ulv) item.first.SetDouble(m_f.range == ef6RangeTop ? topLevel() : m_levels.Of(m_tree.nodes[at].box.get()));
    else if (fn == ef6Slv && m_chart) item.first.SetDouble(m_chart->GetBoxSpanValue(m_tree.nodes[at].box.get(), m_f.ignoreSelectedGroup));
    else item.hasFirst = false;
    return item;
  }

  LONG topLevel() const {
    auto* chart = dynamic_cast<XChart*>(m_chart);
    return chart ? chart->QueryMainSubChart2() : 0;
  }

  Item transform(Item item) const {
    if (m_f.function != ef6Cmp) return item;
    if (item.status == -1) item.status = 1;
    else if (item.status > 0) item.status = std::fabs(item.value) >= kTiny ? 1 : 0;
    item.value = 0;
    return item;
  }

  // The argument expression; false when an operator fails or a field is missing.
  bool evaluate(int at, double weight, XVariant& raw, Item& num, bool& numeric) const {
    for (const auto& [operation, operand] : m_f.arguments) {
      XVariant value = operand;
      double d = 1.0;
      if (auto field = operand.GetFieldDef<XChFieldDef>()) {
        if (!fieldValue(at, field.get(), value)) return false;
        d = weight;
      } else if (auto* constant = dynamic_cast<XObject*>(operand.GetObject())) {
        constant->GetValue(&value);
      }
      if (!apply(operation, value, d, raw, num, numeric)) return false;
    }
    return true;
  }

  bool apply(LONG operation, const XVariant& r, double d, XVariant& raw, Item& num, bool& numeric) const {
    if (operation == 0) return raw = r, numeric = false, true;
    if (operation == 5 || operation == 6) return textPiece(operation, r, raw), numeric = false, true;
    if (operation < 1 || operation > 4) return false;
    if (KindOf(r) == XVariant::kDate || KindOf(r) == XVariant::kDateSpan) return DateArithmetic(operation, r, raw), numeric = false, true;
    Item left = numeric ? num : number(raw, d);
    if (!numeric && left.status == 0 && raw.Tag() != XVariant::kEmpty) return true;  // not a number: unchanged
    const Item right = number(r, d);
    if (left.status > 0 && right.status > 0) {
      const double a = left.value, b = right.value;
      const double v = operation == 1 ? a + b : operation == 2 ? a - b : operation == 3 ? a * b : a / b;
      left.value = std::isfinite(v) ? v : 0;
      left.status = std::isfinite(v) ? 1 : -1;
    } else if (left.status > 0) {
      left = right;
    }
    num = left;
    numeric = true;
    return true;
  }

  void textPiece(LONG operation, const XVariant& r, XVariant& raw) const {
    const int32_t fn = m_f.function;
    if (raw.Tag() != XVariant::kText) return;
    std::u16string text = raw.GetText();
    const double count = r.Tag() == XVariant::kNumber ? std::floor(r.GetDouble() + 0.5) : 0;
    const size_t n = static_cast<size_t>(std::clamp(count, 1.0, std::max<double>(1.0, static_cast<double>(text.size()))));
    if (operation == 5 && fn == ef6Slt) text = text.substr(0, n);
    else if (operation == 5 && fn == ef6Smd) text = n <= text.size() ? text.substr(n - 1) : u"";
    else if (operation == 6 && fn == ef6Smd) text = text.substr(0, n);
    else if (operation == 6 && fn == ef6Srt) text = text.size() > n ? text.substr(text.size() - n) : text;
    else return;
    raw.SetString(text.c_str());
  }

  // --- Merging ---

  void merge(Item& acc, const Item& x) const {
    if (m_family != EFamily::kNumeric) {
      if (m_f.function == ef6Cnt) acc.status = 1, acc.value += x.value;
      else if (!acc.hasFirst && x.hasFirst) acc.hasFirst = true, acc.first = x.first;
      return;
    }
    if (acc.status == -1) return;
    if (x.status == -1) return void(acc = x);
    switch (m_f.function) {
      case ef6Min: case ef6Max:
        if (acc.status == 0 && x.status == 0) return;
        acc.status = 1;
        acc.value = m_f.function == ef6Min ? std::min(acc.value, x.value) : std::max(acc.value, x.value);
        return;
      case ef6Prd: acc.status += x.status, acc.value *= x.value; return;
      case ef6Eqs: acc.status = x.status, acc.value = x.value; return;
      default:
        acc.status += x.status;
        acc.value += x.value;
        acc.second += x.second;
    }
  }

  Item over(const std::vector<int>& boxes, const Item* own = nullptr) const {
    Item acc = m_family == EFamily::kCount && m_f.function == ef6Cnt ? Item{1, 0, 0, false, {}} : reset();
    for (int b : boxes) merge(acc, m_items[static_cast<size_t>(b)]);
    if (own) merge(acc, *own);
    return acc;
  }

  void ranges(std::vector<Item>& results) {
    const auto& nodes = m_tree.nodes;
    const size_t n = nodes.size();
    const int32_t range = m_f.range;
    const Item none = over({});
    auto each = [&](auto fn) {
      for (size_t i = 0; i < n; ++i)
        if (Real(nodes[i].kind)) results[i] = fn(static_cast<int>(i));
    };
    if (range == ef6RangeSlf) return each([&](int i) { return m_items[static_cast<size_t>(i)]; });
    if (range == ef6RangeAll || range == ef6RangeTop) {
      std::vector<int> boxes;
      if (range == ef6RangeTop) m_tree.OneLevel(0, boxes);
      else for (size_t i = 0; i < n; ++i) if (Real(nodes[i].kind)) boxes.push_back(static_cast<int>(i));
      const Item total = over(boxes);
      return each([&](int) { return total; });
    }
    if (range == ef6RangeLvl) return byLevel(results);
    if (range == ef6RangeSib) {
      std::map<int, Item> byHolder;
      return each([&](int i) {
        int holder = nodes[static_cast<size_t>(i)].parent;
        while (holder > 0 && nodes[static_cast<size_t>(holder)].kind == kGroupNode) holder = nodes[static_cast<size_t>(holder)].parent;
        auto [it, fresh] = byHolder.try_emplace(holder);
        if (fresh) {
          std::vector<int> boxes;
          m_tree.OneLevel(holder, boxes);
          it->second = over(boxes);
        }
        return it->second;
      });
    }
    if (range == ef6RangeSui || range == ef6RangeSub) {
      return each([&](int i) {
        std::vector<int> boxes;
        const int holder = nodes[static_cast<size_t>(i)].kind == kCoManager ? m_tree.GroupOf(i) : i;
        if (holder >= 0) m_tree.OneLevel(holder, boxes);
        return range == ef6RangeSui ? over(boxes, &m_items[static_cast<size_t>(i)]) : over(boxes);
      });
    }
    if (range == ef6RangeMgr) return each([&](int i) { return over(managers(i)); });
    if (range == ef6RangeAmi || range == ef6RangeAme) return allManagers(results, range == ef6RangeAmi);
    if (range == ef6RangeBrn || range == ef6RangeBre) return branches(results, range == ef6RangeBrn);
    each([&](int) { return none; });
  }

  // The direct manager; under a co-manager group, every co-manager.
  std::vector<int> managers(int at) const {
    const auto& nodes = m_tree.nodes;
    int p = nodes[static_cast<size_t>(at)].parent;
    while (p >= 0 && nodes[static_cast<size_t>(p)].kind == kGroupNode) p = nodes[static_cast<size_t>(p)].parent;
    if (p < 0 || nodes[static_cast<size_t>(p)].kind == kRoot) return {};
    if (nodes[static_cast<size_t>(p)].kind != kCoGroup) return {p};
    std::vector<int> coManagers;
    for (int c : nodes[static_cast<size_t>(nodes[static_cast<size_t>(p)].parent)].children)
      if (nodes[static_cast<size_t>(c)].kind == kCoManager) coManagers.push_back(c);
    return coManagers;
  }

  void byLevel(std::vector<Item>& results) {
    const auto& nodes = m_tree.nodes;
    std::vector<int> level(nodes.size(), 0);
    std::vector<Item> totals;
    for (size_t i = 1; i < nodes.size(); ++i) {
      const Node& p = nodes[static_cast<size_t>(nodes[i].parent)];
      level[i] = level[static_cast<size_t>(nodes[i].parent)] + (p.kind >= kCoGroup && p.kind <= 4 ? 1 : 0);
      if (!Real(nodes[i].kind)) continue;
      if (totals.size() <= static_cast<size_t>(level[i])) totals.resize(static_cast<size_t>(level[i]) + 1, over({}));
      merge(totals[static_cast<size_t>(level[i])], m_items[i]);
    }
    for (size_t i = 1; i < nodes.size(); ++i)
      if (Real(nodes[i].kind)) results[i] = totals[static_cast<size_t>(level[i])];
  }

  // Top down: the managers above each box, co-managers included, the top first.
  void allManagers(std::vector<Item>& results, bool withBox) {
    const auto& nodes = m_tree.nodes;
    std::vector<Item> below(nodes.size(), over({}));
    for (size_t i = 1; i < nodes.size(); ++i) {  // parents come before their children
      const size_t p = static_cast<size_t>(nodes[i].parent);
      Item above = below[p];
      if (Real(nodes[i].kind)) {
        results[i] = above;
        if (withBox) merge(results[i], m_items[i]);
        merge(above, m_items[i]);
      } else if (nodes[i].kind == kCoGroup) {
        for (int c : nodes[p].children)
          if (nodes[static_cast<size_t>(c)].kind == kCoManager) merge(above, m_items[static_cast<size_t>(c)]);
      }
      below[i] = above;
    }
  }

  // Bottom up: each box with everything below it; a co-manager with the shared subordinates.
  void branches(std::vector<Item>& results, bool withBox) {
    const auto& nodes = m_tree.nodes;
    std::vector<Item> children(nodes.size(), over({}));
    std::vector<Item> subtree(nodes.size());
    for (size_t i = nodes.size(); i-- > 0;) {  // children come after their parents
      for (int c : nodes[i].children)
        merge(children[i], nodes[static_cast<size_t>(c)].kind == kCoManager ? m_items[static_cast<size_t>(c)]
                                                                             : subtree[static_cast<size_t>(c)]);
      subtree[i] = children[i];
      if (Real(nodes[i].kind)) merge(subtree[i], m_items[i]);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (!Real(nodes[i].kind)) continue;
      Item below = children[i];
      if (nodes[i].kind == kCoManager) {
        const int group = m_tree.GroupOf(static_cast<int>(i));
        below = group >= 0 ? subtree[static_cast<size_t>(group)] : over({});
      }
      results[i] = below;
      if (withBox) merge(results[i], m_items[i]);
    }
  }

  // --- Storing ---

  XVariant finish(int at, const Item& acc) const {
    XVariant value;
    if (m_family == EFamily::kReference || (m_family == EFamily::kCount && m_f.function != ef6Cnt))
      return acc.hasFirst ? convert(acc.first) : value;
    if (m_family == EFamily::kCount) return value.SetDouble(acc.value), value;
    if (acc.status <= 0) return value;  // errors and no value stay empty, never a number that looks valid
    double v = acc.value;
    const int32_t fn = m_f.function;
    if (fn == ef6Avg) v /= acc.status;
    if (fn == ef6Cmp) v = acc.status;
    if (fn == ef6Var || fn == ef6Std) {
      const double count = acc.status;
      if (count < 2) return value;
      v = (acc.second * count - acc.value * acc.value) / ((count - 1) * count);
      if (fn == ef6Std) v = std::sqrt(v);
    }
    if (fn == ef6Fot) {
      const Item& own = m_items[static_cast<size_t>(at)];
      if (own.status <= 0) return value;
      v = own.value / acc.value;
    }
    const bool asAmount = !m_money || OneOf(fn, {ef6Prd, ef6Var, ef6Std, ef6Cmp, ef6Fot});
    if (!std::isfinite(v) || std::fabs(v) > (asAmount ? kAmountLimit : kMoneyLimit)) return value;
    if (asAmount) return value.SetDouble(v), value;
    const double scaled = std::nearbyint(v * 10000.0);  // ten-thousandths, half to even
    if (std::fabs(scaled) < 9223372036854775807.0) value.SetMoney(static_cast<LONGLONG>(scaled));
    return value;
  }

  XVariant convert(XVariant value) const {
    const int32_t fn = m_f.function;
    if (OneOf(fn, {ef6Slt, ef6Smd, ef6Srt}) && value.Tag() != XVariant::kText) value.SetString(u"");
    if (fn == ef6Len) value.SetDouble(value.Tag() == XVariant::kText ? std::char_traits<char16_t>::length(value.GetText()) : 0);
    if (OneOf(fn, {ef6Day, ef6Mon, ef6Yer})) value = datePart(value);
    if (OneOf(fn, {ef6Lwr, ef6Upr, ef6Trm}) && value.Tag() == XVariant::kText) value.SetString(textCase(value.GetText()).c_str());
    if (fn == ef6Map) {
      XVariant mapped;
      auto* map = dynamic_cast<CMapsTo6*>(m_f.valueMap.get());
      if (map) map->GetAt(value, mapped, true);
      value = mapped;
    }
    return value;
  }

  XVariant datePart(const XVariant& date) const {
    XVariant part;
    const int32_t fn = m_f.function;
    if (date.Tag() == XVariant::kDateSpan) return spanPart(date);
    if (date.Tag() != XVariant::kDate) return date;
    COleDateParts parts;
    const bool valid = OleDateToParts(date.GetDouble(), parts);
    part.SetDouble(!valid ? -1 : fn == ef6Day ? parts.day : fn == ef6Mon ? parts.month : parts.year);
    return part;
  }

  // The days, whole months or whole years a span covers from its base date (today without one).
  XVariant spanPart(const XVariant& span) const {
    XVariant part;
    const double from = span.GetSpanKind() == XVariant::kSpanDated ? span.GetSpanBase() : today();
    double to = 0;
    if (!ApplySpan(from, span, 1, to)) return part;
    const int32_t fn = m_f.function;
    if (fn == ef6Day) return part.SetDouble(std::trunc(to - from)), part;
    const double early = std::min(from, to), late = std::max(from, to);
    long months = 0;
    for (double next = 0; AddMonths(early, months + 1, next) && next <= late;) ++months;
    const long whole = fn == ef6Yer ? months / 12 : months;
    part.SetDouble(static_cast<double>(to < from ? -whole : whole));
    return part;
  }

  double today() const {
    XLocaleInfo* locale = m_context->GetLocaleInfo();
    return locale ? locale->CurrentDate() : CurrentOleDate();
  }

  // By Unicode rules, never through the process locale.
  std::u16string textCase(const std::u16string& text) const {
    CString s(text.c_str());
    if (m_f.function == ef6Upr) return std::u16string(s.MakeUpper().GetString());
    if (m_f.function == ef6Lwr) return std::u16string(s.MakeLower().GetString());
    std::u16string out;
    bool space = false;
    for (char16_t c : text) {
      if (u_isUWhiteSpace(c)) {
        space = !out.empty();
        continue;
      }
      if (space) out += u' ';
      space = false;
      out += c;
    }
    return out;
  }

  void store(int at, const Item& acc) const {
    const Node& node = m_tree.nodes[static_cast<size_t>(at)];
    const XVariant value = (node.flags & m_excludeMask & kHiddenMarks) ? XVariant() : finish(at, acc);
    Put(node.box.get(), m_def->GetId(), value);
  }

public:
  static XPtr<XChFieldVal> ShownValue(XChPosition* box, LONG id) {
    XPtr<XChField> shown;
    XPtr<XChFieldVal> held;
    if (box->GetField(id, &shown) && shown) shown->GetFieldVal(&held);
    return held;
  }
  static XPtr<XChFieldVal> OwnValue(XChPosition* box, LONG id) {
    XPtr<XDataUnknown> found;
    if (auto* data = dynamic_cast<vlx::CDataUnknown*>(box)) data->GetSubObject(vlx::kFieldValueClass, id, &found);
    return XPtr<XChFieldVal>(dynamic_cast<XChFieldVal*>(found.get()));
  }
  static void Put(XChPosition* box, LONG id, const XVariant& value) {
    XPtr<XChFieldVal> held = ShownValue(box, id);
    if (!held) held = OwnValue(box, id);
    if (held) held->SetBoxValue(value);
  }

private:
  CTree& m_tree;
  vlx::XChartTree* m_chart;
  XChFieldDef* m_def;
  CFormula6& m_f;
  EFamily m_family;
  XPtr<CPosCountContext> m_context;
  CExpression* m_condition = nullptr;
  bool m_dropEmpty = false, m_dropZero = false, m_money = false;
  DWORD m_excludeMask = 0;
  std::vector<bool> m_passes;
  std::vector<Item> m_items;
  std::unordered_map<XChPosition*, int> m_index;
  // The boxes come from the top down: each level is counted from its parent's.
  mutable CPositionLevels m_levels;
};

// The formula fields, each after the formula fields it reads; those in a ring come last, marked.
std::vector<std::pair<XPtr<XChFieldDef>, bool>> InOrder(XProject* project) {
  std::vector<XPtr<XChFieldDef>> formulas;
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  XPtr<vlx::XObj> next;
  while (defs && defs->GetNext(&next))
    if (XPtr<XChFieldDef> def(next.get()); def && def->GetKind() == efoComputed) formulas.push_back(def);
  std::map<XChFieldDef*, std::set<XChFieldDef*>> needs;
  for (auto& def : formulas) {
    CFormula6 formula;
    def->GetFormula6(formula);
    std::set<XChFieldDef*> read;
    XGetBasicFieldDefs(read, &formula, true, true, false, nullptr);
    for (auto& other : formulas)
      if (other != def && read.count(other.get())) needs[def.get()].insert(other.get());
  }
  std::vector<std::pair<XPtr<XChFieldDef>, bool>> order;
  std::set<XChFieldDef*> done;
  for (bool progress = true; progress;) {
    progress = false;
    for (auto& def : formulas) {
      if (done.count(def.get())) continue;
      bool ready = true;
      for (XChFieldDef* need : needs[def.get()]) ready = ready && done.count(need);
      if (ready) order.emplace_back(def, true), done.insert(def.get()), progress = true;
    }
  }
  for (auto& def : formulas)
    if (!done.count(def.get())) order.emplace_back(def, false);
  return order;
}

}  // namespace

void RecalcBoxFormulas(XProject* project, XChPosition* root, vlx::XChartTree* chart) {
  if (!project || !root) return;
  const auto formulas = InOrder(project);
  if (formulas.empty()) return;  // the tree of boxes is walked only for a formula
  CTree tree(root);
  for (auto& [def, ordered] : formulas) {
    CFormula6 formula;
    def->GetFormula6(formula);
    if (!ordered || !XValidateFormulaBasic(&formula, def.get()) || !XValidateFormulaTypes(&formula, false)) {
      formula.function = ef6None;
      formula.range = ef6None;
      formula.arguments.clear();
    }
    if (formula.function == ef6Ulv && formula.range == ef6RangeAll) formula.range = ef6RangeTop;
    CFormulaRun(project, tree, chart, def.get(), formula).Run();
  }
}

void RecalcChartFormulas(XChart* chart) {
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart);
  XPtr<XObject> data(static_cast<vlx::XObj*>(chart));
  if (tree && data) RecalcBoxFormulas(data->GetProject(), tree->GetRootPosition(), tree);
}

}  // namespace vlxutils
