#include "ZTViewCtrl/ScaleHolders.h"

#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "ZTViewCtrl/CommonFunctions.h"
#include "controls/NumberText.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr UINT IDS_NOT_A_NUMBER = 12057, IDS_OUT_OF_RANGE = 12058, IDS_FIT_TO_WINDOW = 12066, IDS_FIT_TO_WIDTH = 12067;
constexpr int kTypedSizeChars = 4;
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

CString Number(int value) { return FromUtf8(std::to_string(value)); }

// Every character a decimal digit, at least one.
bool IsDigits(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

}  // namespace

CString CScaleHolder::ScaleToStr(int scale) { return Number(scale) + u" %"; }

bool CScaleHolder::SetScale(int scale) {
  if (scale < m_iMinScale || scale > m_iMaxScale) return false;
  m_iScale = scale;
  return true;
}

bool CScaleHolder::StrToScale(const CString& text, int& out, bool showErrors) {
  CString rest = text;
  rest.Trim();
  const int percent = rest.Find(u'%');
  bool valid = !rest.IsEmpty();
  if (valid && percent >= 0) {
    valid = percent == rest.GetLength() - 1 && percent > 0;
    rest = rest.Left(percent);
    rest.Trim();
  }
  // Digits alone: no sign, and a number an int holds.
  valid = valid && IsDigits(rest) && rest.GetLength() <= 9;
  const int value = valid ? std::stoi(ToUtf8(std::u16string_view(rest.GetString(), size_t(rest.GetLength())))) : 0;
  if (!valid || value <= 0) {
    if (showErrors) ShowError(IDS_NOT_A_NUMBER);
    return false;
  }
  out = value;
  return true;
}

bool CScaleHolder::VerifyScale(int scale, bool showErrors) const {
  if (scale >= m_iMinScale && scale <= m_iMaxScale) return true;
  if (showErrors) ShowError(IDS_OUT_OF_RANGE, m_iMinScale, m_iMaxScale);
  return false;
}

void CScaleHolder::ShowError(UINT stringId) { AfxMessageBox(stringId, MB_OK); }

void CScaleHolder::ShowError(UINT stringId, int a, int b) {
  CString format;
  AfxLoadString(stringId, format);
  AfxMessageBox(FormatNumbers(format, {a, b}).GetString(), MB_OK);
}

CString CScaleHolder::GetSpecialScaleDescription(int index) {
  CString name;
  if (index == -2) AfxLoadString(IDS_FIT_TO_WIDTH, name);
  if (index == -1) AfxLoadString(IDS_FIT_TO_WINDOW, name);
  return name;
}

bool CFontSizeHolder::StrToSize(const CString& text, int& out, bool showErrors) {
  return CommonAtoI(text.GetString(), kMinSize, kMaxSize, &out, showErrors ? 1 : 0) != 0;
}

void CFontSizeHolder::FillListBox(CListBox& list) {
  for (const int size : kSizes) list.SetItemData(list.AddString(Number(size).GetString()), DWORD_PTR(size));
}

void CFontSizeHolder::FillComboBox(CComboBox& combo) {
  for (const int size : kSizes) combo.SetItemData(combo.AddString(Number(size).GetString()), DWORD_PTR(size));
  if (auto* box = qobject_cast<QComboBox*>(combo.GetSafeHwnd()); box && box->lineEdit())
    box->lineEdit()->setMaxLength(kTypedSizeChars);
}
