#pragma once
// The shadow page: one working shadow record over up to five shadow properties at once (box,
// line, text, picture and label shadows). Fields the kept shadows disagree on show undefined;
// a style that only boxes can take reaches only the box-like shadows.
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "sheets/CXNewPropSheet.h"

class CColorPicker;
class CXBoxShadowPicker;
class CXShdwDirPicker;

class ZT5WIZARD_API CXBaseShdwPage : public CXBasePropPage, public IDrawExtendedText {
public:
  static constexpr UINT IDD = 4039;
  enum : int {
    IDC_STYLE = 4081,
    IDC_DIRECTION = 4084,
    IDC_SHADOW_COLOR = 4082,
    IDC_HILITE_COLOR = 4083,
    IDC_HORIZONTAL = 4042,
    IDC_HORIZONTAL_SPIN = 4049,
    IDC_VERTICAL = 4043,
    IDC_VERTICAL_SPIN = 4088,
    IDC_WIDTH_MARK = 4634,
  };
  static constexpr int kMaxOffset = 100;  // points

  explicit CXBaseShdwPage(bool textVariant = false);
  ~CXBaseShdwPage() override;

  void setBoxShadow(vlx::XObj* object);
  void setLineShadow(vlx::XObj* object);
  void setTextShadow(vlx::XObj* object);
  void setImageShadow(vlx::XObj* object);
  void setLabelShadow(vlx::XObj* object);
  // Merges the kept shadows into the working record; called once all are handed over.
  void finishShadows();
  // With allLinked a conditional format drives every control.
  void enableShadowControls(bool allLinked, bool update);
  // The shadow kind the page shows and offers styles of: 1 box, 3 line, 5 text.
  int shownKind() const;
  // The kind the sheet's help and remembered page name: the first shadow kept.
  EXProperty keptKind() const;

  EPgType getPgType() override { return epgShadow; }
  EXProperty getXPropId() override { return XP_BOX_SHADOW; }
  XProperty* getXProperty() override { return nullptr; }
  bool fillApplyList(CStdPropList* list) override;
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;
  void clearFormat() override;
  void useSelection(XProperty* property) override;
  bool drawExtendedText(CXBasePicker* picker, CDC* dc, const CRect& content) override;

  const CShadowStyle& getWorking() const { return m_work; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT OnPickerChanged(WPARAM, LPARAM id);
  void OnHorizontalChanged() { offsetEdited(IDC_HORIZONTAL); }
  void OnVerticalChanged() { offsetEdited(IDC_VERTICAL); }
  void OnHorizontalLeft() { offsetLeft(IDC_HORIZONTAL); }
  void OnVerticalLeft() { offsetLeft(IDC_VERTICAL); }
  void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  LRESULT OnRedrawControls(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  using ShadowProp = XPtr<XProperty>;
  XProperty* referenceShadow() const;
  void emptyUnsetOffsets();
  void offsetEdited(int id);
  void offsetLeft(int id);
  void setOffsetText(int id, double inches, LONG bit);
  static ShadowProp keep(vlx::XObj* object, EXProperty kind);

  std::unique_ptr<CXBoxShadowPicker> m_style;
  std::unique_ptr<CXShdwDirPicker> m_direction;
  std::unique_ptr<CColorPicker> m_shadowColor;
  std::unique_ptr<CColorPicker> m_hiliteColor;
  CShadowStyle m_work;
  ShadowProp m_box, m_line, m_text, m_image, m_label;
  COLORREF m_undefinedColor;
  bool m_textVariant;
  bool m_allLinked = false;
  bool m_initialised = false;
  bool m_horizontalOver = false;
  bool m_verticalOver = false;
};
