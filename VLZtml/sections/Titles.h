#pragma once
// `titles`: the three headers and three footers of the chart's root sub-chart, their texts with
// the header and footer field codes, and the formats of their date fields.
namespace ZT4_WRITE {

class MarkupWriteContext;

// False only when the project has no chart to take the titles from.
bool WriteTitles(MarkupWriteContext& context);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

// The whole section into the sub-chart the document is read into.
void ReadTitles(CReadContext& context);

}  // namespace ZT4
