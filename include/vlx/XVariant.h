#pragma once
// The engine's tagged value: field values, property values, command arguments, map keys and
// formula results. It owns its text, block or array and holds a reference on its object.
#include <cmath>
#include <cstring>
#include <utility>

#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XVariant {
public:
  enum ETag : DWORD {
    kEmpty = 0,
    kObject = 1,
    kTwoLongs = 2,
    kText = 3,
    kByte = 4,
    kLong = 5,
    kMoney = 6,
    kNumber = 7,
    kDate = 8,
    kObjectWord = 9,
    kValuePair = 10,
    kBytes = 11,
    kArray = 12,
    kDateSpan = 13,
  };
  // Kinds of a date span: one that carries its own base date, or years, months or days not yet
  // bound to a date.
  enum ESpanKind : BYTE { kSpanDated = 0, kSpanYears = 1, kSpanMonths = 2, kSpanDays = 3 };
  static constexpr int kInlineChars = 8;  // the terminator included

  XVariant() { std::memset(&m_u, 0, sizeof m_u); }
  XVariant(const XVariant& other) : XVariant() { *this = other; }
  XVariant(XVariant&& other) noexcept : XVariant() { swap(other); }
  ~XVariant() { freePayload(); }

  XVariant& operator=(const XVariant& other);
  XVariant& operator=(XVariant&& other) noexcept {
    swap(other);
    return *this;
  }
  bool operator==(const XVariant& other) const;

  DWORD Tag() const { return m_tag; }
  bool IsEmpty() const { return m_tag == kEmpty; }

  // Frees the payload and zeroes the record; tag 3 starts as the empty text.
  void Reset(DWORD tag = kEmpty) {
    freePayload();
    std::memset(&m_u, 0, sizeof m_u);
    m_tag = tag;
  }

  void SetObject(vlx::XObj* object) { setObject(kObject, object, 0); }
  void SetObjectWord(vlx::XObj* object, LONG word) { setObject(kObjectWord, object, word); }
  void SetString(const WCHAR* text);
  // The first length units of text, which needs no terminator there.
  void SetString(const WCHAR* text, size_t length);
  void SetBytes(DWORD length, const void* data);
  void SetArray(DWORD count, const double* data);
  void SetTwoLongs(LONG first, LONG second) {
    Reset(kTwoLongs);
    m_u.two = {first, second};
  }
  // A date stays a date; anything else becomes a number.
  void SetDouble(double value) {
    if (m_tag != kNumber && m_tag != kDate) Reset(kNumber);
    m_u.number = value;
  }
  void SetMoney(DWORD low, LONG high) {
    if (m_tag != kMoney) Reset(kMoney);
    m_u.money = static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low);
  }
  void SetMoney(LONGLONG amount) { SetMoney(static_cast<DWORD>(amount), static_cast<LONG>(amount >> 32)); }
  void SetTag5(LONG value) {
    if (m_tag != kLong) Reset(kLong);
    m_u.value = value;
  }
  void SetTag4(BYTE value) {
    if (m_tag != kByte) Reset(kByte);
    m_u.byte = value;
  }
  void SetValuePair(double first, double second, LONG word) {
    Reset(kValuePair);
    m_u.pair = {word, first, second};
  }
  void SetDateSpan(BYTE kind, LONG value, double baseDate);

  vlx::XObj* GetObject() const { return m_tag == kObject || m_tag == kObjectWord ? m_u.object.ptr : nullptr; }
  LONG GetWord() const { return m_u.object.word; }
  const WCHAR* GetText() const { return m_tag != kText ? u"" : (m_u.text.heap ? m_u.text.heap : m_u.text.inlineText); }
  bool IsTextInline() const { return m_tag == kText && m_u.text.heap == nullptr; }
  LONG GetLong() const { return m_u.value; }
  BYTE GetByte() const { return m_u.byte; }
  LONGLONG GetMoney() const { return m_u.money; }
  double GetDouble() const { return m_u.number; }
  LONG GetFirstLong() const { return m_u.two.first; }
  LONG GetSecondLong() const { return m_u.two.second; }
  LONG GetPairWord() const { return m_u.pair.word; }
  double GetPairFirst() const { return m_u.pair.first; }
  double GetPairSecond() const { return m_u.pair.second; }
  DWORD GetLength() const { return m_tag == kBytes || m_tag == kArray ? m_u.block.length : 0; }
  const BYTE* GetBytes() const { return m_tag == kBytes ? static_cast<const BYTE*>(m_u.block.data) : nullptr; }
  BYTE* GetBytes() { return m_tag == kBytes ? static_cast<BYTE*>(m_u.block.data) : nullptr; }
  const double* GetArray() const { return m_tag == kArray ? static_cast<const double*>(m_u.block.data) : nullptr; }
  double* GetArray() { return m_tag == kArray ? static_cast<double*>(m_u.block.data) : nullptr; }
  BYTE GetSpanKind() const { return m_u.span.kind; }
  int16_t GetSpanYears() const { return m_u.span.years; }
  int8_t GetSpanMonths() const { return m_u.span.months; }
  LONG GetSpanDays() const { return m_u.span.days; }
  double GetSpanBase() const { return m_u.span.base; }

  // The field-definition interface of the object held, or an empty pointer.
  template <class F = XChFieldDef>
  XPtr<F> GetFieldDef() const {
    return m_tag == kObject && m_u.object.ptr ? XPtr<F>(m_u.object.ptr) : XPtr<F>();
  }

  void swap(XVariant& other) noexcept {
    std::swap(m_tag, other.m_tag);
    std::swap(m_u, other.m_u);
  }

