#include "controls/find/FindMatcher.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/editors/EditValidators.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/FindCriteria.h"
#include "platform/CaseFold.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XChartWalk.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kSecondLayoutFlag = 0x400000;
constexpr DWORD kCloneFlag = 0x4, kIntermediateFlag = 0x20, kDerivedSkipFlag = 0x200;
constexpr DWORD kExcludedFromCounts = 0x2000;

XProject* ProjectOf(XChPosition* box) {
  auto* object = dynamic_cast<XObject*>(box);
  return object ? object->GetProject() : nullptr;
}

void AddIds(XIterator* definitions, std::vector<LONG>& ids) {
  vlx::XObj* next = nullptr;
  for (; definitions && definitions->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    if (auto* definition = dynamic_cast<XChFieldDef*>(next)) ids.push_back(definition->GetId());
  }
}

}  // namespace

std::vector<LONG> VisitIds(XChPosition* box) {
  std::vector<LONG> ids;
  XProject* project = ProjectOf(box);
  CProjectStyle style(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
  XPtr<XIterator> definitions;
  if (project && project->GetProjectStyle(style) && style.showHiddenFields) {
    project->EnumFieldDefs(&definitions);
    AddIds(definitions.get(), ids);
    return ids;
  }
  CL6PosStyle layouts(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  if (!box->GetL6PosStyle(layouts, 1)) return ids;
  vlx::XObj* shown = (box->GetFlags(0) & kSecondLayoutFlag) ? layouts.layout2.get() : layouts.layout.get();
  auto* layout = shown ? dynamic_cast<vlxl6::ILSBoxLayout*>(shown->QueryLayoutItem()) : nullptr;
  if (layout) layout->EnumShownFieldDefs(&definitions);
  AddIds(definitions.get(), ids);
  return ids;
}

namespace {

XIFHolder* HostOf(XChField* field) {
  XPtr<XChPosition> box;
  field->GetBox(&box);
  XProject* project = box ? ProjectOf(box.get()) : nullptr;
  return project ? project->GetIFHolder() : nullptr;
}

bool StoredValue(XChField* field, XVariant& value) {
  XPtr<XChFieldVal> fieldVal;
  if (!field->GetFieldVal(&fieldVal) || !fieldVal) return false;
  auto* stored = dynamic_cast<XObject*>(fieldVal.get());
  return stored && stored->GetValue(&value);
}

// Contents read as a decimal number, a comma as the decimal point; no number reads as 0.
double ContentsNumber(const CString& contents) {
  std::string text = ToUtf8(contents.str());
  std::replace(text.begin(), text.end(), ',', '.');
  const size_t start = text.find_first_not_of(" \t");
  double number = 0;
  if (start == std::string::npos) return 0;
  const char* first = text.data() + start;
  if (*first == '+') ++first;
  if (std::from_chars(first, text.data() + text.size(), number).ec != std::errc()) return 0;
  return number;
}

bool Compare(double value, int comparison, double number) {
  switch (comparison) {
    case ecEqual: return value == number;
    case ecNotEqual: return value != number;
    case ecGreater: return value > number;
    case ecLess: return value < number;
    case ecGreaterOrEqual: return value >= number;
    case ecLessOrEqual: return value <= number;
    default: return false;
  }
}

}  // namespace

CString FindFieldText(XChField* field, XIFHolder* host) {
  XPtr<XChFieldVal> fieldVal;
  if (!field || !field->GetFieldVal(&fieldVal) || !fieldVal) return CString();
  const EFieldType type = field->GetType();
  XVariant value;
  if (type != eftMoney && type != eftAmount && type != eftDate) {
    if (!GetFieldValDisplayValue(fieldVal.get(), value, false)) return CString();
    return value.Tag() == XVariant::kText ? CString(value.GetText()) : CString();
  }
  auto* stored = dynamic_cast<XObject*>(fieldVal.get());
  CString text;
  if (!stored || !stored->GetValue(&value)) return text;
  XPtr<XChFieldDef> definition;
  field->GetFieldDef(&definition);
  if (type == eftDate) {
    XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
    if (locale && value.Tag() == XVariant::kDate) {
      std::u16string date;
      locale->FormatDate(date, value.GetDouble(), nullptr, nullptr);
      text = CString(date.c_str());
    }
  } else if (definition && value.Tag() == XVariant::kMoney) {
    CMoneyStyle style;
    if (definition->GetMoneyStyle(style)) FormatEditMoney(value, style, text, host);
  } else if (definition && value.Tag() == XVariant::kNumber) {
    CAmountStyle style;
    if (definition->GetAmountStyle(style)) FormatEditAmount(value, style, text, host);
  }
  return text;
}

CFindMatcher::CFindMatcher(XChPosition* box, IXFindData* request, const std::vector<LONG>& pageFieldIds,
                           int replaceMode, CXFieldArray* fields, std::vector<int>* offsets,
                           std::function<CString(double)> dateText)
    : m_pageFieldIds(pageFieldIds), m_replaceMode(replaceMode), m_request(request), m_box(box), m_fields(fields),
      m_offsets(offsets), m_dateText(std::move(dateText)) {
  m_rows[0].active = true;
  for (int row = 1; row < kRows; ++row)
    m_rows[row].active = m_rows[row - 1].active &&
                         request->isAnotherCriteria(IXFindData::EFindCriteria(row - 1)) != eaoNone;
  m_visitIds = VisitIds(box);
  m_nextField = int(m_visitIds.size()) - 1;
}

XChField* CFindMatcher::NextField(bool& end) {
  if (m_nextField == -2) m_nextField = int(m_visitIds.size()) - 1;
  end = m_nextField < 0;
  if (end) {
    m_nextField = -2;
    return nullptr;
  }
  const LONG id = m_visitIds[size_t(m_nextField--)];
  m_current = XPtr<XChField>();
  if (!m_box->GetField(id, &m_current) || !m_current) return nullptr;
  m_shownIds.push_back(id);
  return m_current.get();
}

bool IsWholeWordAt(std::u16string_view text, size_t at, size_t length) {
  const std::u16string_view left(kFindLeftDelimiters), right(kFindRightDelimiters);
  const bool before = at == 0 || left.find(text[at - 1]) != std::u16string_view::npos;
  const size_t end = at + length;
  const bool after = end >= text.size() || right.find(text[end]) != std::u16string_view::npos;
  return before && after;
}

void CFindMatcher::Record(XChField* field, int offset) {
  if (!m_fields || !m_offsets) return;
  m_fields->AddItemRef(field);
  m_offsets->push_back(offset);
}

bool CFindMatcher::MatchContains(XChField* field, int comparison, const CString& contents, bool& stop) {
  (void)comparison;
  const EFieldType type = field->GetType();
  if (type == eftPicture) {
    stop = true;
    return false;
  }
  if (m_replaceMode && type == eftDate) {
    CFindDate* wanted = m_request->getFindDate();
    XVariant value;
    if (!wanted || !wanted->IsValid() || !m_dateText || !StoredValue(field, value) || value.Tag() != XVariant::kDate)
      return false;
    if (m_dateText(value.GetDouble()) != m_dateText(wanted->value)) return false;
    Record(field, 0);
    return true;
  }
  std::u16string text = FindFieldText(field, HostOf(field)).str();
  std::u16string searched = contents.str();
  if (!m_request->getFindCase()) {
    text = LowerKeepingLength(text);
    searched = LowerKeepingLength(searched);
  }
  if (type == eftMoney || type == eftAmount) {
    if (text != searched) return false;
    Record(field, 0);
    return true;
  }
  if (searched.empty()) {
    Record(field, 0);
    return true;
  }
  // Every occurrence, each searched for after the end of the one before; with whole word only
  // those that stand as words count and are recorded.
  const bool wholeWord = m_request->getFindWholeWord();
  bool matched = false;
  for (size_t at = text.find(searched); at != std::u16string::npos; at = text.find(searched, at + searched.size())) {
    if (wholeWord && !IsWholeWordAt(text, at, searched.size())) continue;
    Record(field, int(at));
    matched = true;
  }
  return matched;
}

void CFindMatcher::MatchField(XChField* field) {
  if (!field) return;
  for (int row = 0; row < kRows && m_rows[row].active; ++row) {
    CString name, contents;
    int comparison = 0;
    const auto criteria = IXFindData::EFindCriteria(row);
    const int fieldId = m_request->getCriteriaInfo(criteria, name, comparison, contents);
    m_rows[row].link = m_request->isAnotherCriteria(criteria);
    if (fieldId != -1 && fieldId != field->GetId()) continue;
    bool matched = false;
    switch (comparison) {
      case ecContains: {
        bool stop = false;
        matched = MatchContains(field, comparison, contents, stop);
        if (stop) return;
        break;
      }
      case ecEqual:
      case ecNotEqual:
      case ecGreater:
      case ecLess:
      case ecGreaterOrEqual:
      case ecLessOrEqual: {
        XVariant value;
        if (!StoredValue(field, value)) break;
        const double number = ContentsNumber(contents);
        if (value.Tag() == XVariant::kMoney) matched = Compare(double(value.GetMoney()) / 10000.0, comparison, number);
        else if (value.Tag() == XVariant::kNumber) matched = Compare(value.GetDouble(), comparison, number);
        break;
      }
      case ecEmpty:
      case ecNotEmpty: {
        if (field->GetType() == eftPicture) {
          XVariant value;
          GetFieldValue(field, value);
          auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
          if (picture) matched = (picture->GetImage() != nullptr) == (comparison == ecNotEmpty);
        } else {
          matched = FindFieldText(field, HostOf(field)).IsEmpty() == (comparison == ecEmpty);
        }
        break;
      }
      case ecExcludedFromCalculation: {
        XPtr<XChFieldVal> fieldVal;
        CFieldValStyle style(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
        matched = field->GetFieldVal(&fieldVal) && fieldVal && fieldVal->GetFieldValStyle(style) &&
                  style.excludeFromCalculations;
        break;
      }
      case ecExcludedFromCounts: {
        XPtr<XChPosition> box;
        CPosLayout layout(CPosLayout::M_BOX_FLAGS);
        matched = field->GetBox(&box) && box && box->GetPosLayout(layout, 0) && (layout.flags & kExcludedFromCounts);
        break;
      }
      default: break;  // "is hidden" is decided per box
    }
    if (matched) m_rows[row].matched = true;
  }
}

void CFindMatcher::MatchHidden() {
  for (int row = 0; row < kRows && m_rows[row].active; ++row) {
    CString name, contents;
    int comparison = 0;
    const int fieldId = m_request->getCriteriaInfo(IXFindData::EFindCriteria(row), name, comparison, contents);
    m_rows[row].link = m_request->isAnotherCriteria(IXFindData::EFindCriteria(row));
    if (comparison != ecHidden) continue;
    auto shown = [this](LONG id) { return std::find(m_shownIds.begin(), m_shownIds.end(), id) != m_shownIds.end(); };
    if (m_shownIds.empty()) m_rows[row].matched = true;
    else if (fieldId != -1) m_rows[row].matched = !shown(fieldId);
    else m_rows[row].matched = std::any_of(m_pageFieldIds.begin(), m_pageFieldIds.end(), [&](LONG id) { return !shown(id); });
  }
}

bool CFindMatcher::Evaluate() const {
  bool group = true;
  for (int row = 0; row < kRows && m_rows[row].active; ++row) {
    group = group && m_rows[row].matched;
    const bool last = row + 1 == kRows || !m_rows[row + 1].active;
    if (m_rows[row].link == eaoOr || last) {
      if (group) return true;
      group = true;
    }
  }
  return false;
}

bool CFindCollector::CheckPosition(XChPosition* box) {
  const LONG kind = box->GetKind();
  if (kind == 5 || kind == 6) return false;
  CFindMatcher matcher(box, m_request, fieldIds, m_replaceMode, fields, offsets, dateText);
  bool end = false;
  while (true) {
    XChField* field = matcher.NextField(end);
    if (end) break;
    matcher.MatchField(field);
  }
  if (!m_replaceMode) matcher.MatchHidden();
  return matcher.Evaluate();
}

void CFindCollector::CheckPosList(XChPosition* box, void* context) {
  auto* collector = static_cast<CFindCollector*>(context);
  if (!box || !collector) return;
  const LONG kind = box->GetKind();
  if ((box->GetFlags(0) & (kCloneFlag | kIntermediateFlag)) || (box->GetFlags(1) & kDerivedSkipFlag) || kind == 5 ||
      kind == 6)
    return;
  if (collector->selected && !collector->selected(box)) return;
  if (collector->CheckPosition(box) && collector->positions) collector->positions->AddItemRef(box);
}

void CFindCollector::FillFindList(XChSubChart* subChart, bool wholeChart) {
  if (!subChart) return;
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  if (!chart) return;
  if (wholeChart) chart->ForEachBox(&CheckPosList, this, 0, 0);
  else XVisitListedSubChart(subChart, &CheckPosList, this);
}
