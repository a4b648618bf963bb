#pragma once
// The "Color and Lines" page of lines and connectors: dashing, weight, colour and arrows. It edits
// a working copy of the line record and writes it back only on apply; fields the selected lines
// do not share stay undefined until the user touches them.
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "sheets/CXNewPropSheet.h"

class CColorPicker;
class CXLineArrowPicker;
class CXLineStylePicker;
class CXLineWidthPicker;

class ZT5WIZARD_API CXLineFmtPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4572;
  enum : int {
    IDC_LINE_HEADER = 4577,
    IDC_DASHED_LABEL = 4575,
    IDC_DASHED = 4576,
    IDC_WEIGHT_LABEL = 4578,
    IDC_WEIGHT = 4579,
    IDC_COLOR_LABEL = 4573,
    IDC_COLOR = 4574,
    IDC_ARROWS_GROUP = 4580,
    IDC_ARROW_LABEL = 4583,
    IDC_ARROWS = 4582,
    IDC_WIDTH_MARK = 4641,
  };

  explicit CXLineFmtPg(XProperty* property, UINT captionId = 0);
  ~CXLineFmtPg() override;

  EXProperty getXPropId() override { return XP_LINE; }
  EPgType getPgType() override { return epgLineFormat; }
  XProperty* getXProperty() override { return m_line.get(); }
  void clearFormat() override;
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;

  const CLineStyle& getWorking() const { return m_work; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT OnPickerChanged(WPARAM, LPARAM id);
  DECLARE_MESSAGE_MAP()

private:
  using LineProp = CPropT<CLineStyle, XP_LINE>;
  void showUndefined();

  XPtr<LineProp> m_line;
  CLineStyle m_work;
  std::unique_ptr<CXLineStylePicker> m_pattern;
  std::unique_ptr<CXLineWidthPicker> m_weight;
  std::unique_ptr<CColorPicker> m_color;
  std::unique_ptr<CXLineArrowPicker> m_arrows;
};

// What the line editors share: a field the edited lines do not share gets its undefined value,
// and its picker (when there is one) shows so.
void ShowUndefinedArrows(CLineStyle& line, CXLineArrowPicker* arrows);
void ShowUndefinedPattern(CLineStyle& line, CXLineStylePicker* pattern);
