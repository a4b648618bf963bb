#pragma once
// The "Color and Lines" page of boxes and picture frames: shape, fill, border style, border
// colour and dashing. It edits one working box record; a picture's frame is carried over into a
// box record and written back into the picture's own fields.
#include <array>
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "sheets/CXNewPropSheet.h"

class CColorPicker;
class CMyBkgndPicker;
class CXBorderStylePicker;
class CXBoxShapePicker;
class CXLineStylePicker;

// The engraved text a picker shows in place of its value when a conditional format drives it.
void DrawLinkedText(CDC* dc, const CRect& content);

class ZT5WIZARD_API CXBoxFmtPg : public CXBasePropPage, public IDrawExtendedText {
public:
  static constexpr UINT IDD = 4038;
  enum : int {
    IDC_FILL_HEADER = 4492,
    IDC_FILL_LINE = 4494,
    IDC_SHAPE_LABEL = 4084,
    IDC_SHAPE = 4085,
    IDC_FILL_LABEL = 4076,
    IDC_FILL = 4077,
    IDC_BORDER_HEADER = 4115,
    IDC_BORDER_LINE = 4495,
    IDC_BORDER_STYLE_LABEL = 4078,
    IDC_BORDER_STYLE = 4079,
    IDC_DASHED_LABEL = 4082,
    IDC_LINE_STYLE = 4083,
    IDC_BORDER_COLOR_LABEL = 4080,
    IDC_BORDER_COLOR = 4081,
    IDC_WIDTH_MARK = 4635,
    IDC_FONT = 4773,
    IDC_SHOW_PROFILE_NAME = 4780,
  };
  // The controls enableControl names.
  enum EControl : int { ctlShape = 0, ctlFill = 1, ctlBorderColor = 2, ctlBorderStyle = 3, ctlLineStyle = 4 };

  CXBoxFmtPg(XProperty* property, UINT captionId = 0);
  ~CXBoxFmtPg() override;

  EPgType getPgType() override { return epgBoxFormat; }
  EXProperty getXPropId() override { return XP_BOX; }
  XProperty* getXProperty() override;
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;
  void clearFormat() override;
  void useSelection(XProperty* property) override;

  // A conditional format drives the control: it is disabled, its field counts as set and it shows
  // "Linked to Conditional Format".
  void enableControl(int control, bool disable);
  bool drawExtendedText(CXBasePicker* picker, CDC* dc, const CRect& content) override;

  const CBoxStyle& getWorking() const { return m_work; }
  // The page of the standard profile dialog shows the border alone.
  bool isStandardProfileVariant() const { return m_standardProfile; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT OnPickerChanged(WPARAM, LPARAM id);
  DECLARE_MESSAGE_MAP()

  // The frame written into a copy of the picture property, for samples.
  CZtImageStyle pictureWithWorkingFrame() const;

  using BoxProp = CPropT<CBoxStyle, XP_BOX>;
  using ImageProp = CPropT<CZtImageStyle, XP_IMAGE>;
  XPtr<BoxProp> m_box;
  XPtr<ImageProp> m_picture;
  CBoxStyle m_work;

private:
  void showUndefined();
  void applyEnabling();
  void updateSamples();
  int controlOf(CXBasePicker* picker) const;
  void setFillOptions(IXPropEvent* sink, bool chartSheet);
  // The border rows take the place of the fill rows, which are hidden.
  void showBorderOnly();
  // A chart's background: no shape, the fill centred in its section under "Background".
  void layOutForChart();

  std::unique_ptr<CXBoxShapePicker> m_shape;
  std::unique_ptr<CMyBkgndPicker> m_fill;
  std::unique_ptr<CXBorderStylePicker> m_borderStyle;
  std::unique_ptr<CColorPicker> m_borderColor;
  std::unique_ptr<CXLineStylePicker> m_lineStyle;
  std::array<bool, 5> m_enabled{true, true, true, true, true};
  bool m_standardProfile = false;
};