private:
  void freePayload();
  void setObject(DWORD tag, vlx::XObj* object, LONG word);
  template <class T>
  void setBlock(DWORD tag, DWORD count, const T* data);

  DWORD m_tag = kEmpty;
  union Payload {
    struct { vlx::XObj* ptr; LONG word; } object;
    struct { LONG first, second; } two;
    struct { WCHAR* heap; WCHAR inlineText[kInlineChars]; } text;  // heap is null for inline texts
    BYTE byte;
    LONG value;
    LONGLONG money;  // ten-thousandths
    double number;   // also the OLE date
    struct { LONG word; double first, second; } pair;
    struct { DWORD length; void* data; } block;  // data is null for length 0
    struct { BYTE kind; int16_t years; int8_t months; LONG days; double base; } span;
  } m_u;
};

// The tag that values of a field type travel in (only the low byte of the type counts).
DWORD SchemaToValueKind(LONG fieldType);

inline void XVariant::freePayload() {
  switch (m_tag) {
    case kObject:
    case kObjectWord:
      if (m_u.object.ptr) m_u.object.ptr->Release();
      break;
    case kText:
      delete[] m_u.text.heap;
      break;
    case kBytes:
      delete[] static_cast<BYTE*>(m_u.block.data);
      break;
    case kArray:
      delete[] static_cast<double*>(m_u.block.data);
      break;
    default:
      break;
  }
}

// The new reference is taken before the old payload goes, so setting the object held is safe.
inline void XVariant::setObject(DWORD tag, vlx::XObj* object, LONG word) {
  if (object) object->AddRef();
  Reset(tag);
  m_u.object.ptr = object;
  m_u.object.word = word;
}

inline void XVariant::SetString(const WCHAR* text) { SetString(text ? text : u"", text ? std::char_traits<WCHAR>::length(text) : 0); }

// Built aside and swapped in, so that a text taken from this variant survives.
inline void XVariant::SetString(const WCHAR* text, size_t length) {
  XVariant built;
  built.m_tag = kText;
  WCHAR* target = built.m_u.text.inlineText;
  if (length + 1 > kInlineChars) target = built.m_u.text.heap = new WCHAR[length + 1];
  if (length) std::memcpy(target, text, length * sizeof(WCHAR));
  target[length] = u'\0';
  swap(built);
}

inline void XVariant::SetBytes(DWORD length, const void* data) { setBlock(kBytes, length, static_cast<const BYTE*>(data)); }

inline void XVariant::SetArray(DWORD count, const double* data) { setBlock(kArray, count, data); }

