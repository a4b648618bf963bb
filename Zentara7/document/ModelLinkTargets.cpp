// Following a chart link to the box it names, in the first window of the document that shows it.
// The link's query names the chart, the sub-chart and field values; a link may name another
// project file first.
// An empty list of criteria accepts the first box of a sub-chart.
#include "ZT5Wizard/StrParser.h"
#include "ZTChart/elements/content/CComparer.h"
#include "document/SortComparers.h"
#include "document/ZTModel.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

template <class T>
std::vector<XPtr<T>> Items(XIterator* list) {
  std::vector<XPtr<T>> items;
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<T> typed(item.get()); typed) items.push_back(typed);
  return items;
}

bool NameMatches(vlx::XObj* object, const CString& name) {
  auto* named = dynamic_cast<XObject*>(object);
  return name.IsEmpty() || (named && named->GetName() == name);
}

// The first box of a sub-chart's walk that the link's criteria accept.
struct CLinkSearch {
  const CLinkTarget& target;
  XPtr<XChPosition> found;
};

void MatchBox(XChPosition* box, void* context) {
  auto* search = static_cast<CLinkSearch*>(context);
  if (!search->found && box && CZTModel::MatchLinkCriteria(box, search->target)) search->found = XPtr<XChPosition>(box);
}

const CString kLinkScheme(u"Zentara:");

CString FileNameOf(const CString& path) { return path.Mid(path.ReverseFind(u'/') + 1); }

bool IsBareFileName(const CString& path) { return path.Find(u'/') < 0 && path.Find(u'\\') < 0; }

// A query name is a keyword only when the whole name spells it.
int LinkKeyword(const CString& name) {
  COnceStrComparer matcher(false);
  matcher.AddKeyword(u"chart", 0);
  matcher.AddKeyword(u"subchart", 1);
  int id = -1, length = -1;
  for (int i = 0; i < name.GetLength(); ++i)
    if (matcher.FeedChar(name[i], &id, &length)) return i == name.GetLength() - 1 ? id : -1;
  return -1;
}

XPtr<XChFieldDef> FieldDefNamed(XProject* project, const CString& name) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (const XPtr<XChFieldDef>& field : Items<XChFieldDef>(fields.get()))
    if (auto* named = dynamic_cast<XObject*>(field.get()); named && named->GetName() == name) return field;
  return {};
}

}  // namespace

bool CZTModel::OpenChartLink(const CString& link) {
  CString text(link);
  text.Trim();
  if (text.Left(kLinkScheme.GetLength()).CompareNoCase(kLinkScheme) != 0) return false;
  const int question = text.Find(u'?');
  const CString query = question < 0 ? CString() : text.Mid(question + 1);
  const int pathEnd = question < 0 ? text.GetLength() : question;
  CString path = text.Mid(kLinkScheme.GetLength(), pathEnd - kLinkScheme.GetLength());
  if (m_owner && !path.IsEmpty()) {
    const CString own = m_owner->GetDocumentPath();
    const bool bare = IsBareFileName(path);
    if ((bare ? FileNameOf(own) : own).CompareNoCase(path) != 0) {
      if (bare) path = own.Left(own.ReverseFind(u'/') + 1) + path;
      CZTModel* other = m_owner->OpenProjectDocument(path);
      // The other document follows the query alone: a path it does not see as its own must not
      // open it again.
      return other && (other == this ? OpenChartLinkQuery(query) : other->OpenChartLinkQuery(query));
    }
  }
  return OpenChartLinkQuery(query);
}

bool CZTModel::OpenChartLinkQuery(const CString& query) {
  std::vector<tagNameValuePar> pairs;
  if (query.IsEmpty() || !m_project || !SimpleStrParser(query, pairs, tagParserSettings{u"=", u"&"})) return false;
  CLinkTarget target;
  for (const tagNameValuePar& pair : pairs) {
    CString name, value;
    TranslateURIQuery(pair.name, name);
    TranslateURIQuery(pair.value, value);
    switch (LinkKeyword(name)) {
      case 0:
        target.chart = value;
        break;
      case 1:
        target.subChart = value;
        break;
      default:
        if (const XPtr<XChFieldDef> field = FieldDefNamed(m_project.get(), name)) target.criteria.push_back({field->GetId(), value});
    }
  }
  return GoToLinkTarget(&target);
}

bool CZTModel::MatchLinkCriteria(XChPosition* box, const CLinkTarget& target) {
  for (const CLinkTarget::Criterion& criterion : target.criteria) {
    XPtr<XChField> field;
    if (!box->GetField(criterion.fieldDefId, &field) || !field) return false;
    const CString shown = GetFieldDisplayText(field.get());
    if (shown.IsEmpty() || shown != criterion.text) return false;
  }
  return true;
}

bool CZTModel::GoToLinkTarget(const CLinkTarget* target) {
  if (!target || !m_project) return false;
  XPtr<XIterator> scenarios;
  m_project->EnumScenarios(&scenarios);
  for (const XPtr<XChScenario>& scenario : Items<XChScenario>(scenarios.get())) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    for (const XPtr<XChart>& chart : Items<XChart>(charts.get())) {
      if (!NameMatches(chart.get(), target->chart)) continue;
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      for (const XPtr<XChSubChart>& subChart : Items<XChSubChart>(subCharts.get())) {
        if (!NameMatches(subChart.get(), target->subChart)) continue;
        // The sub-chart's boxes, each before the boxes below it.
        CLinkSearch search{*target, {}};
        subChart->ForEachBox(&MatchBox, &search, true, false);
        if (search.found && m_owner && m_owner->ShowPosition(chart.get(), search.found.get())) return true;
      }
    }
  }
  return false;
}
