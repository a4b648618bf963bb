// Every value of a source goes through the type tests and every column name through the column
// keywords: no text makes them read outside it, and a ZIP or social-security match keeps its form.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CTypeRecognizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CIcuLocaleInfo english("en-US"), german("de-DE");
  static CTypeRecognizer recognizers[] = {CTypeRecognizer(english, english), CTypeRecognizer(german, english)};
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const CString text(units);
  for (CTypeRecognizer& recognizer : recognizers) {
    CIsCurrency amount;
    bool yes = false;
    recognizer.IsAmount(text, amount);
    recognizer.IsNumeric(text);
    recognizer.IsDateTime(text);
    recognizer.IsBool(text, yes);
  }
  CTypeRecognizer::IsMail(text);
  CTypeRecognizer::IsLink(text);
  CTypeRecognizer::IsPicture(text);
  CTypeRecognizer::IsPhone(text);
  CString cut = text;
  if (CTypeRecognizer::IsLink3(cut)) FuzzCheck(cut.GetLength() < text.GetLength(), "a link prefix was cut but the text grew");
  FuzzCheck(!CTypeRecognizer::IsZIP(text) || text.GetLength() == 5, "a ZIP code of another length");
  FuzzCheck(!CTypeRecognizer::IsSocial(text) || text[3] == u'-', "a social-security number without its dash");
  CImportColumnNames::GetType(text);
  CImportColumnNames::IsSpecialType(text);
  return 0;
}
