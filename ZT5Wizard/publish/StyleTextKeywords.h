#pragma once
// The vocabulary of style texts: the keywords of each kind of style record, with the field each
// sets and the value it writes, and the sections a style text is read by. The second spelling of
// a keyword is the current text of its id in the view-control library's string table.
#include <cstddef>
#include <span>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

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

// The sections of a box's style text; a section without a keyword table reads only its own words.
struct BoxStyleSection {
  const WCHAR* name;
  LONG textId;
  KeywordTable keywords;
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

}  // namespace styletext
