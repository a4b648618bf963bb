#pragma once
// A title as the chart shows it. A title carries a text of its own and its master page's (the
// chart's sub-chart design); formats that keep one text per title write the one shown.
class CShadowStyle;
class CTextStyle;
class XChSubTitle;
class XProject;
class XVariant;

namespace vlxutils {

// The title's own rich text with its text look and shadow, or its master page's where it has no
// text of its own. False when the looks of the text taken cannot be read.
bool GetShownTitle(XProject* project, XChSubTitle* title, CTextStyle& style, CShadowStyle& shadow, XVariant& text);
// The larger of the title's own number and its master page's.
double GetShownTitleWidth(XProject* project, XChSubTitle* title);

}  // namespace vlxutils
