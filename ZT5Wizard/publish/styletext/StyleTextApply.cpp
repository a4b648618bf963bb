#include "ZT5Wizard/styletext/StyleTextApply.h"

#include <iterator>
#include <string>
#include <vector>

#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "import/hierarchy/ChartWalk.h"
#include "publish/CProjectModeScope.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace styletext {

namespace {

// In mode 2 a sub-chart's format commands address its master page.
constexpr LONG kMasterPageMode = 2;

template <class Style>
XPtr<XProperty> NewProperty(EXProperty kind, Style*& style) {
  XPtr<XProperty> property;
  style = XCreateProp(&property, kind) ? dynamic_cast<Style*>(property.get()) : nullptr;
  return style ? property : nullptr;
}

void Send(XProject* project, XProperty* property, vlx::XObj* target) {
  if (project && property && target) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), target));
}

// The property of the kind, filled by `fill` and set on the position; false when it cannot be made.
template <class Style, class Fill>
bool SendToPosition(XChPosition* position, EXProperty kind, Fill fill) {
  XProject* project = XGetProject(position);
  Style* style = nullptr;
  XPtr<XProperty> property = NewProperty(kind, style);
  if (!project || !style) return false;
  fill(project, *style);
  Send(project, property.get(), position);
  return true;
}

// The property set on the fields the option names, or on every field of the box without one.
template <class Style, class Parse>
bool SendToFields(const StyleFieldNames* names, XChPosition* position, const CString& option, EXProperty kind,
                  Parse parse) {
  XProject* project = XGetProject(position);
  Style* style = nullptr;
  XPtr<XProperty> property = NewProperty(kind, style);
  if (!project || !style) return false;
  parse(*style);
  std::vector<LONG> ids;
  ResolveFieldNames(project, names, option, ids);
  for (const LONG id : ids) {
    XPtr<XChField> field;
    if (position->GetField(id, &field) && field) Send(project, property.get(), field.get());
  }
  if (!ids.empty()) return true;
  XPtr<XIterator> fields;
  position->EnumFields(&fields);
  for (XPtr<vlx::XObj> field; fields && fields->GetNext(&field);) Send(project, property.get(), field.get());
  return true;
}

using BoxHandler = bool (*)(const StyleFieldNames*, XChPosition*, const BoxStyleSection*, const CString& value,
                            const CString& option);

bool ApplyBoxSection(const StyleFieldNames*, XChPosition* position, const BoxStyleSection* section,
                     const CString& value, const CString&) {
  return SendToPosition<CBoxStyle>(position, XP_BOX,
                                   [&](XProject*, CBoxStyle& style) { ParseBoxWords(style, section, value); });
}

bool ApplyBoxFillSection(const StyleFieldNames*, XChPosition* position, const BoxStyleSection* section,
                         const CString& value, const CString& option) {
  return SendToPosition<CBoxStyle>(position, XP_BOX, [&](XProject* project, CBoxStyle& style) {
    style.members = CBoxStyle::M_BACKGROUND;
    style.background.fillFlags = CBackground::kAlignToBox;
    ParseFillWords(project, style, section, value, option);
  });
}

bool ApplyShadowSection(XChPosition* position, EXProperty kind, const BoxStyleSection* section, const CString& value) {
  return SendToPosition<CShadowStyle>(position, kind,
                                      [&](XProject*, CShadowStyle& style) { ParseShadowWords(style, section, value); });
}

bool ApplyBoxShadowSection(const StyleFieldNames*, XChPosition* position, const BoxStyleSection* section,
                           const CString& value, const CString&) {
  return ApplyShadowSection(position, XP_BOX_SHADOW, section, value);
}

bool ApplyConnectorShadowSection(const StyleFieldNames*, XChPosition* position, const BoxStyleSection* section,
                                 const CString& value, const CString&) {
  return ApplyShadowSection(position, XP_LINE_SHADOW, section, value);
}

