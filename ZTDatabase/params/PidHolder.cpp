#include <charconv>
#include <cstdlib>
#include <string>

#include "VLZtxx/files/Ascii85.h"
#include "ZTDatabase/PidHolder.h"

namespace {

CStringA Narrow(const CString& text) {
  std::string narrow(text.GetLength(), '\0');
  for (int i = 0; i < text.GetLength(); ++i) narrow[i] = static_cast<char>(text[i] & 0xff);
  return CStringA(narrow.c_str(), static_cast<int>(narrow.size()));
}

CString Widen(const char* text) {
  CString wide;
  for (const char* c = text; *c; ++c) wide += static_cast<WCHAR>(static_cast<unsigned char>(*c));
  return wide;
}

// The C library's reading of a number: leading white space and a sign, then as many characters
// as form a number; 0 when none do. Independent of the process locale.
double ReadDouble(const CStringA& text) {
  const char* at = text.GetString();
  while (*at == ' ' || (*at >= '\t' && *at <= '\r')) ++at;
  if (*at == '+') ++at;
  double value = 0;
  std::from_chars(at, at + std::char_traits<char>::length(at), value);
  return value;
}

}  // namespace

CStringA CPidHolder::GetParamStringA(int pid, LONG index, const WCHAR* adapter) const {
  return Narrow(GetParamStringW(pid, index, adapter));
}

void CPidHolder::PutParamStringA(int pid, const char* value, LONG index, const WCHAR* adapter) {
  if (!value) return PutParam(nullptr, pid, index, adapter);
  PutParam(Widen(value), pid, index, adapter);
}

CString CPidHolder::GetParamStringW(int pid, LONG index, const WCHAR* adapter) const {
  CString value;
  GetParam(value, pid, index, adapter);
  return value;
}

void CPidHolder::PutParamStringW(int pid, const WCHAR* value, LONG index, const WCHAR* adapter) {
  PutParam(value, pid, index, adapter);
}

LONG CPidHolder::GetParamBinary(int pid, LONG size, void* buffer, LONG index, const WCHAR* adapter) const {
  const CStringA text = GetParamStringA(pid, index, adapter);
  if (size <= 0 || !buffer) return static_cast<LONG>(nsPID::Ascii85Decode(text.GetString(), 0, nullptr));
  return static_cast<LONG>(nsPID::Ascii85Decode(text.GetString(), static_cast<size_t>(size), buffer));
}

void CPidHolder::PutParamBinary(int pid, LONG size, const void* data, LONG index, const WCHAR* adapter) {
  std::string text;
  nsPID::Ascii85Encode(data, size > 0 && data ? static_cast<size_t>(size) : 0, text);
  PutParamStringA(pid, text.c_str(), index, adapter);
}

double CPidHolder::GetParamDouble(int pid, LONG index, const WCHAR* adapter) const {
  return ReadDouble(GetParamStringA(pid, index, adapter));
}

void CPidHolder::PutParamDouble(int pid, double value, LONG index, const WCHAR* adapter) {
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
  *written.ptr = 0;
  PutParamStringA(pid, text, index, adapter);
}

LONG CPidHolder::GetParamLong(int pid, LONG index, const WCHAR* adapter) const {
  return static_cast<LONG>(std::strtol(GetParamStringA(pid, index, adapter).GetString(), nullptr, 10));
}

void CPidHolder::PutParamLong(int pid, LONG value, LONG index, const WCHAR* adapter) {
  PutParamStringA(pid, std::to_string(value).c_str(), index, adapter);
}

bool CPidHolder::GetParamBool(int pid, LONG index, const WCHAR* adapter) const {
  return GetParamStringW(pid, index, adapter) != CString(u"0");
}

void CPidHolder::PutParamBool(int pid, bool value, LONG index, const WCHAR* adapter) {
  PutParamStringA(pid, value ? "1" : "0", index, adapter);
}

bool CPidHolder::IsPidExists(int pid, LONG index, const WCHAR* adapter) const {
  return !GetParamStringW(pid, index, adapter).IsEmpty();
}
