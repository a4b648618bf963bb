// The stored blob of a formula's function part: function, range and the argument list.
#include <cstring>
#include <string>

#include "VLZtxx/FormulaServices.h"
#include "orgdata/formulas/CountedText.h"
#include "vlx/XProject.h"

namespace {

constexpr int32_t kFieldMarker = -18;
constexpr int32_t kConstantMarker = -33;
constexpr int32_t kLiteralMarker = -1;

void WriteSpan(CByteWriter& out, const XVariant& span) {
  out.U32(XVariant::kDateSpan);
  out.U8(span.GetSpanKind());
  out.U8(0);
  out.I16(span.GetSpanYears());
  out.U8(static_cast<uint8_t>(span.GetSpanMonths()));
  out.Bytes("\0\0\0", 3);
  out.I32(span.GetSpanDays());
  out.F64(span.GetSpanBase());
}

bool ReadSpan(CByteReader& in, XVariant& span) {
  uint32_t tag = 0;
  uint8_t kind = 0, pad = 0, months = 0;
  int16_t years = 0;
  int32_t days = 0;
  double base = 0;
  if (!(in.U32(tag) && in.U8(kind) && in.U8(pad) && in.I16(years) && in.U8(months) && in.Skip(3) && in.I32(days) &&
        in.F64(base)))
    return false;
  switch (kind) {
    case XVariant::kSpanDated: span.SetDateSpan(kind, days, base); break;
    case XVariant::kSpanYears: span.SetDateSpan(kind, years, 0); break;
    case XVariant::kSpanMonths: span.SetDateSpan(kind, static_cast<int8_t>(months), 0); break;
    case XVariant::kSpanDays: span.SetDateSpan(kind, days, 0); break;
    default: span.Reset(); break;
  }
  return true;
}

void WriteArgument(CByteWriter& out, const std::pair<LONG, XVariant>& argument) {
  out.I32(argument.first);
  const XVariant& value = argument.second;
  XPtr<XChFieldDef> field = value.GetFieldDef<XChFieldDef>();
  XPtr<XChConstant> constant(value.GetObject() && !field ? XPtr<XChConstant>(value.GetObject()) : XPtr<XChConstant>());
  if (field) return out.I32(kFieldMarker), out.U32(static_cast<uint32_t>(field->GetId()));
  if (constant) return out.I32(kConstantMarker), out.U32(static_cast<uint32_t>(constant->GetId()));
  out.I32(kLiteralMarker);
  out.U32(value.Tag() == XVariant::kObject ? XVariant::kEmpty : value.Tag());
  if (value.Tag() == XVariant::kDateSpan) {
    WriteSpan(out, value);
  } else if (value.Tag() == XVariant::kText) {
    vlx::WriteCountedText(out, value.GetText());
  } else if (value.Tag() == XVariant::kNumber || value.Tag() == XVariant::kDate) {
    out.F64(value.GetDouble());
  }
}

bool ReadText(CByteReader& in, XVariant& value) {
  std::u16string text;
  if (!vlx::ReadCountedText(in, text)) return false;
  value.SetString(text.c_str());
  return true;
}

bool ReadLiteral(CByteReader& in, XVariant& value) {
  uint32_t tag = 0;
  if (!in.U32(tag)) return false;
  double number = 0;
  switch (tag) {
    case XVariant::kText: return ReadText(in, value);
    case XVariant::kNumber:
    case XVariant::kDate:
      if (!in.F64(number)) return false;
      value.Reset(tag);
      value.SetDouble(number);
      return true;
    case XVariant::kDateSpan: return ReadSpan(in, value);  // a whole value record, which repeats the tag
    default: return true;
  }
}

// False when the blob ends inside the argument or names an object the project lacks.
bool ReadArgument(CByteReader& in, XProject* project, XVariant& value, bool& cut) {
  int32_t marker = 0;
  cut = !in.I32(marker);
  if (cut) return false;
  const auto low = static_cast<uint8_t>(marker);
  if (low == static_cast<uint8_t>(kFieldMarker) || low == static_cast<uint8_t>(kConstantMarker)) {
    uint32_t id = 0;
    if ((cut = !in.U32(id))) return false;
    if (low == static_cast<uint8_t>(kFieldMarker)) {
      XPtr<XChFieldDef> field;
      if (!project || !project->GetFieldDef(static_cast<LONG>(id), &field) || !field) return false;
      value.SetObject(field.get());
    } else {
      XPtr<XChConstant> constant;
      if (!project || !project->GetConstant(static_cast<LONG>(id), &constant) || !constant) return false;
      value.SetObject(constant.get());
    }
    return true;
  }
  cut = !ReadLiteral(in, value);
  return !cut;
}

}  // namespace

int XSerializeFormula(CFormula6* formula, char* buffer, int length, XProject* project) {
  if (!formula || length < 0) return -1;
  if (length == 0) {
    CByteWriter out;
    out.U32(static_cast<uint32_t>(formula->function));
    out.U32(static_cast<uint32_t>(formula->range));
    out.U32(static_cast<uint32_t>(formula->arguments.size()));
    for (const auto& argument : formula->arguments) WriteArgument(out, argument);
    if (buffer) std::memcpy(buffer, out.Data().data(), out.Size());
    return static_cast<int>(out.Size());
  }
  CByteReader in(buffer, static_cast<size_t>(length));
  uint32_t function = 0, range = 0, count = 0;
  if (!(in.U32(function) && in.U32(range) && in.U32(count))) return -1;
  formula->function = static_cast<int32_t>(function);
  formula->range = static_cast<int32_t>(range);
  for (uint32_t i = 0; i < count; ++i) {
    int32_t operation = 0;
    if (!in.I32(operation)) return -1;
    formula->arguments.emplace_back(operation, XVariant());
    bool cut = false;
    if (!ReadArgument(in, project, formula->arguments.back().second, cut)) return cut ? -1 : static_cast<int>(in.Remaining());
  }
  return static_cast<int>(in.Remaining());
}
