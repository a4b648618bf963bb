#include "VLZtxx/MapEntry.h"

#include <string>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataUnknown.h"
#include "orgdata/formulas/CountedText.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

void WriteValue(CByteWriter& out, const XVariant& value) {
  out.U32(value.Tag());
  switch (value.Tag()) {
    case XVariant::kObject: {
      auto* object = dynamic_cast<XDataUnknown*>(value.GetObject());
      out.U32(static_cast<uint32_t>(object ? object->GetKey() : -1));
      break;
    }
    case XVariant::kText: WriteCountedText(out, value.GetText()); break;
    case XVariant::kMoney: out.I64(value.GetMoney()); break;
    case XVariant::kNumber: case XVariant::kDate: out.F64(value.GetDouble()); break;
    default: break;
  }
}

bool ReadValue(CByteReader& in, XProject* project, XVariant& value) {
  uint32_t tag = 0;
  if (!in.U32(tag)) return false;
  value.Reset();
  switch (tag) {
    case XVariant::kObject: {
      uint32_t id = 0;
      if (!in.U32(id)) return false;
      XPtr<XDataUnknown> picture;
      if (auto* owner = dynamic_cast<CDataUnknown*>(project)) owner->GetSubObject(kPictureUrlClass, static_cast<LONG>(id), &picture);
      value.Reset(XVariant::kObject);
      if (picture) value.SetObject(picture.get());
      return true;
    }
    case XVariant::kText: {
      std::u16string text;
      if (!ReadCountedText(in, text)) return false;
      value.SetString(text.c_str());
      return true;
    }
    case XVariant::kMoney: {
      int64_t money = 0;
      if (!in.I64(money)) return false;
      value.SetMoney(money);
      return true;
    }
    case XVariant::kNumber:
    case XVariant::kDate: {
      double number = 0;
      if (!in.F64(number)) return false;
      value.Reset(tag);
      value.SetDouble(number);
      return true;
    }
    default: return true;  // other tags carry nothing
  }
}

}  // namespace

std::vector<BYTE> WriteMapEntry(const XVariant& key, const XVariant& value, bool isDefault) {
  CByteWriter out;
  out.U8(isDefault ? 1 : 0);
  WriteValue(out, key);
  WriteValue(out, value);
  return out.Data();
}

bool ReadMapEntry(const BYTE* data, size_t length, XProject* project, XVariant& key, XVariant& value, bool& isDefault) {
  CByteReader in(data, length);
  uint8_t flag = 0;
  if (!in.U8(flag) || !ReadValue(in, project, key) || !ReadValue(in, project, value)) return false;
  isDefault = flag != 0;
  return true;
}

}  // namespace vlx