// The end marks belong to the box's own line; the rest also styles its parent's line.
bool ApplyConnectorSection(const StyleFieldNames*, XChPosition* position, const BoxStyleSection* section,
                           const CString& value, const CString&) {
  XProject* project = XGetProject(position);
  CLineStyle* style = nullptr;
  XPtr<XProperty> property = NewProperty(XP_LINE, style);
  if (!project || !style) return false;
  ParseConnectorWords(*style, section, value);
  const LONG members = style->members;
  if (!members) return true;
  // A line property that carries both end marks sets both from the first, so the "in" mark goes alone.
  style->members = members & ~CLineStyle::M_END_ARROW;
  Send(project, property.get(), position);
  style->members = CLineStyle::M_END_ARROW;
  Send(project, property.get(), position);
  style->members = members & ~(CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW);
  XPtr<XChPosition> parent;
  position->GetSuperior(&parent);
  if (parent) Send(project, property.get(), parent.get());
  return true;
}

bool ApplyFontSection(const StyleFieldNames* names, XChPosition* position, const BoxStyleSection* section,
                      const CString& value, const CString& option) {
  return SendToFields<CTextStyle>(names, position, option, XP_TEXT,
                                  [&](CTextStyle& style) { ParseFontWords(style, section, value); });
}

bool ApplyFontShadowSection(const StyleFieldNames* names, XChPosition* position, const BoxStyleSection* section,
                            const CString& value, const CString& option) {
  return SendToFields<CShadowStyle>(names, position, option, XP_TEXT_SHADOW,
                                    [&](CShadowStyle& style) { ParseShadowWords(style, section, value); });
}

// The box shows exactly the named fields, in the order given.
bool ApplyFieldsShowSection(const StyleFieldNames* names, XChPosition* position, const BoxStyleSection*,
                            const CString& value, const CString&) {
  XProject* project = XGetProject(position);
  std::vector<LONG> ids;
  if (!project || !ResolveFieldNames(project, names, value, ids) || ids.empty()) return false;
  XPtr<vlxl6::ILSBoxLayout> layout;
  CL6PosStyle* style = nullptr;
  XPtr<XProperty> property = NewProperty(XP_L6_POS, style);
  if (!style || !project->CreateL6Layout(&layout) || !layout) return false;
  for (const LONG id : ids) {
    XPtr<XChFieldDef> field;
    if (project->GetFieldDef(id, &field) && field) layout->AddField(field.get(), 0);
  }
  style->layout = XPtr<vlx::XObj>(layout.get());
  style->members = CL6PosStyle::M_LAYOUT;
  Send(project, property.get(), position);
  return true;
}

// In the order of the section table.
constexpr BoxHandler kBoxHandlers[] = {
    ApplyFieldsShowSection, ApplyConnectorSection, ApplyBoxFillSection,         ApplyFontSection,
    ApplyBoxSection,        ApplyBoxShadowSection, ApplyConnectorShadowSection, ApplyFontShadowSection,
};

BoxHandler HandlerOf(const BoxStyleSection* section) {
  const auto sections = BoxSections();
  const auto index = static_cast<size_t>(section - sections.data());
  return index < std::size(kBoxHandlers) ? kBoxHandlers[index] : nullptr;
}

XPtr<XChart> ChartOf(XProject* project) { return hierarchy::FirstChart(hierarchy::FirstScenario(project).get()); }

XPtr<XChSubChart> CurrentSubChart(XChart* chart) {
  XPtr<XChSubChart> subChart;
  if (chart) chart->GetMainSubChart2(&subChart);
  return subChart;
}

bool ApplyChartNameSection(XProject* project, const CString& value, const CString& formats) {
  const XPtr<XChart> chart = ChartOf(project);
  if (!chart) return false;
  CBoxStyle* box = nullptr;
  CShadowStyle* shadow = nullptr;
  XPtr<XProperty> boxProperty = NewProperty(XP_BOX, box), shadowProperty = NewProperty(XP_BOX_SHADOW, shadow);
  if (!box || !shadow) return false;
  if (!value.IsEmpty()) project->ExecuteCommand(XCommand(value.GetString(), static_cast<vlx::XObj*>(chart.get())));
  std::vector<StyleItem> items;
  ParseStyleItems(formats, items);
  for (const StyleItem& item : items) {
    if (item.name == u"chart") {
      ParseBoxWords(*box, FindStyleSection(u"box"), item.value);
    } else if (item.name == u"chart_shadow") {
      ParseShadowWords(*shadow, FindStyleSection(u"box_shadow"), item.value);
    } else if (item.name == u"chart_fill") {
      box->members |= CBoxStyle::M_BACKGROUND;
      box->background.fillFlags = 0;
      ParseFillWords(project, *box, FindStyleSection(u"box_fill"), item.value, item.option);
    }
  }
  const XPtr<XChSubChart> subChart = CurrentSubChart(chart.get());
  if (!subChart) return true;
  CProjectModeScope masterPage(XGetProject(subChart.get()), kMasterPageMode);
  if (box->members) Send(project, boxProperty.get(), subChart.get());
  if (shadow->members) Send(project, shadowProperty.get(), subChart.get());
  return true;
}

