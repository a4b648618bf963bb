#include "sheets/CXFormatFieldsPropSheet.h"

#include <QTabBar>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "sheets/CChkFieldsList.h"
#include "sheets/CXBaseShdwPage.h"
#include "sheets/CSelectFieldDlg.h"
#include "sheets/CXTxtStgPg.h"
#include "sheets/FormatFieldPropHelper.h"
#include "sheets/PropHelpers.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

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
    : CXNewPropSheet(IDS_FORMAT_FIELDS, fields.begin()->second, parent, 0, false), m_helper(helper), m_fields(&fields) {}

CXFormatFieldsPropSheet::CXFormatFieldsPropSheet(IXBoxPropHelper* helper, CStdPropList* list,
                                                 const std::set<long>& fieldIds, CWnd* parent)
    : CXNewPropSheet(IDS_FORMAT_FIELDS, list, parent, 0, false), m_boxHelper(helper), m_checkedFields(fieldIds) {
  // Label formats are offered when the helper keeps them for the box's first field.
  XPtr<XIterator> definitions;
  if (helper && helper->enumFieldDefs(&definitions) && definitions) {
    XPtr<vlx::XObj> first;
    if (definitions->GetNext(&first))
      if (auto* definition = dynamic_cast<XChFieldDef*>(first.get())) {
        XPtr<XProperty> text;
        m_labelSwitch = XCreateProp(&text, XP_TEXT) && helper->getLabelProp(definition->GetId(), text.get());
      }
  }
}

void CXFormatFieldsPropSheet::buildPages(EPgType start) {
  CXNewPropSheet::buildPages(start);
  CXBasePropPage* fieldsPage = nullptr;
  if (m_boxHelper) fieldsPage = m_selectPage = new CSelectFieldDlg(this, m_boxHelper);
  else fieldsPage = new CChkFieldsList(this, m_helper);
  fieldsPage->setOwner(this);
  AddPage(fieldsPage);
  chooseStartPage(epgFields);
}

BOOL CXFormatFieldsPropSheet::OnInitDialog() {
  CXNewPropSheet::OnInitDialog();
  enableFormatTabs(false);
  if (getApplyMode() != 0)
    if (CWnd* selection = GetDlgItem(IDC_SCOPE_SELECTION)) selection->EnableWindow(FALSE);
  if (m_labelSwitch) showLabelSwitch();
  if (m_boxHelper) {
    CString caption;
    AfxLoadString(IDS_CONDITIONAL_FORMAT_FIELDS, caption);
    SetWindowText(caption);
  }
  return TRUE;
}

// The scope radios choose between the fields' value formats and their label formats.
void CXFormatFieldsPropSheet::showLabelSwitch() {
  CWnd* fieldsRadio = GetDlgItem(IDC_SCOPE_SUBCHART);
  CWnd* labelsRadio = GetDlgItem(IDC_SCOPE_CHART);
  if (!fieldsRadio || !labelsRadio) return;
  fieldsRadio->SetWindowText(u"Fields");
  labelsRadio->SetWindowText(u"Labels");
  CButton(fieldsRadio->GetSafeHwnd()).SetCheck(BST_CHECKED);
  CButton(labelsRadio->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
}

BOOL CXFormatFieldsPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const bool switching = m_labelSwitch && m_selectPage && (id == IDC_SCOPE_SUBCHART || id == IDC_SCOPE_CHART);
  if (switching) m_selectPage->setFieldMode(id == IDC_SCOPE_SUBCHART);
  const BOOL handled = CXNewPropSheet::OnCommand(wParam, lParam);
  if (switching && id == IDC_SCOPE_CHART) setApplyMode(kLabelsScope);
  return handled;
}

XPtr<XProperty> CXFormatFieldsPropSheet::fetchFieldProp(long fieldId, EXProperty kind, bool valueFormat) const {
  XPtr<XProperty> property;
  if (!m_boxHelper || !XCreateProp(&property, kind) || !property) return {};
  const bool read = valueFormat ? m_boxHelper->getFieldProp(fieldId, property.get())
                                : m_boxHelper->getLabelProp(fieldId, property.get());
  if (!read) property->SetMembers(0);
  return property;
}

void CXFormatFieldsPropSheet::storeFieldProp(long fieldId, XProperty* property, bool valueFormat) const {
  if (!m_boxHelper || !property) return;
  if (valueFormat) m_boxHelper->setFieldProp(fieldId, property);
  else m_boxHelper->setLabelProp(fieldId, property);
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
  if (m_boxHelper) return storeBoxEdits(takeFont, takeShadow);
  for (const auto& [id, list] : *m_fields) {
    if (!list || !m_helper->GetCheckedIds().Contains(DWORD(id))) continue;
    if (takeFont) TakeEdited(list->Find(XP_TEXT), font->getWorking());
    if (takeShadow) TakeEdited(list->Find(XP_TEXT_SHADOW), shadow->getWorking());
  }
}

void CXFormatFieldsPropSheet::storeBoxEdits(bool takeFont, bool takeShadow) {
  const bool valueFormat = !m_selectPage || m_selectPage->isFieldMode();
  for (long id : m_checkedFields) {
    if (takeFont) {
      XPtr<XProperty> text = fetchFieldProp(id, XP_TEXT, valueFormat);
      TakeEdited(text.get(), fontPage()->getWorking());
      storeFieldProp(id, text.get(), valueFormat);
    }
    if (takeShadow) {
      XPtr<XProperty> textShadow = fetchFieldProp(id, XP_TEXT_SHADOW, valueFormat);
      TakeEdited(textShadow.get(), shadowPage()->getWorking());
      storeFieldProp(id, textShadow.get(), valueFormat);
    }
  }
}

// The pages then show what the fields hold, so they have nothing of their own to store.
void CXFormatFieldsPropSheet::loadIntoPages(CStdPropList& list) {
  if (XProperty* text = list.Find(XP_TEXT)) {
    if (auto* style = dynamic_cast<CTextStyle*>(text)) getSampleText() = *style;
    if (CXTxtStgPg* font = fontPage()) {
      font->setXProperty(text);
      font->setDirty(false);
    }
  }
  if (XProperty* shadow = list.Find(XP_TEXT_SHADOW))
    if (CXBaseShdwPage* page = shadowPage()) {
      page->setTextShadow(shadow);
      page->setDirty(false);
    }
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

int DoXFormatFieldsModal(IXBoxPropHelper* helper, CStdPropList* list, const std::set<long>& fieldIds, CWnd* parent) {
  if (!helper || !list) return kFieldsCancelled;
  CXFormatFieldsPropSheet sheet(helper, list, fieldIds, parent);
  sheet.buildPages(epgBase);
  // Applying the sheet reaches the fields page, which stores into the checked fields.
  IXPropEvent* previous = list->GetEvent();
  list->SetEvent(sheet.selectPage());
  const INT_PTR result = sheet.DoModal();
  list->SetEvent(previous);
  return result == IDOK || sheet.wasAppliedOnce() ? sheet.getApplyMode() : kFieldsCancelled;
}
