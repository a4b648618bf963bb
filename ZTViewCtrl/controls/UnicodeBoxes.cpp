#include "ZTViewCtrl/UnicodeBoxes.h"

#include <QComboBox>
#include <QListWidget>

#include "platform/ui/QtFont.h"

namespace {

QVariant FontValue(CFont* font) { return font ? QVariant(QFontFromLogFont(font->LogFont())) : QVariant(); }

}  // namespace

void CBoxStringDataSaver::Inserted(int index, const CString& text) {
  if (index < 0 || index > GetCount()) return;
  m_codePages.insert(m_codePages.begin() + index, m_fonts.CodePageOf(text));
}

void CBoxStringDataSaver::Deleted(int index) {
  if (index >= 0 && index < GetCount()) m_codePages.erase(m_codePages.begin() + index);
}

int CBoxStringDataSaver::CodePageAt(int index) const {
  return index >= 0 && index < GetCount() ? m_codePages[size_t(index)] : -1;
}

CFont* CBoxStringDataSaver::FontAt(int index) const {
  const int codePage = CodePageAt(index);
  return codePage < 0 ? nullptr : m_fonts.FontOf(codePage);
}

int CUnicodeComboBox::InsertString(int index, LPCWSTR text) {
  const int at = CComboBox::InsertString(index, text);
  if (at == CB_ERR) return at;
  m_strings.Inserted(at, CString(text ? text : u""));
  if (auto* combo = qobject_cast<QComboBox*>(GetSafeHwnd())) combo->setItemData(at, FontValue(GetItemFont(at)), Qt::FontRole);
  return at;
}

int CUnicodeComboBox::DeleteString(int index) {
  const int left = CComboBox::DeleteString(index);
  if (left != CB_ERR) m_strings.Deleted(index);
  return left;
}

void CUnicodeComboBox::ResetContent() {
  CComboBox::ResetContent();
  m_strings.Cleared();
}

int CUnicodeListBox::InsertString(int index, LPCWSTR text) {
  const int at = CListBox::InsertString(index, text);
  if (at == LB_ERR) return at;
  m_strings.Inserted(at, CString(text ? text : u""));
  if (auto* list = qobject_cast<QListWidget*>(GetSafeHwnd()); list && list->item(at))
    list->item(at)->setData(Qt::FontRole, FontValue(GetItemFont(at)));
  return at;
}

int CUnicodeListBox::DeleteString(int index) {
  const int left = CListBox::DeleteString(index);
  if (left != LB_ERR) m_strings.Deleted(index);
  return left;
}

void CUnicodeListBox::ResetContent() {
  CListBox::ResetContent();
  m_strings.Cleared();
}
