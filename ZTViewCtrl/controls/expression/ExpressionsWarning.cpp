// The warning about conditions that a change breaks.
#include "ZTViewCtrl/ExpressionsWarning.h"

#include <iterator>

#include "VLZtsm/CExpression.h"
#include "VLZtsm/FieldTypesMap.h"
#include "controls/ExpressionWalk.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr UINT IDS_ITEM_NAME = 12113, IDS_COND_FORMAT = 12127, IDS_GROUP = 12128, IDS_REPORT = 12133,
               IDS_WILL_BE_DELETED = 12134, IDS_CHART_RULE = 12264, IDS_SUB_CHARTING = 12265;

constexpr DLGITEMTEMPLATE kWarningItems[] = {
    {EDlgItemKind::Text, -1, u"The following items will be influenced by the changes:", 7, 7, 230, 8, 0},
    {EDlgItemKind::ListView, CExpressionsWarning::IDC_ITEMS, u"", 7, 18, 230, 100,
     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Are you sure you want to continue?", 7, 124, 230, 8, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 133, 138, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 187, 138, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kWarningTemplate{CExpressionsWarning::IDD, u"Warning", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       244, 159, u"MS Shell Dlg", 8, kWarningItems, std::size(kWarningItems)};

CString Load(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString Place(UINT id, const CString& name) { return FillMarks(Load(id), {name}); }

struct CCollect {
  std::vector<CExpressionsWarning::expitem> first, split;
};

int Collect(CExpression* expression, EExpLocation location, const CString* name, void* data) {
  auto& collect = *static_cast<CCollect*>(data);
  const XPtr<CExpression> held(expression);
  switch (location) {
    case eelRefGroup: collect.first.push_back({held, Place(IDS_GROUP, *name)}); break;
    case eelReport: collect.first.push_back({held, Place(IDS_REPORT, *name)}); break;
    case eelCondFormat: collect.first.push_back({held, Place(IDS_COND_FORMAT, *name)}); break;
    case eelChartRule: collect.first.push_back({held, Place(IDS_CHART_RULE, *name)}); break;
    case eelSubCharting: collect.split.push_back({held, Load(IDS_SUB_CHARTING)}); break;
    default: break;  // formulas are the field dialogs' own check
  }
  return 0;
}

}  // namespace

CString FillMarks(const CString& format, std::initializer_list<CString> texts) {
  std::u16string text = format.str();
  size_t from = 0;
  for (const CString& fill : texts) {
    const size_t mark = text.find(u"%s", from);
    if (mark == std::u16string::npos) break;
    text.replace(mark, 2, fill.str());
    from = mark + fill.GetLength();
  }
  return CString(text);
}

CExpressionsWarning::CExpressionsWarning(std::vector<CheckResult>& results, CWnd* parent)
    : CHelpDlg(kWarningTemplate, parent), m_results(results) {}

BOOL CExpressionsWarning::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CWnd* item = GetDlgItem(IDC_ITEMS);
  CListCtrl list(item ? item->GetSafeHwnd() : nullptr);
  list.InsertColumn(0, Load(IDS_ITEM_NAME).GetString(), LVCFMT_LEFT);
  // Each line goes in at the top, so the last comes first.
  for (const CheckResult& result : m_results) list.InsertItem(0, result.text.GetString());
  list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  return TRUE;
}

int CExpressionsWarning::ShowResults(std::vector<CheckResult>& results, CWnd* parent) {
  CExpressionsWarning dialog(results, parent);
  return dialog.DoModal() == IDOK ? 6 : 7;
}

int CExpressionsWarning::CheckExpressions(XProject* project, expression::CFieldTypesMap& types, CWnd* parent,
                                          const std::vector<CString>& deleted) {
  std::vector<CheckResult> results;
  CCollect collect;
  if (project) ForEachExpression(project, &Collect, &collect);
  const auto check = [&](const std::vector<expitem>& items) {
    for (const expitem& item : items) {
      XPtr<expression::IExprNode> root;
      if (!item.expression || !item.expression->GetRootNode(&root) || !root) continue;
      const expression::ETypeCheckState state = item.expression->CheckFDTypes(&types);
      if (state == expression::tcConvert || state == expression::tcError) results.push_back({item.text, state == expression::tcConvert});
    }
  };
  check(collect.first);
  check(collect.split);
  for (const CString& name : deleted) results.push_back({name + Load(IDS_WILL_BE_DELETED), false});
  if (results.empty()) return 2;
  return ShowResults(results, parent);
}
