#pragma once
// The Font and Alignment pages of the format sheets. Both edit one working copy of a text record;
// only the font page writes it into the property, and only the fields the user set (or that were
// equal over the whole selection) reach it.
#include <memory>

#include "sheets/CXNewPropSheet.h"

class CColorPicker;

class CXAlgnPg;

class ZT5WIZARD_API CXTxtStgPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4044;
  enum : int {
    IDC_FACE = 4064,
    IDC_STYLE = 4065,
    IDC_SIZE = 4066,
    IDC_COLOR = 4050,
    IDC_UNDERLINE = 4060,
    IDC_STRIKE_OUT = 4057,
    IDC_WIDTH_MARK = 4642,
  };
  static constexpr int kMaxSize = 1638;

  explicit CXTxtStgPg(XProperty* property);
  ~CXTxtStgPg() override;

  EPgType getPgType() override { return epgFont; }
  XProperty* getXProperty() override { return m_property.get(); }
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;
  void setXProperty(XProperty* property) override;
  BOOL OnKillActive() override;

  void setAlignmentPage(CXAlgnPg* page) { m_alignment = page; }
  CTextStyle& getWorking() { return m_work; }
  // The available fields of the edited property.
  LONG available() const;
  // The working record into the sheet's sample, and the preview redrawn.
  void workingChanged();

protected:
  BOOL OnInitDialog() override;
  void OnFaceSelected();
  void OnStyleSelected();
  void OnSizeSelected();
  void OnFaceEdited();
  void OnStyleEdited();
  void OnSizeEdited();
  void OnUnderline();
  void OnStrikeOut();
  LRESULT OnColour(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CString itemText(int id) const;
  void loadControls();
  void saveControls();
  void refreshChecks();
  void setStyleItem(int item);
  void toggle(int id, BYTE& value, LONG bit);

  XPtr<XProperty> m_property;
  CTextStyle m_work;
  std::unique_ptr<CColorPicker> m_color;
  CXAlgnPg* m_alignment = nullptr;
  bool m_initialised = false;
  bool m_loading = false;
  bool m_sampleVisible = true;
  bool m_negativeHeight = false;
};

class ZT5WIZARD_API CXAlgnPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4445;
  enum : int {
    IDC_LEFT = 4783,
    IDC_CENTRE = 4784,
    IDC_RIGHT = 4785,
    IDC_TOP = 4781,
    IDC_MIDDLE = 4782,
    IDC_BOTTOM = 4708,
    IDC_HORIZONTAL = 4068,
    IDC_VERTICAL = 4069,
    IDC_WORD_WRAP = 4067,
    IDC_LIMIT = 4739,
    IDC_WIDTH_MARK = 4093,
  };

  explicit CXAlgnPg(CXTxtStgPg* font);

  EPgType getPgType() override { return epgAlignment; }
  XProperty* getXProperty() override { return m_font->getXProperty(); }
  bool isDirty() override { return m_font->isDirty(); }
  void setDirty(bool dirty) override { m_font->setDirty(dirty); }
  bool doApply() override { return false; }
  void drawSample(CDC* dc, const CRect& rect) override { m_font->drawSample(dc, rect); }
  void refreshFromStyle(const CTextStyle& style);

protected:
  BOOL OnInitDialog() override;
  void OnAlignment(UINT id);
  void OnWordWrap();
  void OnLimit();
  DECLARE_MESSAGE_MAP()

private:
  void refreshButtons();
  void refreshWrap();

  CXTxtStgPg* m_font;
  bool m_initialised = false;
  bool m_limitAllowed = true;
};
