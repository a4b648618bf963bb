// Constant nodes: their value, its text (quoted for the expression language, plain for text
// conversions) and its stored form.
#include "VLZtsm/CExprConstNode.h"

#include <charconv>
#include <cstdio>

#include "VLZtsm/CExprExcept.h"
#include "VLZtsm/ICountContext.h"
#include "expression/CExprReader.h"
#include "expression/ConstantStorage.h"
#include "expression/ExprValues.h"
#include "expression/ExprWriter.h"
#include "platform/OleDate.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XLocaleInfo.h"

namespace expression {

namespace {

long valueSize(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kObject:
    case XVariant::kTwoLongs: throw CExprGeneralError();
    case XVariant::kText: return TextSize(value.GetText());
    case XVariant::kByte: return 1;
    case XVariant::kLong: return 4;
    case XVariant::kMoney:
    case XVariant::kNumber:
    case XVariant::kDate: return 8;
    default: return 0;
  }
}

void readValue(CExprReader& in, DWORD tag, XVariant& value) {
  switch (tag) {
    case XVariant::kObject:
    case XVariant::kTwoLongs: throw CExprGeneralError();
    case XVariant::kText: value.SetString(in.Text().c_str()); break;
    case XVariant::kByte: value.SetTag4(in.Byte() ? 1 : 0); break;
    case XVariant::kLong: value.SetTag5(in.Int32()); break;
    case XVariant::kMoney: value.SetMoney(in.Int64()); break;
    case XVariant::kNumber:
    case XVariant::kDate:
      value.Reset(tag);
      value.SetDouble(in.Double());
      break;
    default: value.Reset(); break;
  }
}

constexpr LCTYPE kLocaleDateOrder = 0x21;  // "0" month-day-year, "1" day-month-year, "2" year-month-day

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string decimal(long long value) { return ascii(std::to_string(value).c_str()); }

std::u16string quoteText(const WCHAR* text) {
  std::u16string out = u"\"";
  for (; *text; ++text) {
    if (*text == u'"' || *text == u'\\') out += u'\\';
    out += *text;
  }
  return out + u"\"";
}

// "$ " and the amount with two decimals, cut toward zero. The sign goes before the digits, so
// small negative amounts read as -0.01 rather than with zeros before the sign.
std::u16string quotedMoney(LONGLONG amount) {
  const unsigned long long magnitude = amount < 0 ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  digits.resize(digits.size() - 2);
  digits.insert(digits.size() - 2, 1, '.');
  return u"$ " + ascii(((amount < 0 ? "-" : "") + digits).c_str());
}

std::u16string number(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::u16string(buffer, result.ptr);
}

bool dayFirst(XLocaleInfo* locale) {
  std::u16string order;
  return locale && locale->LocaleInfo(order, kLocaleDateOrder) && order == u"1";
}

std::u16string dateText(double date, XLocaleInfo* locale) {
  COleDateParts p;
  if (!OleDateToParts(date, p)) return u"Invalid DateTime";
  char buffer[64];
  int length = dayFirst(locale) ? std::snprintf(buffer, sizeof buffer, "%02d.%02d.%d", p.day, p.month, p.year)
                                : std::snprintf(buffer, sizeof buffer, "%02d/%02d/%d", p.month, p.day, p.year);
  if (p.hour || p.minute || p.second) length += std::snprintf(buffer + length, sizeof buffer - length, " %02d:%02d", p.hour, p.minute);
  if (p.second) std::snprintf(buffer + length, sizeof buffer - length, ":%02d", p.second);
  return ascii(buffer);
}

}  // namespace

long ConstantSize(const XVariant& value) { return 3 + valueSize(value); }

void SaveConstant(CByteWriter& out, const XVariant& value, bool asText) {
  out.U8(IExprNode::etConst);
  out.U8(static_cast<BYTE>(value.Tag()));
  switch (value.Tag()) {
    case XVariant::kObject:
    case XVariant::kTwoLongs: throw CExprGeneralError();
    case XVariant::kText: WriteText(out, value.GetText()); break;
    case XVariant::kByte: out.U8(value.GetByte()); break;
    case XVariant::kLong: out.I32(value.GetLong()); break;
    case XVariant::kMoney: out.I64(value.GetMoney()); break;
    case XVariant::kNumber:
    case XVariant::kDate: out.F64(value.GetDouble()); break;
    default: break;
  }
  WriteFlag(out, asText);
}

