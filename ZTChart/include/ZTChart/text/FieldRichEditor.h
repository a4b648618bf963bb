#pragma once
// The in-place editor of a box field or a label: plain text in the field's style, a validator by
// the field's data type, Enter, Tab and the arrows moving between fields, and a commit of the
// value and the text style through the site. A label opens read-only with its text selected; so
// does a formula field. An entry its validator cannot read is reported and keeps the editor open.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/text/InPlaceEditor.h"

class CZTBox;
class CZTLabel;

class ZTCHART_API CZTFieldRichEditor : public CZTRichEditor {
public:
  CZTFieldRichEditor(CZTElement* element, CZTView* view);
  CZTFieldRichEditor(const CZTFieldRichEditor&) = default;
  CZTFieldRichEditor& operator=(const CZTFieldRichEditor&) = default;
  ~CZTFieldRichEditor() override;

  // False when the edit stays open (an entry that is not valid); the changes went to the site.
  bool Update() override;
  bool OnSpecialKey(ESpecialKey key) override;
  bool IsEmptyMode() const { return m_bEmptyMode; }
  bool IsLabel() const { return m_bLabel; }

  // The text value of a label's item; false, with the text emptied, for anything else.
  static bool GetElementText(CZTElement* element, CString& text);

private:
  CZTBox* m_pBox = nullptr;
  XChField* m_pField = nullptr;
  bool m_bLabel = false;
  bool m_bEmptyMode = false;
  bool m_bBackgroundChanged = false;
  bool m_bBorderChanged = false;
};
