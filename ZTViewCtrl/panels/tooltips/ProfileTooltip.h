#pragma once
// The callout bubble of the profile tooltips: the profile's box style and shadow style, a blurred
// soft shadow and a pointer on its left side; the hovered element stays highlighted while it is
// up. Derived renderers fill the bubble with the profile.
#include <QImage>

#include "VLZtxx/records/CShadowStyle.h"
#include "panels/tooltips/ZTBaseTooltip.h"
#include "vlx/XChReports.h"

class CBoxStyle;

class CProfileTooltip : public CZTBaseTooltip {
public:
  static constexpr int kScreenDpi = 96;

  CProfileTooltip();
  void getSizeForRendering(CSize& size) override;
  void renderToolTip(CDC* dc, const CRect& rect) override;
  void OnHideTooltip() override;
  void OnItemsChanged(XUpdator* updator) override;

  virtual void SetProfile(XChProfile* profile) { m_profile = profile; }
  XChProfile* GetProfile() const { return m_profile.get(); }
  virtual void SetView(CWnd* view) { m_pView = view; }
  virtual CWnd* GetView() const { return m_pView; }
  // Paints the profile into the bubble's content rectangle.
  virtual void renderContent(const CRect& rect) { (void)rect; }
  virtual int GetArrowSize() const { return 15; }
  // 0: the pointer on the left; 1: on the right.
  virtual int GetArrowSide() const { return 0; }
  virtual void getContentSize(CSize& size) { size = CSize(0, 0); }

  int GetVerticalMargin() const { return m_verticalMargin; }
  bool IsHighlighted() const { return m_bHighlighted; }

  // Pixels inside the frame of a box style's border kind.
  static int BorderInset(int borderStyle);
  // How far the bubble's content moves in from each side to leave room for the shadow, in pixels.
  static CRect ShadowMargin(const CShadowStyle& shadow, double dpiX, double dpiY);
  // Every pixel becomes the mean colour of the square around it reaching radius - 1 pixels each
  // way, cut at the edges; the alpha byte becomes 0. False for an image that is not 32-bit.
  static bool Blur(QImage& image, int radius);

protected:
  void ReadStyles(CBoxStyle& box, CShadowStyle& shadow) const;
  // Moves the bubble up by about half its height for content that high, so that its pointer
  // points at the display point.
  CSize CenteredOffset(int contentHeight) const;
  // The colour of the first item's fill, opaque; white without items.
  COLORREF FillColor() const;

  int m_verticalMargin = 0;
  XPtr<XChProfile> m_profile;
  CWnd* m_pView = nullptr;
  bool m_bHighlighted = false;

private:
  void Highlight(bool on);
  void DrawSoftShadow(CDC* dc, const CRect& bubble, CShadowStyle& shadow, const CRect& margin);
  void DrawBubble(CDC* dc, const CRect& content, int inset, CBoxStyle& box);
};
