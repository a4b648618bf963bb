#include "ZtCommon/ScaleLevelComboBtns.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "ZtCommon/TextMarks.h"
#include "app/ZtCommonStrings.h"

namespace {

int TextWidth(const QFontMetrics& metrics, const CString& text) {
  return metrics.horizontalAdvance(QString::fromUtf16(text.GetString(), text.GetLength()));
}

// Loaded once, for every level box.
const CString& LevelFormat() {
  static const CString format = [] {
    CString text;
    AfxLoadString(IDS_LEVEL_COMBO_ITEM, text);
    return text;
  }();
  return format;
}

}  // namespace

CScaleComboBtn::CScaleComboBtn() { SetComboStyle(GetPrefferedStyle() | WS_VSCROLL, GetMinWidth(), GetPrefferedHeight()); }

CScaleComboBtn::~CScaleComboBtn() { FocusCtrl::RegisterFocusCtrl(&m_focus, false); }

void CScaleComboBtn::PostNcDestroy() {
  FocusCtrl::RegisterFocusCtrl(&m_focus, false);
  m_focus.SetEditWnd(nullptr);
  m_focus.m_box = nullptr;
  CXComboBtn::PostNcDestroy();
}

void CScaleComboBtn::OnBoxCreated() {
  m_focus.SetEditWnd(GetEditWnd());
  m_focus.m_box = GetSafeHwnd();
  FocusCtrl::RegisterFocusCtrl(&m_focus, true);
  for (const int scale : CScaleHolder::m_stScalesArray)
    SetItemData(AddString(CScaleHolder::ScaleToStr(scale)), DWORD_PTR(scale));
  for (const int scale : CScaleHolder::m_stSpecialScalesArray)
    SetItemData(AddString(CScaleHolder::GetSpecialScaleDescription(scale)), DWORD_PTR(scale));
  // Computed by the first box, for all: wide enough for the special scales' descriptions.
  static const int droppedWidth = [this] {
    const QFontMetrics metrics = GetSafeHwnd()->fontMetrics();
    int width = GetDroppedWidth();
    for (const int scale : CScaleHolder::m_stSpecialScalesArray)
      width = std::max(width, TextWidth(metrics, CScaleHolder::GetSpecialScaleDescription(scale)) + 6);
    return width;
  }();
  SetDroppedWidth(droppedWidth);
  ShowScale();
}

bool CScaleComboBtn::SetScale(int percent) {
  if (percent == m_holder.GetScale()) return true;
  TakeScale(percent);
  ShowScale();
  return true;
}

bool CScaleComboBtn::SetScale(float factor) {
  if (m_holder.SetScale(factor)) ShowScale();
  return true;
}

void CScaleComboBtn::TakeScale(int percent) {
  if (m_holder.SetScale(percent)) return;
  const int lowest = m_holder.GetMinScale(), highest = m_holder.GetMaxScale();
  m_holder = CScaleHolder();
  m_holder.SetMinScale(lowest);
  m_holder.SetMaxScale(highest);
}

void CScaleComboBtn::ShowScale() {
  SetWindowText(m_holder.GetScale() < 0 ? CString() : CScaleHolder::ScaleToStr(m_holder.GetScale()));
}

void CScaleComboBtn::OnEnter() {
  CString text = GetWindowText();
  if (text.Trim().IsEmpty()) {
    ShowScale();
    return;
  }
  // The message boxes take the focus; what the box shows is settled below.
  m_bValidating = true;
  int scale = 0;
  if (CScaleHolder::StrToScale(text, scale, true) && m_holder.VerifyScale(scale, true)) {
    TakeScale(scale);
    ForwardMessageToActiveView(kZoomScaleMessage, WPARAM(scale), 0, true);
  }
  m_bValidating = false;
  ShowScale();
}

void CScaleComboBtn::OnDisable() {
  TakeScale(-1);
  CXComboBtn::OnDisable();
}

void CScaleComboBtn::OnBoxNotify(UINT code) {
  CXComboBtn::OnBoxNotify(code);
  if (code == CBN_SELENDOK && GetCurSel() >= 0) {
    const int scale = int(INT_PTR(GetItemData(GetCurSel())));
    TakeScale(scale);
    ForwardMessageToActiveView(kZoomScaleMessage, WPARAM(INT_PTR(scale)), 0, true);
  } else if (code == CBN_KILLFOCUS && !m_bValidating) {
    ShowScale();
  }
}

CSelLevelComboBtn::CSelLevelComboBtn() {
  int width = GetMinWidth();
  if (!LevelFormat().IsEmpty()) {
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    width = std::max(width, TextWidth(QFontMetrics(QApplication::font()), LevelFormat()) + scrollBar + 4);
  }
  SetComboStyle(GetPrefferedStyle(), width, GetPrefferedHeight());
}

void CSelLevelComboBtn::Update(int level, int count) {
  if (!GetSafeHwnd()) return;
  if (count != m_nCount) {
    while (GetCount() > std::max(count, 0)) DeleteString(GetCount() - 1);
    for (int n = GetCount() + 1; n <= count; ++n) AddString(FillNumber(LevelFormat(), n));
    m_nCount = count;
  }
  if (level != m_nLevel) {
    m_nLevel = level;
    SetCurSel(level - 1);
  }
}

void CSelLevelComboBtn::OnDisable() {
  m_nLevel = m_nCount = 0;
  ResetContent();
  CXComboBtn::OnDisable();
}

void CSelLevelComboBtn::OnBoxNotify(UINT code) {
  CXComboBtn::OnBoxNotify(code);
  if (code == CBN_SELENDOK && GetCurSel() >= 0)
    ForwardMessageToActiveView(kShowLevelMessage, WPARAM(GetCurSel() + 1), 0, true);
}
