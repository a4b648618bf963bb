// The extended view's side of the find service: the find window over this view's data, the
// steps to the next and previous result, the boxes a find selected, and the found text marked
// in its field.
#include <algorithm>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/editors/EditValidators.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTViewCtrl/FindHolder.h"
#include "controls/find/FindMatcher.h"
#include "platform/CaseFold.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/PropertySheet.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

CXFindByPhoto* FindByPhotoOf(XChartApp* app) { return app ? dynamic_cast<CXFindByPhoto*>(app->getFindByFace()) : nullptr; }

// The first control of a find page.
constexpr int kFirstControl = 1;

}  // namespace

CFindHolder* CZTExtView::findHolder() const {
  XChartApp* app = getXChartApp();
  return app ? dynamic_cast<CFindHolder*>(app->getFindHolder()) : nullptr;
}

CFindHolder* CZTExtView::newFindHolder() {
  XChartApp* app = getXChartApp();
  CFindHolder* holder = app ? CFindHolder::Make() : nullptr;
  if (!holder) return nullptr;
  app->RegisterNotify(holder, false);
  holder->SetApp(app);
  return holder;
}

void CZTExtView::ShowFindDialog(bool createFlag, IComboFindClient* client, bool show) {
  XProject* project = getXProject();
  XChSubChart* subChart = getXSubchart();
  if (!project || !subChart) return;
  CFindHolder* holder = findHolder();
  if (holder && holder->IsCreatedFnd()) {
    holder->ChangeDataFnd(project, &m_positionArray, subChart, this, true);
  } else {
    if (!holder) holder = newFindHolder();
    if (!holder) return;
    holder->CreateFnd(project, &m_positionArray, &getFieldArray(), subChart, this, createFlag, show);
  }
  if (show) holder->ShowFindDlg();
  if (client) holder->doInitializeComboFind(client);
}

void CZTExtView::ShowReplaceDialog() {
  XProject* project = getXProject();
  XChSubChart* subChart = getXSubchart();
  if (!project || !subChart) return;
  CFindHolder* holder = findHolder();
  if (holder && holder->IsCreatedFndRplc()) {
    if (!IsLockUpdateReplace()) holder->ChangeDataFndRplc(project, &getFieldArray(), subChart, this, true);
    holder->ShowFindRplcDlg();
    return;
  }
  if (!holder) holder = newFindHolder();
  if (!holder) return;
  holder->CreateFnd(project, &m_positionArray, &getFieldArray(), subChart, this, true, true);
  holder->ShowFindRplcDlg();
}

void CZTExtView::ShowFindByFace() {
  if (CXFindByPhoto* palette = FindByPhotoOf(getXChartApp())) palette->ShowFindDlg();
}

void CZTExtView::DoInit() {
  CZTView::DoInit();
  if (CXFindByPhoto* palette = FindByPhotoOf(getXChartApp()); palette && IsSelectorAllowed()) palette->SetSelector(this);
}

void CZTExtView::FindNext() {
  CFindHolder* holder = getXProject() ? findHolder() : nullptr;
  if (holder) holder->FindNext();
}

void CZTExtView::FindPrev() {
  CFindHolder* holder = getXProject() ? findHolder() : nullptr;
  if (holder) holder->FindPrev();
}

bool CZTExtView::isEnableNext() {
  CFindHolder* holder = getXProject() ? findHolder() : nullptr;
  return holder && holder->isEnableNext();
}

bool CZTExtView::isEnablePrev() {
  CFindHolder* holder = getXProject() ? findHolder() : nullptr;
  return holder && holder->isEnablePrev();
}

void CZTExtView::ClearParentForFind() {
  if (CFindHolder* holder = findHolder()) holder->DestroyFind();
}

LRESULT CZTExtView::OnRefreshState(WPARAM wParam, LPARAM lParam) {
  CFindHolder* holder = findHolder();
  if (!holder) return 0;
  XProject* project = getXProject();
  XChSubChart* subChart = getXSubchart();
  if (lParam && project && subChart) {
    holder->SetNeedSelectionChange(true);
    if (holder->IsCreatedFnd()) holder->ChangeDataFnd(project, &m_positionArray, subChart, this, true);
    if (holder->IsCreatedFndRplc()) holder->ChangeDataFndRplc(project, &getFieldArray(), subChart, this, true);
  }
  CPropertySheet* sheet = holder->GetFindPropSheet();
  if (!sheet || sheet->GetPageCount() < 1) return 0;
  CPropertyPage* page = sheet->GetPage(wParam && sheet->GetPageCount() > 1 ? 1 : 0);
  if (CWnd* control = page ? page->GetDlgItem(kFirstControl) : nullptr) control->SetFocus();
  return 0;
}

