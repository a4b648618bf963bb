#pragma once
// The in-place editors of a drawing legend's entry, a free text, a comment and the chart's title.
// They differ in whether the text is rich, which keys they take, the side the window grows to and
// its window style; all four offer field tags in their text.
#include "ZTChart/editors/InPlaceEditor.h"

class XChDrawing;

// Shared by the four: the text is the element's object's value. Each commits what changed, or,
// unchanged but resized while edited, lays its object out again.
class CZTObjectTextEditor : public CZTRichEditor {
public:
  bool IsTagsEnabled() override { return true; }
  bool OnSpecialKey(ESpecialKey key) override;

protected:
  CZTObjectTextEditor(CZTElement* element, IElementView* view, bool rich, int keys, int anchor);
  // A drawing kept without word wrap grows with its text.
  void FollowTextSize();
  // The text was changed, and there are a site to tell and a control to read.
  bool IsModified() const;
  bool CommitDrawingText(XChDrawing* drawing);
};

class CZTLegendItemEditor : public CZTObjectTextEditor {
public:
  CZTLegendItemEditor(CZTElement* element, IElementView* view);
  bool OnSpecialKey(ESpecialKey key) override;
  bool Update() override;
};

class CZTFreeTextEditor : public CZTObjectTextEditor {
public:
  CZTFreeTextEditor(CZTElement* element, IElementView* view);
  bool Update() override;
};

// Committing a comment makes the project's last author its author.
class CZTCommentEditor : public CZTObjectTextEditor {
public:
  CZTCommentEditor(CZTElement* element, IElementView* view);
  bool Update() override;
};

class CZTTitleEditor : public CZTObjectTextEditor {
public:
  CZTTitleEditor(CZTElement* element, IElementView* view);
  bool Update() override;
  DWORD GetControlStyle() const override { return WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL; }
  DWORD GetWrapControlStyle() const override { return WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL; }
};
