#include "controllers/conditions/CondFormatHlper.h"

#include "Widgetry/XPropInfo.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/BoxPropHelper.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormDlg.h"
#include "controllers/conditions/CondStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

// The field formats the helper reads of the selection, in this order.
constexpr EXProperty kCommonFieldKinds[] = {XP_TEXT, XP_TEXT_SHADOW, XP_IMAGE, XP_IMAGE_SHADOW};

}  // namespace

CondCommandRunner CCondFormatHlper::ModelRunner(CZTModel* model) {
  return [model](const XCommand& command) {
    const LONG result = model->DoCommand(CZTCommand(command, 0, 0));
    return result >= 0 && result < CZTModel::kNoTransaction;
  };
}

CCondFormatHlper::CCondFormatHlper(CWnd* parent, CZentaraView* view, ICondCatcher* catcher)
    : m_view(view), m_catcher(catcher) {
  if (!g_fnForceCloseActiveEditor()) return;
  ReadFieldFormats();
  if (CXPropInfo* info = GetGlobalPropInfo()) m_standardList.reset(info->createStdPropList(nullptr, true, nullptr));
  m_dialog = std::make_unique<CCondFormDlg>(parent, view, catcher, m_standardList.get(), &m_fieldFormats);
}

CCondFormatHlper::~CCondFormatHlper() = default;

void CCondFormatHlper::ReadFieldFormats() {
  if (!m_view) return;
  CBoxPropHelper boxes(m_view, false);
  XPtr<XIterator> fieldDefs;
  boxes.enumFieldDefs(&fieldDefs);
  for (XPtr<vlx::XObj> object; fieldDefs && fieldDefs->GetNext(&object);) {
    XPtr<XChFieldDef> fieldDef(object.get());
    if (!fieldDef) continue;
    for (EXProperty kind : kCommonFieldKinds) {
      XPtr<XProperty> property;
      if (XCreateProp(&property, kind) && boxes.getFieldProp(fieldDef->GetId(), property.get()))
        CCondFormatSet::ListOf(m_fieldFormats, fieldDef->GetId()).Add(property.get());
    }
  }
}

bool CCondFormatHlper::SetProfile(XChProfile* profile, const CCondProfileList* profiles) {
  auto* catcher = dynamic_cast<CCondProfCatcher*>(m_catcher);
  if (!profiles || !catcher) return false;
  catcher->SetProfile(profile, profiles->composite, profiles->ids);
  return true;
}

int CCondFormatHlper::DoModal(CWnd* parent) {
  if (!m_dialog) return 3;
  m_dialog->SetParentWindow(parent);
  return int(m_dialog->DoModal());
}

bool CCondFormatHlper::ApplyChanges(ICondCatcher* catcher, const std::list<CCondItem*>& records,
                                    const std::vector<CCondItem*>& rows, const CondCommandRunner& run) {
  bool applied = true;
  for (CCondItem* record : records) applied = record->ApplyItem(run) && applied;
  if (!catcher) return applied;
  CAutoStdListIterator order;
  for (CCondItem* record : rows)
    if (record->engineItem) order.push_back(XPtr<vlx::XObj>(static_cast<vlx::XObj*>(record->engineItem.get())));
  XCommand arrange(kMoveBeforeCode, nullptr, &order);
  arrange.value.SetTag5(0);
  return run(arrange) && applied;
}

void CCondFormatHlper::Apply() {
  CZTModel* model = m_view ? m_view->GetModel() : nullptr;
  if (!m_dialog || !model) return;
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  CZTTransaction step(model, CondString(IDS_COND_FORMATTING));
  if (ApplyChanges(m_catcher, m_dialog->GetRecords(), m_dialog->GetRowOrder(), ModelRunner(model))) return;
  step.Rollback();
  AfxMessageBox(CondString(IDS_COND_NOT_APPLIED).GetString(), MB_OK | MB_ICONEXCLAMATION);
}
