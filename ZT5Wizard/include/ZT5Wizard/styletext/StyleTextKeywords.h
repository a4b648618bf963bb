#pragma once
// The vocabulary of style texts: the keywords of each kind of style record, with the field each
// sets and the value it writes, and the sections a style text is read by. The second spelling of
// a keyword is the current text of its id in the view-control library's string table.
#include <cstddef>
#include <span>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XVariant.h"

enum EStyleValueType : LONG {
  esvYesNo = 4,
  esvLong = 5,
};

struct StyleKeyword {
  const WCHAR* keyword;  // lower case
  BYTE caseFlag;         // off in every entry: words are lowered before they are compared
  DWORD fieldBit;        // of the style record's set-field mask
  LONG textId;           // -1 for no second spelling
  EStyleValueType valueType;
  LONG value;
};

using KeywordTable = std::span<const StyleKeyword>;

// What one word of a value sets: the field's bit and its value (a number, a yes, a real or a text).
struct StyleWord {
  DWORD member = 0;
  XVariant value;
};

// 0 when the converter understood the word and filled the record, -1 when not.
using StyleWordConverter = int (*)(StyleWord& work, const CString& word);

// The sections of a box's style text; a section without a keyword table reads only its own words.
struct BoxStyleSection {
  const WCHAR* name;
  LONG textId;
  KeywordTable keywords;
  StyleWordConverter convert;
};

struct ChartStyleSection {
  const WCHAR* name;
  LONG textId;
};

namespace styletext {

ZT5WIZARD_API KeywordTable ShadowKeywords();
ZT5WIZARD_API KeywordTable FillKeywords();
ZT5WIZARD_API KeywordTable BoxKeywords();
ZT5WIZARD_API KeywordTable FontKeywords();
ZT5WIZARD_API KeywordTable ConnectorKeywords();
ZT5WIZARD_API std::span<const BoxStyleSection> BoxSections();
ZT5WIZARD_API std::span<const ChartStyleSection> ChartSections();

// The first entry whose keyword or second spelling is the lowered word; null for none.
ZT5WIZARD_API const StyleKeyword* FindKeyword(KeywordTable table, const CString& word);
// The section of the name, found without regard to case and spaces; the last that matches wins.
ZT5WIZARD_API const BoxStyleSection* FindStyleSection(const CString& name);
ZT5WIZARD_API const ChartStyleSection* FindChartStyleSection(const CString& name);

// The words that are no keywords: colours, numbers, faces and picture sources.
ZT5WIZARD_API int ConvertShadowWord(StyleWord& work, const CString& word);
ZT5WIZARD_API int ConvertConnectorWord(StyleWord& work, const CString& word);
ZT5WIZARD_API int ConvertFillWord(StyleWord& work, const CString& word);
ZT5WIZARD_API int ConvertFontWord(StyleWord& work, const CString& word);
ZT5WIZARD_API int ConvertBoxWord(StyleWord& work, const CString& word);

}  // namespace styletext