// The title, then the left, centre and right headers and footers.
bool ApplySubTitleSection(XProject* project, LONG subTitleId, const CString& value, const CString& formats) {
  const XPtr<XChart> chart = ChartOf(project);
  const XPtr<XChSubChart> subChart = CurrentSubChart(chart.get());
  XPtr<XChSubTitle> subTitle;
  if (!subChart) return false;
  subChart->GetSubTitle(subTitleId, &subTitle);
  XIFHolder* host = project->GetIFHolder();
  XRichText* rich = host ? host->getRichText() : nullptr;
  if (!rich) return false;
  CTextStyle* text = nullptr;
  CShadowStyle* shadow = nullptr;
  XPtr<XProperty> textProperty = NewProperty(XP_TEXT, text), shadowProperty = NewProperty(XP_TEXT_SHADOW, shadow);
  if (!text || !shadow) return false;
  text->members = CTextStyle::kMaskLimit;
  if (!subTitle || !subTitle->GetTextStyle(*text)) text->members = 0;
  std::vector<StyleItem> items;
  ParseStyleItems(formats, items);
  for (const StyleItem& item : items) {
    if (item.name == u"font") ParseFontWords(*text, FindStyleSection(u"font"), item.value);
    else if (item.name == u"font_shadow") ParseShadowWords(*shadow, FindStyleSection(u"font_shadow"), item.value);
  }
  rich->SetTextW(value.GetString(), *text);
  CTextStyle richStyle;
  std::u16string rtf;
  rich->GetRichTextAndRelease(richStyle, rtf);
  if (!subTitle) return true;
  Send(project, textProperty.get(), subTitle.get());
  project->ExecuteCommand(XCommand(rtf.c_str(), static_cast<vlx::XObj*>(subTitle.get())));
  if (shadow->members) Send(project, shadowProperty.get(), subTitle.get());
  return true;
}

}  // namespace

bool ApplyPositionSection(const StyleFieldNames* names, XChPosition* position, const StyleItem& item) {
  if (!position) return false;
  const BoxStyleSection* section = FindStyleSection(item.name);
  const BoxHandler handler = section ? HandlerOf(section) : nullptr;
  return handler && names && handler(names, position, section, item.value, item.option);
}

bool ApplyPositionStyleText(const StyleFieldNames* names, XChPosition* position, const CString& text) {
  if (!position || text.IsEmpty()) return false;
  std::vector<StyleItem> items;
  ParseStyleItems(text, items);
  for (const StyleItem& item : items) ApplyPositionSection(names, position, item);
  return true;
}

bool ApplyChartSection(XProject* project, const CString& name, const CString& value, const CString& formats) {
  if (!project) return false;
  const ChartStyleSection* section = FindChartStyleSection(name);
  if (!section) return false;
  // The sections after the chart's own are its sub-titles, numbered from 0.
  const LONG index = static_cast<LONG>(section - ChartSections().data());
  return index == 0 ? ApplyChartNameSection(project, value, formats)
                    : ApplySubTitleSection(project, index - 1, value, formats);
}

bool ApplyChartStyleText(XProject* project, const CString& text, const CString& formats) {
  std::vector<StyleItem> items;
  if (!project || (ParseStyleItems(text, items), items.empty())) return false;
  ApplyChartSection(project, items.front().name, items.front().value, formats);
  return true;
}

}  // namespace styletext
