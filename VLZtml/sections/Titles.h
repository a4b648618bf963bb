#pragma once
// `titles`: the three headers and three footers of the chart's root sub-chart, their texts with
// the header and footer field codes, and the formats of their date fields.
#include <string>
#include <vector>

#include "platform/Types.h"

class CShadowStyle;
class CTextStyle;
class XChSubTitle;

namespace ZT4_WRITE {

class MarkupWriteContext;

// False only when the project has no chart to take the titles from.
bool WriteTitles(MarkupWriteContext& context);
// The title as the chart shows it (its own, or else its master page's): its looks, its text with
// its fields written as codes, and the format of each field (empty for none). False when its
// looks cannot be read.
bool ShownTitle(MarkupWriteContext& context, XChSubTitle* subTitle, CTextStyle& style, CShadowStyle& shadow,
                std::u16string& text, std::vector<std::u16string>* formats = nullptr);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;
class CTxt;

// The whole section into the sub-chart the document is read into.
void ReadTitles(CReadContext& context);
// One sub-title from its text record, its text with field codes, the formats of its fields in
// their order (the default format for one not given) and its width.
void ReadTitle(CReadContext& context, XChSubTitle* subTitle, CTxt* record, std::u16string_view text, double width,
               const std::vector<std::u16string>& formats = {});

}  // namespace ZT4
