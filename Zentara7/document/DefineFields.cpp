// Define Fields: the project's fields edited as a working copy in the dialog, then written back as
// one undo step: deletions, creations (their real ids carried into every formula), names, and the
// properties in the order their formulas need.
#include <algorithm>
#include <memory>
#include <vector>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/ModelStrings.h"
#include "document/ProjectCharts.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

constexpr LONG kWaiting = 4;
constexpr LONG kRebuildCharts = 2, kFieldsChanged = 6;
constexpr DWORD kFormulaFlag = efsCalculated;

// The properties of one entry, as parseProps hands them out.
class CFDPropList : public IXPropAnalyzer {
public:
  void prepareAnalyzer() override {}
  bool analyze(XProperty* property) override {
    if (property) m_all.push_back(property);
    return true;
  }
  // All but the one left out, as the list a command takes.
  void FillWithout(const XProperty* left, CXPropList& out) const {
    for (XProperty* property : m_all)
      if (property != left) out.Add(property);
  }

private:
  std::vector<XProperty*> m_all;
};

// The entries whose formula refers to another entry still waiting.
bool RefersToWaiting(CCmnFieldDef* field, const CCmnFieldDefList& waiting) {
  std::vector<LONG> lines;
  if (!field->isFormula(&lines)) return false;
  return std::any_of(lines.begin(), lines.end(), [&](LONG id) {
    const CCmnFieldDef* other = id != -1 ? waiting.getFieldDefByID(id) : nullptr;
    return other && other != field;
  });
}

}  // namespace

CZTView* CZentaraDoc::GetShownView() {
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  CZTView* view = app ? app->GetActiveZTView() : nullptr;
  return view && view->GetDocument() == this ? view : nullptr;
}

void CZentaraDoc::AddFieldToBoxes(XChFieldDef* field, LONG scope) {
  XProject* project = m_model.GetProject();
  if (!project || !field) return;
  CZTView* view = GetShownView();
  std::vector<XChart*> charts;
  switch (scope) {
    case 1: {
      XPtr<XChHierarchy> shown;
      if (view && view->GetXChart()) view->GetXChart()->GetHierarchy(&shown);
      ForEachChart(project, [&](XChart* chart) {
        XPtr<XChHierarchy> hierarchy;
        chart->GetHierarchy(&hierarchy);
        if (!shown || hierarchy.get() == shown.get()) charts.push_back(chart);
      });
      break;
    }
    case 2:
      // The active view's chart; a document shown in no view has its charts all in that place.
      if (view && view->GetXChart()) charts.push_back(view->GetXChart());
      else ForEachChart(project, [&](XChart* chart) { charts.push_back(chart); });
      break;
    case 3: ForEachChart(project, [&](XChart* chart) { charts.push_back(chart); }); break;
    default: return;
  }
  // The chart hands the new member on to its designs and to every box, whose layout then shows it.
  for (XChart* chart : charts)
    m_model.DoCommand(CZTCommand(XCommand(kAddMembersCode, field, static_cast<vlx::XObj*>(chart)), 0, kFieldsChanged));
}

void CZentaraDoc::PrepareMapFormula(CCmnFieldDef* field, XProperty* property) {
  auto* formula = dynamic_cast<CFormula6*>(property);
  if (!field || !formula || !field->isMap()) return;
  formula->hasExpression = 0;
  formula->expression = CExpressionPtr();
  formula->function = ef6Map;
  formula->range = ef6RangeSlf;
  formula->arguments.clear();
  XVariant key;
  if (CCmnFieldDef* keyField = field->getMappedFD(); keyField && keyField->m_engine) key.SetObject(keyField->m_engine.get());
  formula->arguments.emplace_back(0, key);
  if (XValueMap* map = field->GetValueMap()) formula->valueMap = map;
  formula->members |= CFormula6::M_FUNCTION | CFormula6::M_VALUE_MAP | CFormula6::M_EXPRESSION;
}

