#include "ZTChart/richtext/FieldTags.h"

#include <string>

bool IFieldTag::GetTagFormatCode(const WCHAR* text, unsigned short& code) {
  const CString tag(text);
  if (tag.GetLength() != GetTagFormatSize() || tag.Left(2) != u"&[" || tag[7] != u'\u0001' || tag[8] != u']') return false;
  unsigned long number = 0;
  for (int i = 2; i < 7; ++i) {
    if (tag[i] < u'0' || tag[i] > u'9') return false;
    number = number * 10 + (tag[i] - u'0');
  }
  code = static_cast<unsigned short>(number);
  return true;
}

void IFieldTag::GetTagFormat(CString& tag, unsigned short code) {
  std::string digits = std::to_string(code);
  digits.insert(0, 5 - digits.size(), '0');
  tag = CString(u"&[") + CString(std::u16string(digits.begin(), digits.end()).c_str()) + u"\u0001]";
}
