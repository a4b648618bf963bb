#include "controls/ExpressionWalk.h"

#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

CString NameOf(vlx::XObj* owner) {
  auto* object = dynamic_cast<XObject*>(owner);
  return object && object->HasName() ? object->GetName() : CString(u"--invalid name--");
}

// Hands each entry of type T to `visit` until it answers false.
template <class T, class Visit>
void Each(XIterator* list, Visit visit) {
  if (!list) return;
  list->Restart();
  XPtr<vlx::XObj> entry;
  while (list->GetNext(&entry))
    if (T* object = dynamic_cast<T*>(entry.get()); object && !visit(object)) return;
}

class CExpressionWalk {
public:
  CExpressionWalk(ExpressionVisitor visitor, void* data) : m_visitor(visitor), m_data(data) {}

  int Run(XProject* project) {
    XPtr<XIterator> list;
    project->EnumFieldDefs(&list);
    bool going = true;
    Each<XChFieldDef>(list.get(), [&](XChFieldDef* field) { return going = FieldFormula(field); });
    if (going) {
      project->EnumRefGroups(&list);
      Each<XChExpGroup>(list.get(), [&](XChExpGroup* group) { return going = Call(Expression(group), eelRefGroup, NameOf(group)); });
    }
    if (going) {
      project->EnumReports(&list);
      Each<XChReport>(list.get(), [&](XChReport* report) { return going = Call(Expression(report), eelReport, NameOf(report)); });
    }
    if (going) {
      project->EnumScenarios(&list);
      Each<XChScenario>(list.get(), [&](XChScenario* scenario) { return going = Scenario(scenario); });
    }
    return m_answer == -1 ? -1 : 0;
  }

private:
  template <class Owner>
  static XPtr<CExpression> Expression(Owner* owner) {
    XPtr<CExpression> expression;
    owner->GetExpression(&expression);
    return expression;
  }

  // False when the answer ends the walk.
  bool Call(const XPtr<CExpression>& expression, EExpLocation location, const CString& name) {
    if (!expression) return true;
    m_answer = m_visitor(expression.get(), location, &name, m_data);
    return m_answer != -1 && m_answer != 1;
  }

  // Only formula fields of boxes: person and office fields keep no condition that counts here.
  bool FieldFormula(XChFieldDef* field) {
    if (field->GetKind() != efoComputed) return true;
    CFormula6 formula;
    if (!field->GetFormula6(formula) || !formula.hasExpression) return true;
    return Call(XPtr<CExpression>(formula.expression.get()), eelFieldFormula, NameOf(field));
  }

  // A list of conditional formats or chart rules: any nonzero answer ends the list.
  bool RuleList(XChClamping* rules, EExpLocation location) {
    if (!rules) return true;
    XPtr<XIterator> items;
    rules->EnumItems(&items);
    m_answer = 0;
    Each<XChClampingItem>(items.get(), [&](XChClampingItem* item) {
      XPtr<XChExpGroup> group;
      if (!item->GetExpGroup(&group) || !group) return true;
      Call(Expression(group.get()), location, NameOf(group.get()));
      return m_answer == 0;
    });
    return m_answer != -1 && m_answer != 1;
  }

  bool Scenario(XChScenario* scenario) {
    XPtr<XIterator> charts, hierarchies;
    scenario->EnumCharts(&charts);
    bool going = true;
    Each<XChart>(charts.get(), [&](XChart* chart) {
      XPtr<XChClamping> rules;
      chart->GetClamping(&rules);
      return going = RuleList(rules.get(), eelCondFormat);
    });
    if (!going) return false;
    scenario->EnumHierarchies(&hierarchies);
    Each<XChHierarchy>(hierarchies.get(), [&](XChHierarchy* hierarchy) {
      XPtr<XChClamping> rules;
      hierarchy->GetClamping(&rules);
      return going = RuleList(rules.get(), eelChartRule);
    });
    if (!going) return false;
    Each<XChart>(charts.get(), [&](XChart* chart) {
      CSplitStyle split;
      if (!chart->GetSplitStyle(split)) return true;
      return going = Call(XPtr<CExpression>(dynamic_cast<CExpression*>(split.splitValue.GetObject())), eelSubCharting,
                          CString());
    });
    return going;
  }

  ExpressionVisitor m_visitor;
  void* m_data;
  int m_answer = 0;
};

}  // namespace

int ForEachExpression(XProject* project, ExpressionVisitor visitor, void* data) {
  if (!project || !visitor) return -1;
  return CExpressionWalk(visitor, data).Run(project);
}