void CZentaraDoc::OnDataDefinefields() {
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  XProject* project = m_model.GetProject();
  if (!project) return;
  CZTView* view = GetShownView();
  // The chart whose duplicate settings the dialog shows: the active view's, else the first.
  XChart* chart = view ? view->GetXChart() : nullptr;
  if (!chart) ForEachChart(project, [&](XChart* each) {
      if (!chart) chart = each;
    });
  CCmnFieldDefList list(project);
  if (chart)
    for (auto [kind, held] : {std::pair{XP_CHART, std::addressof(list.m_chartStyle)},
                              std::pair{XP_LABEL_TEXT, std::addressof(list.m_labelText)},
                              std::pair{XP_LABEL_SHADOW, std::addressof(list.m_labelShadow)}}) {
      XPtr<XProperty> read;
      if (XCreateProp(&read, kind) && read && GetObjectProp(chart, read.get())) *held = read;
    }
  if (DoSetupFields(list, this, view) != IDOK || list.empty()) return;
  bool addToBoxes = false;
  if (list.HasNewFieldDefs())
    addToBoxes = AfxMessageBox(ModelString(IDS_ADD_FIELDS_TO_BOXES), MB_YESNO | MB_ICONQUESTION) == IDYES;

  CZTTransaction step(&m_model, ModelString(IDS_DEFINE_FIELDS));
  // What is applied leaves the list for here, and is destroyed at the end.
  std::vector<std::unique_ptr<CCmnFieldDef>> applied;
  bool deleted = false;
  for (auto it = list.end(); it != list.begin();) {
    --it;
    CCmnFieldDef* field = *it;
    if (field->m_nState != CCmnFieldDef::stUnchanged && field->m_nState != CCmnFieldDef::stDeleted) continue;
    if (field->m_nState == CCmnFieldDef::stDeleted && field->m_engine) {
      m_model.DoCommand(CZTCommand(XCommand(field->m_engine.get()), 0, kFieldsChanged));
      deleted = true;
    }
    applied.emplace_back(field);
    it = list.erase(it);
  }

  for (CCmnFieldDef* field : list) {
    if (field->m_nState == CCmnFieldDef::stNew) {
      XPtr<XChFieldDef> made;
      if (project->CreateFieldDef(&made, -1) < 0 || !made) continue;
      field->m_engine = made;
      if (addToBoxes) AddFieldToBoxes(made.get(), 2);
      const LONG temporary = field->getID(), real = made->GetId();
      for (LONG* id : {&list.m_nDottedLineId, &list.m_nDuplicateKeyId, &list.m_nDuplicateKeyId2})
        if (*id == temporary) *id = real;
      field->m_nState = CCmnFieldDef::stChanged;
      for (CCmnFieldDef* other : list)
        if (CCmnPropFormulaFmt* formula = other->getFormula())
          for (int line = 0; line < formula->getLineCount(); ++line)
            if (formula->getLineFdId(line) == temporary) formula->setLineFdId(line, real);
      field->m_id = real;
    }
    if (field->m_nState == CCmnFieldDef::stChanged && field->m_engine) {
      XVariant name;
      name.SetString(field->m_name.GetString());
      m_model.DoCommand(CZTCommand(name, field->m_engine.get(), 0, kFieldsChanged));
    }
  }

  auto apply = [&](CCmnFieldDef* field) {
    XChFieldDef* engine = field->m_engine.get();
    if (!engine) return;
    CCmnPropFormulaFmt* formula = field->getFormula();
    if (formula && !field->isMap() && field->getOwner() == efoComputed) {
      for (int line = 0; line < int(formula->arguments.size()); ++line) {
        const LONG id = formula->getLineFdId(line);
        XVariant& value = formula->arguments[size_t(line)].second;
        XPtr<XChFieldDef> used;
        if (id != -1 && !value.GetObject() && project->GetFieldDef(id, &used) && used) value.SetObject(used.get());
      }
      formula->members |= 0x1 | 0x2 | 0x8;
      if (auto* kind = dynamic_cast<CFieldDefStyle*>(field->getProp(XP_FIELD_DEF))) {
        const DWORD schema = DWORD(kind->schema);
        kind->members &= 0x1FC;
        if ((schema & ~kFormulaFlag) == (DWORD(XGetSchemaFormula(formula, int(schema))) & ~kFormulaFlag))
          kind->members |= CFieldDefStyle::M_SCHEMA;
      }
    }
    CFDPropList analysed;
    field->parseProps(&analysed, nullptr);
    const XProperty* alone = nullptr;
    if (formula && (field->getSchema() & kFormulaFlag)) {
      if (field->isMap()) PrepareMapFormula(field, formula);
      m_model.DoCommand(CZTCommand(static_cast<XProperty*>(formula), engine, 0, kFieldsChanged));
      alone = formula;
    }
    CXPropList rest;
    analysed.FillWithout(alone, rest);
    if (!rest.IsEmpty()) m_model.DoCommand(CZTCommand(&rest, engine, 0, kFieldsChanged));
  };

  // A pass that makes no entry ready ends the passes: the entries that wait for each other in a
  // cycle are applied without those references, and the user is told which they are.
  while (!list.empty()) {
    bool progressed = false;
    for (auto it = list.begin(); it != list.end();) {
      CCmnFieldDef* field = *it;
      if (RefersToWaiting(field, list)) {
        field->m_nState = kWaiting;
        ++it;
        continue;
      }
      apply(field);
      applied.emplace_back(field);
      it = list.erase(it);
      progressed = true;
    }
    if (progressed) {
      for (CCmnFieldDef* field : list) field->m_nState = CCmnFieldDef::stChanged;
      continue;
    }
    CString names;
    for (CCmnFieldDef* field : list) {
      if (!names.IsEmpty()) names += u", ";
      names += field->m_name;
      if (CCmnPropFormulaFmt* formula = field->getFormula())
        for (int line = 0; line < formula->getLineCount(); ++line)
          if (list.getFieldDefByID(formula->getLineFdId(line))) {
            formula->setLineFdId(line, -1);
            if (size_t(line) < formula->arguments.size()) formula->arguments[size_t(line)].second.Reset();
          }
    }
    for (CCmnFieldDef* field : list) apply(field);
    for (CCmnFieldDef* field : list) applied.emplace_back(field);
    list.clear();
    CString text = ModelString(IDS_FORMULA_CYCLE);
    text.Replace(u"%s", names.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  for (const auto& field : applied)
    if (CCmnPropFormulaFmt* formula = field->getFormula()) formula->expression = CExpressionPtr();

  if (deleted || addToBoxes) m_model.DoCommand(CZTCommand(XCommand(kEmptyCode, nullptr, nullptr), 0, kRebuildCharts));

  if (list.isNeedNewDottedLine()) {
    // The mark moves from the former dotted-line field to the new one.
    for (auto [id, on] : {std::pair{list.m_nPrevDottedLineId, false}, std::pair{list.m_nDottedLineId, true}}) {
      XPtr<XChFieldDef> field;
      if (id == -1 || !project->GetFieldDef(id, &field) || !field) continue;
      CFieldDefStyle kind(CFieldDefStyle::M_FLAG4);
      field->GetFieldDefStyle(kind);
      kind.flags = on ? (kind.flags | 0x10) : (kind.flags & ~DWORD(0x10));
      XPtr<XProperty> written;
      XCreateProp(&written, XP_FIELD_DEF);
      *dynamic_cast<CFieldDefStyle*>(written.get()) = kind;
      written->SetMembers(CFieldDefStyle::M_FLAG4);
      project->ExecuteCommand(XCommand(written.get(), field.get()));
    }
    XPtr<XProperty> settings;
    XCreateProp(&settings, XP_PROJECT);
    if (auto* style = dynamic_cast<CProjectStyle*>(settings.get())) {
      style->projectFlag14 = list.m_nDottedLineOption;
      settings->SetMembers(CProjectStyle::M_PROJECT_FLAG14);
      project->ExecuteCommand(XCommand(settings.get(), static_cast<vlx::XObj*>(project)));
    }
    if (list.m_nDottedLineOption == 0) ApplyDotLine();
  }

  // The chart's duplicate settings, where the dialog changed them.
  if (chart) {
    for (auto [kind, held] : {std::pair{XP_LABEL_TEXT, std::addressof(list.m_labelText)},
                              std::pair{XP_LABEL_SHADOW, std::addressof(list.m_labelShadow)}}) {
      XPtr<XProperty> current;
      if (!*held || !XCreateProp(&current, kind) || !GetObjectProp(chart, current.get())) continue;
      if (!(*held)->IsEqual(*current.get())) project->ExecuteCommand(XCommand(held->get(), static_cast<vlx::XObj*>(chart)));
    }
    auto* wanted = dynamic_cast<CChartStyle*>(list.m_chartStyle.get());
    CChartStyle current(CChartStyle::kAllMembers);
    if (wanted && chart->GetChartStyle(current)) {
      auto idOf = [](const XPtr<vlx::XObj>& field) {
        auto* definition = dynamic_cast<XChFieldDef*>(field.get());
        return definition ? definition->GetId() : -1;
      };
      if (idOf(current.dottedField1) != list.m_nDuplicateKeyId || idOf(current.dottedField2) != list.m_nDuplicateKeyId2 ||
          current.dottedReport != wanted->dottedReport) {
        auto fieldOf = [&](LONG id) {
          XPtr<XChFieldDef> field;
          if (id != -1) project->GetFieldDef(id, &field);
          return XPtr<vlx::XObj>(field.get());
        };
        wanted->dottedField1 = fieldOf(list.m_nDuplicateKeyId);
        wanted->dottedField2 = fieldOf(list.m_nDuplicateKeyId2);
        list.m_chartStyle->SetMembers(CChartStyle::M_DOTTED_REPORT | CChartStyle::M_DOTTED_FIELDS);
        project->ExecuteCommand(XCommand(list.m_chartStyle.get(), static_cast<vlx::XObj*>(chart)));
      }
    }
  }
  step.End();
}
