// The texts the view hands to a spell check: the sub-chart's titles (twice, the second time as
// the master page shows them), its free texts and the text fields of its boxes.
#include <memory>
#include <vector>

#include "WordBridge/WordBridge.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "controllers/ZTController.h"
#include "document/ZTEditSelection.h"
#include "document/ZTModel.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "spelling/ISpellChecker.h"
#include "spelling/ISpellInfo.h"
#include "spelling/SpellItem.h"
#include "view/ShownFieldIds.h"
#include "view/SpellDialog.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kSecondTitlePassMode = 2;
constexpr LONG kTitleCount = 7;
CSpellItem* NewSpellItem(const CString& rich, LONG kind) {
  auto item = std::make_unique<CSpellItem>();
  if (!rich.IsEmpty()) CRichHelper::GetRichRangeList(rich, item->ranges, GetHFTargetList());
  item->kind = kind;
  return item.release();
}

void CollectTitles(XChSubChart* subChart, ISpellChecker* sink, LONG kind) {
  for (LONG id = 0; id < kTitleCount; ++id) {
    XPtr<XChSubTitle> title;
    if (!subChart->GetSubTitle(id, &title) || !title) continue;
    XVariant plain, rich;
    title->GetPlainText(plain, false);
    const CString text = plain.GetText();
    if (text.IsEmpty()) continue;
    title->GetRichText(rich, false);
    title->AddRef();
    sink->AddText(title.get(), text, NewSpellItem(rich.GetText(), kind), 1);
  }
}

struct CFieldCollection {
  XProject* project;
  ISpellChecker* sink;
  ISpellInfo* info;
  const CZTSelection* selection;  // null: every box
};

void CollectFields(XChPosition* box, void* context) {
  auto& collection = *static_cast<CFieldCollection*>(context);
  if (collection.selection && !collection.selection->IsSelect(static_cast<const vlx::XObj*>(box))) return;
  for (LONG id : ShownFieldIds(box, collection.project)) {
    if (!collection.info->IsFieldChecked(id)) continue;
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    if (!box->GetField(id, &field) || !field || !field->GetFieldVal(&value) || !value) continue;
    const CString text = GetFieldValText(value.get());
    field->AddRef();
    collection.sink->AddText(field.get(), text, nullptr, 0);
  }
}

}  // namespace

void CZentaraView::CollectSpellTexts(ISpellChecker* sink, ISpellInfo* info) {
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  XChSubChart* subChart = GetXSubChart();
  if (!project || !subChart || !sink || !info) return;
  const LONG scope = info->GetScope();
  const CZTSelection* selection = GetSelection();
  const bool selected = scope == ISpellInfo::kSelection && selection && !selection->IsEmpty();
  if (info->IncludeTexts()) {
    if (scope != ISpellInfo::kSelection) {
      CollectTitles(subChart, sink, 0);
      const LONG mode = project->GetMode();
      project->SetMode(kSecondTitlePassMode);
      CollectTitles(subChart, sink, CSpellItem::kSecondTitlePass);
      project->SetMode(mode);
    }
    if (scope != ISpellInfo::kSelection || selected) {
      XPtr<XIterator> drawings;
      subChart->EnumDrawings(&drawings);
      vlx::XObj* next = nullptr;
      for (; drawings && drawings->GetNext(&next); next = nullptr) {
        XPtr<vlx::XObj> held;
        held.Attach(next);
        auto* drawing = dynamic_cast<XChDrawing*>(next);
        if (!drawing || (selected && !selection->IsSelect(static_cast<const vlx::XObj*>(next)))) continue;
        XVariant plain, rich;
        if (!drawing->GetPlainText(plain, nullptr) || CString(plain.GetText()).IsEmpty()) continue;
        drawing->GetRichText(rich, nullptr);
        next->AddRef();
        sink->AddText(next, plain.GetText(), NewSpellItem(rich.GetText(), 0), 1);
      }
    }
  }
  CFieldCollection collection{project, sink, info, selected ? selection : nullptr};
  XChart* chart = GetXChart();
  if (scope == ISpellInfo::kEntireChart && chart) chart->ForEachBox(CollectFields, &collection, 0, 0);
  else subChart->ForEachBox(CollectFields, &collection, false, false);
}

void CZentaraView::OnSpellCheck() {
  XProject* project = getXProject();
  if (!m_pSpellSettings) m_pSpellSettings = std::make_unique<CSpellDialog>(project, GetEditSelection(), this);
  m_pSpellSettings->SetProject(project);
  m_pSpellSettings->SetSelection(GetEditSelection());
  if (m_pSpellSettings->DoModal() != IDOK) return;
  ISpellChecker* checker = nullptr;
  {
    // The spelling window asks the user, so only the collection shows the wait cursor.
    CWaitCursor wait;
    checker = g_fnCreateSpellChecker(this, m_pSpellSettings.get());
  }
  if (!checker) return;
  const bool checked = checker->Check();
  checker->Release();
  // A check that could not run has said why; it is not reported complete.
  if (checked) AfxMessageBox(ViewString(IDS_SPELL_CHECK_COMPLETE).GetString(), MB_OK | MB_ICONINFORMATION);
}

void CZentaraView::OnUpdateSpellCheck(CCmdUI* ui) {
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(controller && !controller->IsChartLocked());
}
