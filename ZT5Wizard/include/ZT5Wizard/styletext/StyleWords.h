#pragma once
// The words of an item's value: each is a keyword of its section, or a colour, number, face or
// picture source the section's converter understands; words neither are skipped.
#include <map>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "ZT5Wizard/styletext/StyleTextKeywords.h"
#include "vlx/IPUPicture.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// The field-name map of an import: lower-case names to field ids.
using StyleFieldNames = std::map<CString, LONG>;

namespace styletext {

// 1 for a keyword of the section, 0 for a word its converter understood, -1 for neither.
ZT5WIZARD_API int MatchStyleWord(StyleWord& work, const CString& word, const BoxStyleSection& section);

ZT5WIZARD_API bool ParseFontWords(CTextStyle& style, const BoxStyleSection* section, const CString& value);
ZT5WIZARD_API bool ParseShadowWords(CShadowStyle& style, const BoxStyleSection* section, const CString& value);
ZT5WIZARD_API bool ParseBoxWords(CBoxStyle& style, const BoxStyleSection* section, const CString& value);
ZT5WIZARD_API bool ParseConnectorWords(CLineStyle& style, const BoxStyleSection* section, const CString& value);
// The option gives a gradient's two colours; a texture or picture is loaded into the fill.
ZT5WIZARD_API bool ParseFillWords(XProject* project, CBoxStyle& style, const BoxStyleSection* section,
                                  const CString& value, const CString& option);

// The field ids of the names in the comma-separated text; false only without a map.
ZT5WIZARD_API bool ResolveFieldNames(XProject* project, const StyleFieldNames* names, const CString& text,
                                     std::vector<LONG>& ids);
// The map's field of the lowered name, else the project's field of exactly that name; -1 for none.
ZT5WIZARD_API LONG FindFieldIdByName(XProject* project, const StyleFieldNames* names, const CString& name);
// A linked picture is stored in the project from the file; otherwise the picture refers to the
// file or the address.
ZT5WIZARD_API bool LoadFillPicture(XProject* project, XPtr<vlxpu::IPUPicture>& picture, const CString& source,
                                   bool linked, bool isFile);

}  // namespace styletext
