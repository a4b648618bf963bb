// A format column holds a box's style text.
#include <vector>

#include "FieldFormatText.h"
#include "ZT5Wizard/styletext/StyleTextApply.h"
#include "import/hierarchy/ChartWalk.h"
#include "publish/CProjectModeScope.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

// In mode 2 a sub-chart's own formats are the ones its master page shows.
constexpr LONG kFormatMasterPageMode = 2;

// Every property an object reports, each with all its members, and its name and texts; what a
// style text can change of it.
class CFormatLook {
public:
  void Take(vlx::XObj* object) {
    auto* proped = dynamic_cast<XProped*>(object);
    const EXProperty* kinds = nullptr;
    const LONG count = proped ? proped->GetPropIds(&kinds) : 0;
    for (LONG i = 0; i < count && kinds; ++i) {
      XPtr<XProperty> property;
      if (!XCreateProp(&property, kinds[i])) continue;
      property->SetMembers(property->GetAllMembers());
      m_properties.push_back(proped->GetProp(0, property.get()) ? property : XPtr<XProperty>());
    }
    auto* named = dynamic_cast<XObject*>(object);
    TakeText(named && named->HasName() ? named->GetName() : CString());
  }
  void TakeText(const CString& text) { m_texts.push_back(text); }
  bool operator==(const CFormatLook& other) const {
    if (m_texts != other.m_texts || m_properties.size() != other.m_properties.size()) return false;
    for (size_t i = 0; i < m_properties.size(); ++i) {
      const XProperty* mine = m_properties[i].get();
      const XProperty* theirs = other.m_properties[i].get();
      if ((mine == nullptr) != (theirs == nullptr) || (mine && !mine->IsEqual(*theirs))) return false;
    }
    return true;
  }

private:
  std::vector<XPtr<XProperty>> m_properties;
  std::vector<CString> m_texts;
};

// The box with its shown fields.
CFormatLook BoxLook(XChPosition* position) {
  CFormatLook look;
  look.Take(position);
  XPtr<XIterator> fields;
  position->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) look.Take(item.get());
  return look;
}

// The first chart with its main sub-chart (as its master page shows it) and that sub-chart's titles.
CFormatLook ChartLook(XProject* project) {
  CFormatLook look;
  const XPtr<XChart> chart = hierarchy::FirstChart(hierarchy::FirstScenario(project).get());
  if (!chart) return look;
  look.Take(chart.get());
  XPtr<XChSubChart> subChart;
  if (!chart->GetMainSubChart2(&subChart) || !subChart) return look;
  {
    CProjectModeScope masterPage(project, kFormatMasterPageMode);
    look.Take(subChart.get());
  }
  XPtr<XIterator> titles;
  subChart->EnumSubTitles(&titles);
  for (XPtr<vlx::XObj> item; titles && titles->GetNext(&item);)
    if (auto* title = dynamic_cast<XChSubTitle*>(item.get())) {
      look.Take(title);
      XVariant text;
      title->GetPlainText(text, false);
      look.TakeText(text.GetText() ? CString(text.GetText()) : CString());
    }
  return look;
}

}  // namespace

bool ApplyFormatText(XChPosition* position, const CString& text, const std::map<CString, LONG>* fieldNames) {
  return styletext::ApplyPositionStyleText(fieldNames, position, text);
}

bool ApplyFormatTextChanged(XChPosition* position, const CString& text, const std::map<CString, LONG>* fieldNames) {
  if (!position) return false;
  const CFormatLook before = BoxLook(position);
  return ApplyFormatText(position, text, fieldNames) && !(BoxLook(position) == before);
}

bool ApplyChartFormatTextChanged(XProject* project, const CString& text, const CString& formats) {
  if (!project) return false;
  const CFormatLook before = ChartLook(project);
  return styletext::ApplyChartStyleText(project, text, formats) && !(ChartLook(project) == before);
}
