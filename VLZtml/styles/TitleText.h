#pragma once
// One sub-title as the markup keeps it: its text record and its text with the header and footer
// field codes and their formats. The titles section and the chart records share it.
#include <string>
#include <vector>

#include "platform/Types.h"

class CShadowStyle;
class CTextStyle;
class XChSubTitle;

namespace ZT4_WRITE {

class DocumentWriteContext;

// The title as the chart shows it (its own, or else its master page's): its looks, its text with
// its fields written as codes, and the format of each field (empty for none). False when its
// looks cannot be read.
bool ShownTitle(DocumentWriteContext& context, XChSubTitle* subTitle, CTextStyle& style, CShadowStyle& shadow,
                std::u16string& text, std::vector<std::u16string>* formats = nullptr);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CDocumentReadContext;
class CTxt;

// One sub-title from its text record, its text with field codes, the formats of its fields in
// their order (the default format for one not given) and its width.
void ReadTitle(CDocumentReadContext& context, XChSubTitle* subTitle, CTxt* record, std::u16string_view text,
               double width, const std::vector<std::u16string>& formats = {});

}  // namespace ZT4
