// Command lines come from anyone who starts the program, or from another instance: every line
// parses to a record or a clean error, and a written line that reads back is written the same.
// (Not every record has a written form that reads back: a file given before "-s" comes back as
// the shortcut's number.)
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ZtCommon/ParamParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string line;
  for (size_t i = 0; i + 1 < size; i += 2) line.push_back(char16_t(data[i] | data[i + 1] << 8));
  line = line.substr(0, line.find(u'\0'));
  // The masked form of any line is shown in messages: it never reads outside the line.
  const CString masked = CParamParser::MaskPassword(line.c_str());
  FuzzCheck(masked.GetLength() <= int(line.size()) + 3 * int(line.size() / 2 + 1), "the masked line grew past its masks");
  CParamParser parser;
  CConstiStr bad;
  if (parser.ParseLine(line.c_str(), size % 2 == 1, &bad) != CParamParser::ErrNone) {
    FuzzCheck(bad.GetStart() >= line.c_str() && bad.GetStart() + bad.GetLength() <= line.c_str() + line.size(),
              "the bad token lies outside the line");
    return 0;
  }
  const CString written = parser.CreateParamString();
  // Names holding a double quote, or only blanks, have no written form.
  for (const CString* text : {&parser.m_strFile, &parser.m_strFirstFile, &parser.m_strSecondFile,
                              &parser.m_strPrinterName, &parser.m_strDriverName, &parser.m_strPortName}) {
    CString trimmed = *text;
    if (text->Find(u'"') >= 0 || (!text->IsEmpty() && trimmed.Trim().IsEmpty())) return 0;
  }
  CParamParser again;
  if (again.ParseLine(written, false) != CParamParser::ErrNone) return 0;
  const CString rewritten = again.CreateParamString();
  CParamParser third;
  FuzzCheck(third.ParseLine(rewritten, false) == CParamParser::ErrNone, "a written line does not parse");
  FuzzCheck(third.CreateParamString() == rewritten, "a written line changed on its way back");
  return 0;
}