// Storage for count elements, copied from data when given; built aside like a text.
template <class T>
void XVariant::setBlock(DWORD tag, DWORD count, const T* data) {
  XVariant built;
  built.m_tag = tag;
  built.m_u.block.length = count;
  if (count) {
    T* storage = new T[count]();
    if (data) std::memcpy(storage, data, count * sizeof(T));
    built.m_u.block.data = storage;
  }
  swap(built);
}

inline void XVariant::SetDateSpan(BYTE kind, LONG value, double baseDate) {
  Reset(kDateSpan);
  m_u.span.kind = kind;
  switch (kind) {
    case kSpanDated:
      m_u.span.days = value;
      m_u.span.base = baseDate;
      break;
    case kSpanYears:
      m_u.span.years = static_cast<int16_t>(value);
      break;
    case kSpanMonths:
      m_u.span.months = static_cast<int8_t>(value);
      break;
    case kSpanDays:
      m_u.span.days = value;
      break;
    default:
      break;
  }
}

inline XVariant& XVariant::operator=(const XVariant& other) {
  switch (other.m_tag) {
    case kObject: SetObject(other.m_u.object.ptr); break;
    case kObjectWord: SetObjectWord(other.m_u.object.ptr, other.m_u.object.word); break;
    case kText: SetString(other.GetText()); break;
    case kBytes: SetBytes(other.m_u.block.length, other.m_u.block.data); break;
    case kArray: SetArray(other.m_u.block.length, other.GetArray()); break;
    default:
      if (this != &other) {
        Reset(kEmpty);
        m_tag = other.m_tag;
        m_u = other.m_u;
      }
      break;
  }
  return *this;
}

inline bool XVariant::operator==(const XVariant& other) const {
  if (m_tag != other.m_tag) return false;
  const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  switch (m_tag) {
    case kEmpty: return true;
    case kObject: return m_u.object.ptr == other.m_u.object.ptr;
    case kObjectWord: return m_u.object.ptr == other.m_u.object.ptr && m_u.object.word == other.m_u.object.word;
    case kLong: return m_u.value == other.m_u.value;
    case kTwoLongs: return m_u.two.first == other.m_u.two.first && m_u.two.second == other.m_u.two.second;
    case kMoney: return m_u.money == other.m_u.money;
    case kText: return std::char_traits<WCHAR>::compare(GetText(), other.GetText(), std::char_traits<WCHAR>::length(GetText()) + 1) == 0;
    case kByte: return m_u.byte == other.m_u.byte;
    case kNumber:
    case kDate: return m_u.number == other.m_u.number;
    case kValuePair:
      return m_u.pair.word == other.m_u.pair.word && near(m_u.pair.first, other.m_u.pair.first) && near(m_u.pair.second, other.m_u.pair.second);
    case kBytes:
      return m_u.block.length == other.m_u.block.length &&
             (m_u.block.length == 0 || std::memcmp(m_u.block.data, other.m_u.block.data, m_u.block.length) == 0);
    case kArray: {
      if (m_u.block.length != other.m_u.block.length) return false;
      for (DWORD i = 0; i < m_u.block.length; ++i)
        if (!near(GetArray()[i], other.GetArray()[i])) return false;
      return true;
    }
    case kDateSpan: {
      const auto& a = m_u.span;
      const auto& b = other.m_u.span;
      if (a.kind != b.kind || a.years != b.years || a.months != b.months) return false;
      // A span of whole years or months carries no days; a dated span is equal on the same calendar day.
      if (a.kind != kSpanDated || a.years != 0 || a.months != 0) return a.days == b.days;
      return a.days == b.days && std::floor(a.base) == std::floor(b.base);
    }
    default: return false;
  }
}

inline DWORD SchemaToValueKind(LONG fieldType) {
  switch (fieldType & 0xFF) {
    case 0:
    case 1:
    case 2: return XVariant::kText;
    case 3: return XVariant::kMoney;
    case 4: return XVariant::kNumber;
    case 5: return XVariant::kObject;
    case 6: return XVariant::kDate;
    default: return XVariant::kEmpty;
  }
}
