#pragma once
// The profile grid made to sit in a cell of a composite profile or in a tab: the profile's name
// as a caption above the rows, a frame around the cell from the cell's box style, and the size it
// wants for all its rows and columns. Everything else is the grid's.
#include <memory>

#include "panels/ProfileCtl.h"

class CStandardProfileControl : public CProfileCtl, public ICellControl {
public:
  static constexpr UINT kId = 13025;
  // Room kept round the rows inside the window, and below a caption's text.
  static constexpr int kMargin = 5, kCaptionPadding = 10;

  CStandardProfileControl();
  ~CStandardProfileControl() override;
  // A child of the parent, without scroll bars.
  using CProfileCtl::Create;
  BOOL Create(CWnd* parent);

  // The grid's, and the caption becomes the profile's name.
  void SetProfile(XChProfile* profile) override;

  // ICellControl
  void Draw(CDC* dc, const RECT& rect) override;
  int GetHeight() override;
  int GetWidth() override;
  IProfileControl* GetProfileControl() override { return this; }
  // The frame of the cell and the ground of the caption.
  void SetBoxStyle(CBoxStyle* style) override;
  CBoxStyle* GetBoxStyle() override { return m_cellBoxStyle; }
  void SetTextStyle(CTextStyle* style) override;
  CTextStyle* GetTextStyle() override { return m_captionTextStyle; }

  // Moves the window inside the cell's frame, as high as its caption and rows ask.
  void Place(const CRect& cell);
  const CString& GetCaption() const { return m_caption; }
  // 0 without a caption text or style.
  int CaptionHeight(int width) const;
  void DrawCaption(CDC* dc, const CRect& rect);
  int CellAreaWidth() override;
  // After the window was moved or sized: the caption and the value column follow its width.
  void FitToWindow();

private:
  class CCaptionStrip;
  int RowsHeight();
  int ColumnsWidth();
  // The caption strip and the margins follow the caption's height.
  void UpdateCaption();

  CBoxStyle* m_cellBoxStyle = nullptr;
  CBoxStyle* m_captionBoxStyle = nullptr;
  CTextStyle* m_captionTextStyle = nullptr;
  CString m_caption;
  std::unique_ptr<CCaptionStrip> m_strip;
};
