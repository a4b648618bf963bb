#pragma once
// The MFC string over UTF-16 (CString) and over 8-bit text (CStringA). Lengths count code units.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Types.h"

template <class CharT>
class CStringT {
public:
  using XCHAR = CharT;
  using PCXSTR = const CharT*;

  CStringT() = default;
  CStringT(const CharT* text) : m_text(text ? text : emptyText()) {}
  CStringT(const CharT* text, int length) : m_text(text ? std::basic_string<CharT>(text, clampLength(length)) : std::basic_string<CharT>()) {}
  CStringT(CharT ch, int repeat) : m_text(repeat > 0 ? repeat : 0, ch) {}
  explicit CStringT(std::basic_string_view<CharT> text) : m_text(text) {}

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  const CharT* GetString() const { return m_text.c_str(); }
  operator const CharT*() const { return m_text.c_str(); }
  const std::basic_string<CharT>& str() const { return m_text; }

  CharT GetAt(int index) const { return m_text.at(index); }
  CharT operator[](int index) const { return m_text.at(index); }
  void SetAt(int index, CharT ch) { m_text.at(index) = ch; }

  CStringT& operator=(const CharT* text) { m_text = text ? text : emptyText(); return *this; }
  CStringT& operator+=(const CStringT& other) { m_text += other.m_text; return *this; }
  CStringT& operator+=(const CharT* text) { if (text) m_text += text; return *this; }
  CStringT& operator+=(CharT ch) { m_text += ch; return *this; }
  void Append(const CharT* text, int length) { if (text && length > 0) m_text.append(text, length); }

  friend CStringT operator+(CStringT left, const CStringT& right) { return left += right; }
  friend CStringT operator+(CStringT left, const CharT* right) { return left += right; }
  friend CStringT operator+(const CharT* left, const CStringT& right) { return CStringT(left) += right; }
  friend CStringT operator+(CStringT left, CharT right) { return left += right; }

  // Code-unit order, as the Windows ordinal comparison.
  int Compare(const CharT* text) const { return m_text.compare(text ? text : emptyText()); }
  int CompareNoCase(const CharT* text) const;
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CStringT& a, const CharT* b) { return a.Compare(b) == 0; }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_text < b.m_text; }

  CStringT Left(int count) const { return CStringT(m_text.substr(0, clampCount(0, count))); }
  CStringT Right(int count) const {
    const size_t n = clampCount(0, count);
    return CStringT(m_text.substr(m_text.size() - n));
  }
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const {
    const size_t start = clampIndex(first);
    return CStringT(m_text.substr(start, clampCount(start, count)));
  }

  int Find(CharT ch, int start = 0) const { return toIndex(m_text.find(ch, clampIndex(start))); }
  int Find(const CharT* text, int start = 0) const { return text ? toIndex(m_text.find(text, clampIndex(start))) : -1; }
  int ReverseFind(CharT ch) const { return toIndex(m_text.rfind(ch)); }

  int Replace(const CharT* oldText, const CharT* newText);
  int Delete(int index, int count = 1) {
    const size_t start = clampIndex(index);
    m_text.erase(start, clampCount(start, count));
    return GetLength();
  }
  int Insert(int index, CharT ch) { m_text.insert(clampIndex(index), 1, ch); return GetLength(); }
  int Insert(int index, const CharT* text) { if (text) m_text.insert(clampIndex(index), text); return GetLength(); }

  // ASCII white space only: nothing here depends on the process locale.
  CStringT& TrimLeft() { m_text.erase(0, m_text.find_first_not_of(spaces())); return *this; }
  CStringT& TrimRight() { m_text.erase(m_text.find_last_not_of(spaces()) + 1); return *this; }
  CStringT& Trim() { return TrimRight().TrimLeft(); }

  CStringT& MakeUpper();
  CStringT& MakeLower();

  // A writable buffer of at least minLength units; ReleaseBuffer(-1) cuts at the first terminator.
  CharT* GetBuffer(int minLength) {
    if (minLength > GetLength()) m_text.resize(minLength);
    return m_text.data();
  }
  void ReleaseBuffer(int newLength = -1) {
    if (newLength < 0) newLength = static_cast<int>(std::basic_string_view<CharT>(m_text.c_str()).size());
    m_text.resize(clampCount(0, newLength));
  }

private:
  static const CharT* emptyText() { static const CharT zero = 0; return &zero; }
  static const CharT* spaces() { static const CharT s[] = {' ', '\t', '\r', '\n', '\v', '\f', 0}; return s; }
  static size_t clampLength(int length) { return length > 0 ? static_cast<size_t>(length) : 0; }
  size_t clampIndex(int index) const { return index <= 0 ? 0 : std::min<size_t>(index, m_text.size()); }
  size_t clampCount(size_t start, int count) const { return count <= 0 ? 0 : std::min<size_t>(count, m_text.size() - start); }
  static int toIndex(size_t pos) { return pos == std::basic_string<CharT>::npos ? -1 : static_cast<int>(pos); }

  std::basic_string<CharT> m_text;
};

template <class CharT>
int CStringT<CharT>::Replace(const CharT* oldText, const CharT* newText) {
  const std::basic_string_view<CharT> from(oldText ? oldText : emptyText());
  const std::basic_string_view<CharT> to(newText ? newText : emptyText());
  if (from.empty()) return 0;
  int count = 0;
  for (size_t pos = m_text.find(from); pos != std::basic_string<CharT>::npos; pos = m_text.find(from, pos + to.size())) {
    m_text.replace(pos, from.size(), to);
    ++count;
  }
  return count;
}

using CString = CStringT<WCHAR>;
using CStringW = CString;
using CStringA = CStringT<char>;

// Case operations of the wide string use ICU's locale-independent full case mapping.
template <> int CString::CompareNoCase(const WCHAR* text) const;
template <> CString& CString::MakeUpper();
template <> CString& CString::MakeLower();

// Conversion at the edges (paths, console, libraries that take UTF-8).
std::string ToUtf8(std::u16string_view text);
CString FromUtf8(std::string_view text);
