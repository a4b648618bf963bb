#pragma once
// The in-place editors of a drawing legend's entry, a free text, a comment and the chart's title.
// They differ in whether the text is rich, which keys they take, the side the window grows to and
// its window style; all four offer field tags in their text.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/text/InPlaceEditor.h"

// Shared by the four: the text is the element's object's value, committed back as one value.
class ZTCHART_API CZTObjectTextEditor : public CZTRichEditor {
public:
  bool IsTagsEnabled() override { return true; }
  bool Update() override;
  bool OnSpecialKey(ESpecialKey key) override;

protected:
  CZTObjectTextEditor(CZTElement* element, CZTView* view, bool rich, int keys, int anchor);
};

class ZTCHART_API CZTLegendItemEditor : public CZTObjectTextEditor {
public:
  CZTLegendItemEditor(CZTElement* element, CZTView* view);
  bool OnSpecialKey(ESpecialKey key) override;
};

class ZTCHART_API CZTFreeTextEditor : public CZTObjectTextEditor {
public:
  CZTFreeTextEditor(CZTElement* element, CZTView* view);
};

class ZTCHART_API CZTCommentEditor : public CZTObjectTextEditor {
public:
  CZTCommentEditor(CZTElement* element, CZTView* view);
};

class ZTCHART_API CZTTitleEditor : public CZTObjectTextEditor {
public:
  CZTTitleEditor(CZTElement* element, CZTView* view);
  DWORD GetControlStyle() const override { return WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL; }
  DWORD GetWrapControlStyle() const override { return WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL; }
};
