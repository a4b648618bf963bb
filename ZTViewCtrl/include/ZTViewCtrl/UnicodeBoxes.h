#pragma once
// Combo and list boxes that show each string in a font able to write it: the box keeps one code
// page per string in the box's order (-1 for strings that need no special font), and the font of
// each code page once.
#include <vector>

#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "platform/ui/Controls.h"

class CBoxStringDataSaver {
public:
  // The box took the string at `index`.
  void Inserted(int index, const CString& text);
  // Nothing for an index outside the strings.
  void Deleted(int index);
  void Cleared() { m_codePages.clear(); }
  int GetCount() const { return int(m_codePages.size()); }
  // -1 for none, and for an index outside the strings.
  int CodePageAt(int index) const;
  CFont* FontAt(int index) const;

private:
  CCodePageFonts m_fonts;
  std::vector<int> m_codePages;
};

class CUnicodeComboBox : public CComboBox {
public:
  explicit CUnicodeComboBox(HWND widget) : CComboBox(widget) {}
  int AddString(LPCWSTR text) { return InsertString(-1, text); }
  int InsertString(int index, LPCWSTR text);
  int DeleteString(int index);
  void ResetContent();
  CFont* GetItemFont(int index) const { return m_strings.FontAt(index); }

private:
  CBoxStringDataSaver m_strings;
};

class CUnicodeListBox : public CListBox {
public:
  explicit CUnicodeListBox(HWND widget) : CListBox(widget) {}
  int AddString(LPCWSTR text) { return InsertString(-1, text); }
  int InsertString(int index, LPCWSTR text);
  int DeleteString(int index);
  void ResetContent();
  CFont* GetItemFont(int index) const { return m_strings.FontAt(index); }
  // 1 when the first text sorts after the second (case-sensitive), else 0.
  static int CompareItem(const CString& first, const CString& second) { return first.Compare(second) > 0 ? 1 : 0; }

private:
  CBoxStringDataSaver m_strings;
};
