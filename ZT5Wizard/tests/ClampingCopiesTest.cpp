// The template chart's conditional formats and chart rules copied onto a chart by name, their
// formats reaching only the lists and items the target has.
#include "TemplateFixture.h"
#include <algorithm>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"

namespace {

constexpr double kTemplateLook = 0.75;
constexpr double kOwnLook = 0.25;
constexpr double kNoLook = -1.0;

// What a rule item's look carries: a box frame colour for a conditional format, a spacing for a
// chart rule (the kinds their lists take).
struct Look {
  EXProperty kind;
  LONG member;
  void (*set)(XProperty&, double);
  double (*get)(XProperty&);
};
const Look kFrame{XP_BOX, CBoxStyle::M_LINE_COLOR,
                  [](XProperty& p, double v) { dynamic_cast<CBoxStyle&>(p).lineColor = static_cast<COLORREF>(v * 1000); },
                  [](XProperty& p) { return dynamic_cast<CBoxStyle&>(p).lineColor / 1000.0; }};
const Look kSpacing{XP_SPACING, CSpacingStyle::M_TOP_SPACING,
                    [](XProperty& p, double v) { dynamic_cast<CSpacingStyle&>(p).topSpacing = v; },
                    [](XProperty& p) { return dynamic_cast<CSpacingStyle&>(p).topSpacing; }};

struct ClampingCopiesTest : TemplateFixture {
  CApplyTemplateFile applier{nullptr};
  XPtr<XChart> chart;

  void SetUp() override {
    TemplateFixture::SetUp();
    Prepare();
  }
  // A fresh target and template.
  void Prepare() {
    chart.Release();
    applier = CApplyTemplateFile(nullptr);
    target = NewProject();
    applier = CApplyTemplateFile(target.get());
    ASSERT_TRUE(applier.LoadTemplate(source.get()));
    ASSERT_TRUE(applier.MatchFields(1, nullptr, nullptr, etpCondForms | etpChartRules));
    XPtr<XChSubChart> subChart;
    target->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
  }
  static XPtr<XChart> ChartOf(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> of;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&of);
    return of;
  }
  static XPtr<XChClamping> CondFormats(XChart* of) {
    XPtr<XChClamping> clamping;
    of->GetClamping(&clamping);
    return clamping;
  }
  static XPtr<XChClamping> ChartRules(XChart* of) {
    XPtr<XChHierarchy> hierarchy;
    XPtr<XChClamping> clamping;
    of->GetHierarchy(&hierarchy);
    if (hierarchy) hierarchy->GetClamping(&clamping);
    return clamping;
  }
  static XPtr<XChDesignList> LookOf(XChClampingItem* item) {
    XPtr<XChDesignList> list;
    XPtr<XChBoxDesign> design;
    if (item->GetBoxDesign(&design) && design) design->GetDesignList(-1, &list);
    else item->GetDesignList(&list);
    return list;
  }
  // A rule item of the name whose look carries the value.
  static void Rule(XProject* project, XChClamping* clamping, const WCHAR* name, const Look& look, double value) {
    XPtr<XChClampingItem> item;
    ASSERT_TRUE(clamping->AddItem(&item, nullptr) && item);
    project->ExecuteCommand(XCommand(name, item.get()));
    XPtr<XChDesignList> list = LookOf(item.get());
    XPtr<XChDesignItem> entry;
    ASSERT_TRUE(list && list->GetOrCreateItem(&entry, look.kind, look.member));
    XPtr<XProperty> property;
    XCreateProp(&property, look.kind);
    look.set(*property, value);
    property->SetMembers(look.member);
    project->ExecuteCommand(XCommand(kSetPropertyCode, property.get(), entry.get()));
  }
  // Each item's name with the value its look carries, sorted by name.
  static std::vector<std::pair<std::u16string, double>> NamesAndLooks(XChClamping* clamping, const Look& look) {
    std::vector<std::pair<std::u16string, double>> rules;
    XPtr<XIterator> items;
    clamping->EnumItems(&items);
    for (XPtr<vlx::XObj> each; items && items->GetNext(&each);) {
      XPtr<XChDesignList> list = LookOf(dynamic_cast<XChClampingItem*>(each.get()));
      XPtr<XChDesignItem> entry;
      XPtr<XProperty> read;
      XCreateProp(&read, look.kind);
      read->SetMembers(look.member);
      if (!list || !list->GetItem(look.kind, &entry) || !entry || !GetObjectProp(entry.get(), read.get()))
        read->SetMembers(0);
      rules.emplace_back(std::u16string(dynamic_cast<XObject*>(each.get())->GetName().GetString()),
                         (read->GetMembers() & look.member) ? look.get(*read) : kNoLook);
    }
    std::sort(rules.begin(), rules.end());
    return rules;
  }
};