LRESULT CZTExtView::OnFindFinish(WPARAM wParam, LPARAM lParam) {
  if (CFindHolder* holder = findHolder()) holder->SetBusy(false);
  auto* found = reinterpret_cast<IXFindData*>(wParam);
  const int index = int(lParam);
  if (found && m_positionArray.GetSize() > 0) {
    if (found->getFindAllMatchingBoxes()) {
      selectPositions();
    } else if (index >= 0 && index < m_positionArray.GetSize()) {
      DoSelectPosition(m_positionArray.GetAt(index), false, false);
    }
  }
  PostMessage(UM_REFRESH_STATE, 0, 0);
  return 0;
}

void CZTExtView::selectPositions() {
  DoSelectPosition(m_positionArray.GetAt(0), false, false);
  CZTChart* chart = GetZTChart();
  for (int i = 1; chart && i < m_positionArray.GetSize(); ++i)
    if (CZTElement* box = chart->FindBox(m_positionArray.GetAt(i), 7)) SetActiveElement(box, false, false, false);
}

void CZTExtView::SetEliminateSymbols(CZTField* field, int first, int count) {
  if (!field) return;
  field->SetEliminateSymbols(first, count);
  RedrawElement(field);
}

void CZTExtView::unmarkHighlightedField() {
  CZTChart* chart = GetZTChart();
  if (m_pHighlightedField && chart && !IsNeedSelectInEditTextMode())
    SetEliminateSymbols(chart->FindField(m_pHighlightedField.get(), 1), -1, 0);
  m_pHighlightedField = XPtr<XChField>();
}

LRESULT CZTExtView::OnUmSelectField(WPARAM wParam, LPARAM lParam) {
  CZTViewUpdator update(this);
  if (CFindHolder* holder = findHolder()) holder->SetBusy(false);
  auto* found = reinterpret_cast<IXFindData*>(wParam);
  const int index = int(lParam);
  if (!found) {
    if (index == 0) unmarkHighlightedField();
    else if (index == -1) m_pHighlightedField = XPtr<XChField>();
    PostMessage(UM_REFRESH_STATE, 0, 0);
    return 0;
  }
  m_bRefreshReplace = found->isFindReplace();
  CXFieldArray* fields = found->getFieldArray() ? found->getFieldArray() : &getFieldArray();
  if (index < 0 || index >= fields->GetSize()) return 0;
  XChField* field = fields->GetAt(index);
  XProject* project = getXProject();
  CString text = FindFieldText(field, project ? project->GetIFHolder() : nullptr);
  unmarkHighlightedField();

  XPtr<XChPosition> position;
  field->GetBox(&position);
  if (position && !IsNeedSelectInEditTextMode()) {
    DoSelectPosition(position.get(), false, false);
  } else if (position && GetZTChart() && !GetZTChart()->FindBox(position.get(), 7)) {
    // The field's box lies in another sub-chart: the view goes there first.
    XPtr<XChSubChart> subChart;
    if (position->GetSubChart(&subChart) && subChart) {
      SetLockScrollUpdate(true);
      CreateZTChart(subChart.get(), nullptr, nullptr);
      SetLockScrollUpdate(false);
      UpdateScrollSize(false);
    }
  }

  CString fieldName, searched;
  int comparison = 0;
  found->getCriteriaInfo(IXFindData::efcFirst, fieldName, comparison, searched);
  m_pHighlightedField = XPtr<XChField>(field);
  const EFieldType type = field->GetType();
  const bool numeric = type == eftMoney || type == eftAmount;
  // Folded letter by letter, so that the offsets the find recorded stay this text's own.
  text = CString(std::u16string_view(LowerKeepingLength(text.str())));
  searched = CString(std::u16string_view(LowerKeepingLength(searched.str())));
  const int start = numeric ? 0 : found->getFirstSearchIndex(index);
  if (start != -1) {
    const int at = text.Find(searched.GetString(), std::max(0, start));
    CZTField* shown = GetZTChart() ? GetZTChart()->FindField(field, 1) : nullptr;
    if (at >= 0 && shown) {
      if (IsNeedSelectInEditTextMode()) SelectInEditMode(shown, at, searched.GetLength());
      else SetEliminateSymbols(shown, at, searched.GetLength());
    }
  }
  PostMessage(UM_REFRESH_STATE, m_bRefreshReplace ? 1 : 0, 1);
  return 0;
}
