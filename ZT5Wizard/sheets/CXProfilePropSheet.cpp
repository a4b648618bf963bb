#include "sheets/CXProfilePropSheet.h"

#include <QWidget>

#include "Widgetry/XPropInfo.h"
#include "sheets/PropSheetCallBack.h"

namespace {

template <class Prop>
XPtr<Prop> EmptyCopyOf(CStdPropList* list, EXProperty kind) {
  XPtr<Prop> made;
  Prop::Create(&made);
  if (XProperty* held = list ? list->Find(kind) : nullptr; held && made) made->CopyFrom(*held);
  return made;
}

}  // namespace

// ---- CXProfileFmtPg ----

BEGIN_MESSAGE_MAP(CXProfileFmtPg, CXBoxFmtPg)
ON_BN_CLICKED(CXBoxFmtPg::IDC_SHOW_PROFILE_NAME, OnShowName)
ON_BN_CLICKED(CXBoxFmtPg::IDC_FONT, OnFont)
END_MESSAGE_MAP()

CXProfileFmtPg::CXProfileFmtPg(CStdPropList* list, UINT captionId)
    : CXBoxFmtPg(list ? list->Find(XP_BOX) : nullptr, captionId),
      m_text(EmptyCopyOf<CPropT<CTextStyle, XP_TEXT>>(list, XP_TEXT)),
      m_profile(EmptyCopyOf<CPropT<CProfileStyle, XP_PROFILE>>(list, XP_PROFILE)) {}

BOOL CXProfileFmtPg::OnInitDialog() {
  CXBoxFmtPg::OnInitDialog();
  const bool shown = m_profile && (m_profile->flags & F_SHOW_NAME);
  GetDlgItem(IDC_FONT)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_SHOW_PROFILE_NAME)->ShowWindow(SW_SHOW);
  CButton(GetDlgItem(IDC_SHOW_PROFILE_NAME)->GetSafeHwnd()).SetCheck(shown ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_FONT)->EnableWindow(shown);
  return TRUE;
}

void CXProfileFmtPg::OnShowName() {
  const bool shown = CButton(GetDlgItem(IDC_SHOW_PROFILE_NAME)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  GetDlgItem(IDC_FONT)->EnableWindow(shown);
  if (m_profile) {
    if (shown) m_profile->flags |= F_SHOW_NAME;
    else m_profile->flags &= ~F_SHOW_NAME;
  }
  setDirty(true);
}

void CXProfileFmtPg::OnFont() {
  IXPropSheetCallBack* sheets = CXPropInfo::getGlobalPropSheetCallBack();
  if (!sheets || !m_text) return;
  CStdPropList font;
  font.SetEvent(this);
  font.AddCopy(m_text.get());
  sheets->runPropSheet(&font, this, 0);
  font.ClearEvent();
}

bool CXProfileFmtPg::onApply(CStdPropList* list, EApplyMode) {
  XProperty* text = list ? list->Find(XP_TEXT) : nullptr;
  if (!text || !m_text) return false;
  m_text->CopyFrom(*text);
  setDirty(true);
  return true;
}

bool CXProfileFmtPg::fillApplyList(CStdPropList* list) {
  if (!list) return false;
  if (XProperty* frame = CXBoxFmtPg::getXProperty()) list->AddCopy(frame);
  if (m_text) list->AddCopy(m_text.get());
  if (m_profile) list->AddCopy(m_profile.get());
  return true;
}

// ---- CXProfilePropSheet ----

CXProfilePropSheet::CXProfilePropSheet(UINT captionId, CStdPropList* list, CWnd* parent)
    : CXNewPropSheet(captionId, list, parent, 0, false) {}

void CXProfilePropSheet::buildPages(EPgType) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_WIZARDHASFINISH;
  IXPropEvent* sink = getSink();
  if (!sink || sink->GetType() != kProfileSink) return;
  auto* page = new CXProfileFmtPg(getList(), 0);
  page->setOwner(this);
  AddPage(page);
}

void CXProfilePropSheet::adjustSheetSize() {
  CXNewPropSheet::adjustSheetSize();
  // Room below the page for the profile's own rows; the sheet never gets smaller than this.
  constexpr int kTaller = 30;
  QWidget* sheet = GetSafeHwnd();
  sheet->setFixedSize(sheet->width(), sheet->height() + kTaller);
}
