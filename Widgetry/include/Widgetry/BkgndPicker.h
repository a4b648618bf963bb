#pragma once
// The fill button of box, directory and chart formats: a colour picker whose value is a whole
// background record. Its popup offers "Transparent" (no fill), the colours (solid fills), "More
// Fill Colors..." and "Fill Effects..." (gradient, texture or picture through the fill-effects
// sheet); the face shows the background as it will be painted.
#include "VLZtxx/records/CBackground.h"
#include "Widgetry/ColorPicker.h"

class CMyBkgndPicker : public CColorPicker {
public:
  explicit CMyBkgndPicker(bool alignToBox = false);

  CBackground& getBoxBkgnd() { return m_background; }
  void setBoxBkgnd(const CBackground& background) { m_background = background; }
  int getShowFlags() const { return m_showFlags; }
  void setShowFlags(int flags) { m_showFlags = flags; }
  void setAlignToBox() { m_alignToBox = true; }

  COLORREF GetColor() override { return m_background.color; }
  // A solid fill of the colour, with no alignment.
  void SetColor(COLORREF colour) override;

  void onEvDefaultColorSelected() override;
  void onEvHitCancel(COLORREF colour) override;
  void onEvFillEffectsSelected() override;
  bool isFillEffectsChoosen() override;

  // The fill-effects sheet run on a background (true when confirmed); installed by the sheet.
  using FillEffectsSheet = bool (*)(CBackground& background, CWnd* parent, int showFlags, bool alignToBox);
  static void SetFillEffectsSheet(FillEffectsSheet sheet);
  static FillEffectsSheet GetFillEffectsSheet();

protected:
  void doPopup(const CRect& windowRect) override;
  void drawBkgnd(CDC* dc, const CRect& content, UINT state) override;
  void drawWindowText(CDC* dc, const CRect& content, UINT state) override;
  LRESULT handleSelEndCancel(WPARAM wParam, LPARAM lParam) override;
  LRESULT handleSelChange(WPARAM wParam, LPARAM lParam) override;

private:
  void Redraw();

  CBackground m_background;
  bool m_alignToBox = false;
  int m_showFlags = 0;
};

void DDX_BkgndPicker(CDataExchange* dx, int id, CBackground& value);