// Names pair exactly; without overwriting a known name keeps its look. The built-in item of
// every chart takes part like any other.
TEST_F(ClampingCopiesTest, RuleItemsPairByNameAndTakeTheTemplatesLookWhenOverwriting) {
  using Rules = std::vector<std::pair<std::u16string, double>>;
  const struct {
    const char* name;
    bool chartRules;
    bool overwrite;
    Rules after;
  } cases[] = {
      {"conditional formats kept", false, false, {{u"Managers", kOwnLook}, {u"Vacant", kTemplateLook}}},
      {"conditional formats overwritten", false, true, {{u"Managers", kTemplateLook}, {u"Vacant", kTemplateLook}}},
      {"chart rules kept", true, false, {{u"Managers", kOwnLook}, {u"Vacant", kNoLook}}},
      {"chart rules overwritten", true, true, {{u"Managers", kTemplateLook}, {u"Vacant", kNoLook}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    const Look& look = c.chartRules ? kSpacing : kFrame;
    XPtr<XChart> lookChart = ChartOf(applier.GetTemplate());
    XPtr<XChClamping> from = c.chartRules ? ChartRules(lookChart.get()) : CondFormats(lookChart.get());
    XPtr<XChClamping> to = c.chartRules ? ChartRules(chart.get()) : CondFormats(chart.get());
    ASSERT_TRUE(from && to);
    const Rules builtIn = NamesAndLooks(to.get(), look);
    Rule(applier.GetTemplate(), from.get(), u"Managers", look, kTemplateLook);
    Rule(applier.GetTemplate(), from.get(), u"Vacant", look, kTemplateLook);
    Rule(target.get(), to.get(), u"Managers", look, kOwnLook);
    applier.EnableOverwriteDups(c.overwrite);
    EXPECT_TRUE(c.chartRules ? applier.CopyChartRules(chart.get()) : applier.CopyCondForms(chart.get()));
    Rules expected = builtIn;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesAndLooks(to.get(), look), expected);
  }
  EXPECT_TRUE(applier.CopyCondForms(nullptr));
}

// The template's rules come after the chart's own in the template's order: the first that a box
// meets decides, so the order is the rules' precedence.
TEST_F(ClampingCopiesTest, CopiedRulesKeepTheTemplatesOrder) {
  for (const bool chartRules : {false, true}) {
    SCOPED_TRACE(chartRules ? "chart rules" : "conditional formats");
    Prepare();
    const Look& look = chartRules ? kSpacing : kFrame;
    XPtr<XChart> lookChart = ChartOf(applier.GetTemplate());
    XPtr<XChClamping> from = chartRules ? ChartRules(lookChart.get()) : CondFormats(lookChart.get());
    XPtr<XChClamping> to = chartRules ? ChartRules(chart.get()) : CondFormats(chart.get());
    ASSERT_TRUE(from && to);
    const std::vector<std::u16string> order{u"Vacant", u"Managers", u"Assistants"};
    for (const std::u16string& name : order) Rule(applier.GetTemplate(), from.get(), name.c_str(), look, kTemplateLook);
    EXPECT_TRUE(chartRules ? applier.CopyChartRules(chart.get()) : applier.CopyCondForms(chart.get()));
    std::vector<std::u16string> names;
    XPtr<XIterator> items;
    to->EnumItems(&items);
    for (XPtr<vlx::XObj> each; items && items->GetNext(&each);)
      names.emplace_back(dynamic_cast<XObject*>(each.get())->GetName().GetString());
    ASSERT_GE(names.size(), order.size());
    EXPECT_EQ(std::vector<std::u16string>(names.end() - order.size(), names.end()), order);
  }
}

}  // namespace