bool CExprConstNode::IsEmpty() { return m_value.IsEmpty() || (m_value.Tag() == XVariant::kByte && m_value.GetByte() != 0); }

bool CExprConstNode::IsFalse() { return m_value.Tag() == XVariant::kByte && m_value.GetByte() == 0; }

void CExprConstNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  std::u16string value;
  if (!VarToString(m_value, value, locale, true)) throw CExprGeneralError();
  text += value;
}

void CExprConstNode::Count(ICountContext* context, XVariant& result) {
  if (!m_asText) {
    result = m_value;
    return;
  }
  std::u16string text;
  VarToString(m_value, text, context->GetLocaleInfo(), false);
  result.SetString(text.c_str());
}

NodePtr CExprConstNode::DeleteNots(bool negate) {
  if (!negate) return NodePtr(this);
  if (m_value.Tag() != XVariant::kByte) throw CExprGeneralError();
  const XPtr<CExprConstNode> self = Own(this);
  SetBool(self->m_value, m_value.GetByte() == 0);
  return self;
}

ERetValueType CExprConstNode::VarTypeToValType(uint32_t tag) {
  switch (tag) {
    case XVariant::kText: return rvText;
    case XVariant::kByte: return rvBool;
    case XVariant::kMoney:
    case XVariant::kNumber: return rvNumber;
    case XVariant::kDate: return rvDate;
    default: return rvNone;
  }
}

ERetValueType CExprConstNode::FieldTypeToValType(int fieldType) {
  switch (fieldType) {
    case eftText:
    case eftPicture: return rvText;
    case eftName: return rvName;
    case eftMoney:
    case eftAmount: return rvNumber;
    case eftDate: return rvDate;
    default: return rvNone;
  }
}

bool CExprConstNode::IsTrue(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kObject: return value.GetObject() != nullptr;
    case XVariant::kLong: return value.GetLong() != 0;
    case XVariant::kTwoLongs: return value.GetFirstLong() != 0 || value.GetSecondLong() != 0;
    case XVariant::kByte: return value.GetByte() != 0;
    case XVariant::kMoney: return value.GetMoney() != 0;
    case XVariant::kNumber:
    case XVariant::kDate: return value.GetDouble() != 0.0;
    case XVariant::kArray: return value.GetLength() > 0;
    default: return false;
  }
}


ERetValueType CExprConstNode::GetReturnValueType(ITypeHolder*) { return m_asText ? rvText : VarTypeToValType(m_value.Tag()); }

bool CExprConstNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || type == VarTypeToValType(m_value.Tag());
}

NodePtr CExprConstNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  bool asText;
  if (!AsTextFor(type, VarTypeToValType(m_value.Tag()), asText)) return nullptr;
  const XPtr<CExprConstNode> self = Own(this);
  self->m_asText = asText;
  return self;
}

long CExprConstNode::Size(int) { return ConstantSize(m_value); }

void CExprConstNode::Save(CByteWriter& out, int) { SaveConstant(out, m_value, m_asText); }

bool CExprConstNode::From(CExprReader& in) {
  readValue(in, in.Byte(), m_value);
  m_asText = in.Flag();
  return true;
}

NodePtr CExprConstNode::Copy(CopyTarget&) { return NodePtr(new CExprConstNode(m_value, m_asText)); }

bool CExprConstNode::VarToString(const XVariant& value, std::u16string& text, XLocaleInfo* locale, bool quoted) {
  switch (value.Tag()) {
    case XVariant::kEmpty: text = u"{Nothing}"; return true;
    case XVariant::kObject: text = u"{Object}"; return false;
    case XVariant::kTwoLongs: text = decimal(value.GetFirstLong()); return false;
    case XVariant::kText: text = quoted ? quoteText(value.GetText()) : value.GetText(); return true;
    case XVariant::kByte: text = value.GetByte() ? u"TRUE" : u"FALSE"; return true;
    case XVariant::kLong: text = decimal(value.GetLong()); return true;
    case XVariant::kMoney:
      // Without a locale the plain text falls back to the language's form.
      if (quoted || !locale) {
        text = quotedMoney(value.GetMoney());
      } else {
        text.clear();
        locale->FormatMoney(text, value.GetMoney(), nullptr);
      }
      return true;
    case XVariant::kNumber: text = number(value.GetDouble()); return true;
    case XVariant::kDate: text = dateText(value.GetDouble(), locale); return true;
    default: return false;
  }
}

}  // namespace expression
