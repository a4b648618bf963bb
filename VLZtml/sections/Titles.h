#pragma once
// `titles`: the three headers and three footers of the chart's root sub-chart, their texts with
// the header and footer field codes, and the formats of their date fields.
#include <string>
#include <vector>

#include "platform/Types.h"

class XChSubTitle;
class CTextStyle;

namespace ZT4_WRITE {

class MarkupWriteContext;

// False only when the project has no chart to take the titles from.
bool WriteTitles(MarkupWriteContext& context);
// The title's text with its fields written as codes, and the format of each field (empty for none).
std::u16string TitleText(MarkupWriteContext& context, XChSubTitle* subTitle, const CTextStyle& style,
                         std::vector<std::u16string>* formats = nullptr);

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
