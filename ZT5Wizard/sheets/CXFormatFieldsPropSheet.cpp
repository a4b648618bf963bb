#include "sheets/CXFormatFieldsPropSheet.h"

#include <QTabBar>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "sheets/CChkFieldsList.h"
#include "sheets/CXBaseShdwPage.h"
#include "sheets/CXTxtStgPg.h"
#include "sheets/FormatFieldPropHelper.h"

namespace {
constexpr int kFieldsCancelled = 2;

// The fields a page set take the page's values; the field's others stay.
template <class Style>
void TakeEdited(XProperty* property, const Style& edited) {
  auto* style = dynamic_cast<Style*>(property);
  if (style && edited.members) style->CopyMasked(edited, edited.members);
}
}  // namespace

CXFormatFieldsPropSheet::CXFormatFieldsPropSheet(IXFormatFieldPropHelper* helper, CFieldPropLists& fields, CWnd* parent)
    : CXNewPropSheet(IDS_FORMAT_FIELDS, fields.begin()->second, parent, 0, false), m_helper(helper), m_fields(fields) {}

void CXFormatFieldsPropSheet::buildPages(EPgType start) {
  CXNewPropSheet::buildPages(start);
  auto* fieldsPage = new CChkFieldsList(this, m_helper);
  fieldsPage->setOwner(this);
  AddPage(fieldsPage);
  chooseStartPage(epgFields);
}

BOOL CXFormatFieldsPropSheet::OnInitDialog() {
  CXNewPropSheet::OnInitDialog();
  enableFormatTabs(false);
  if (getApplyMode() != 0)
    if (CWnd* selection = GetDlgItem(IDC_SCOPE_SELECTION)) selection->EnableWindow(FALSE);
  return TRUE;
}

void CXFormatFieldsPropSheet::enableFormatTabs(bool enable) {
  QTabBar* tabs = GetSafeHwnd() ? GetSafeHwnd()->findChild<QTabBar*>() : nullptr;
  for (int i = 0; tabs && i + 1 < GetPageCount(); ++i) tabs->setTabEnabled(i, enable);
}

CXTxtStgPg* CXFormatFieldsPropSheet::fontPage() const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CXTxtStgPg*>(GetPage(i))) return page;
  return nullptr;
}

CXBaseShdwPage* CXFormatFieldsPropSheet::shadowPage() const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CXBaseShdwPage*>(GetPage(i))) return page;
  return nullptr;
}

void CXFormatFieldsPropSheet::storeEdits(bool final) {
  CXTxtStgPg* font = fontPage();
  CXBaseShdwPage* shadow = shadowPage();
  const bool takeFont = font && (font->isDirty() || (final && m_fontWasDirty));
  const bool takeShadow = shadow && (shadow->isDirty() || (final && m_shadowWasDirty));
  for (const auto& [id, list] : m_fields) {
    if (!list || !m_helper->GetCheckedIds().Contains(DWORD(id))) continue;
    if (takeFont) TakeEdited(list->Find(XP_TEXT), font->getWorking());
    if (takeShadow) TakeEdited(list->Find(XP_TEXT_SHADOW), shadow->getWorking());
  }
}

void CXFormatFieldsPropSheet::loadIntoPages(CStdPropList& list) {
  if (XProperty* text = list.Find(XP_TEXT)) {
    if (auto* style = dynamic_cast<CTextStyle*>(text)) getSampleText() = *style;
    if (CXTxtStgPg* font = fontPage()) font->setXProperty(text);
  }
  if (XProperty* shadow = list.Find(XP_TEXT_SHADOW))
    if (CXBaseShdwPage* page = shadowPage()) page->setTextShadow(shadow);
}

void CXFormatFieldsPropSheet::rememberDirtyPages() {
  if (CXTxtStgPg* font = fontPage()) m_fontWasDirty = font->isDirty();
  if (CXBaseShdwPage* shadow = shadowPage()) m_shadowWasDirty = shadow->isDirty();
}

void CXFormatFieldsPropSheet::applyNow() {
  rememberDirtyPages();
  CXNewPropSheet::applyNow();
}

void CXFormatFieldsPropSheet::onSheetOK() {
  rememberDirtyPages();
  CXNewPropSheet::onSheetOK();
}

int DoXFormatFieldsModal(IXFormatFieldPropHelper* helper, CFieldPropLists& fields, CWnd* parent) {
  if (!helper || fields.empty() || !fields.begin()->second) return kFieldsCancelled;
  CStdPropList* first = fields.begin()->second;
  IXPropEvent* previous = first->GetEvent();
  first->SetEvent(helper);
  CXFormatFieldsPropSheet sheet(helper, fields, parent);
  auto* view = dynamic_cast<CZTView*>(parent);
  if (CZTSelection* selection = view ? view->GetSelection() : nullptr; selection && !selection->IsEmpty())
    sheet.setApplyMode(selection->IsPositions() ? 0 : 1);
  else
    sheet.setApplyMode(1);
  sheet.buildPages(epgBase);
  const INT_PTR result = sheet.DoModal();
  first->SetEvent(previous);
  return result == IDOK || sheet.wasAppliedOnce() ? sheet.getApplyMode() : kFieldsCancelled;
}
