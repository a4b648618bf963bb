#pragma once
// The panel's visible controls: buttons with their states, fonts, colours and hover fades, and
// the text drawing they share.
#include <QImage>
#include <functional>
#include <map>

#include "quickchart/QChLayout.h"

class QFont;

namespace UIQCPanel {

// Text flags of QChDrawText.
enum : DWORD {
  QCT_CENTER = 0x1,
  QCT_RIGHT = 0x2,
  QCT_VCENTER = 0x4,
  QCT_BOTTOM = 0x8,
  QCT_WORDTRIM = 0x10,
  QCT_SINGLELINE = 0x20,
  QCT_NOCLIP = 0x100,
  QCT_MEASURE = 0x400,
};

// Draws or measures a text; answers the font height times the lines it filled, -1 on failure.
// Measuring makes the rectangle (x, y, x + width + 1, y + height) and draws nothing.
int QChDrawText(QPainter* g, const QFont* font, COLORREF colour, const std::u16string& text, RECT* rect, DWORD flags);

// Picture-button style bits.
enum : DWORD {
  QCB_WHITETRANSPARENT = 0x1000,
  QCB_PICTURE36 = 0x10000,
  QCB_PICTURE24 = 0x20000,
  QCB_PICTURE16 = 0x40000,
  QCB_PICTUREONLY = 0x100000,
  QCB_TEXTONLY = 0x200000,
  QCB_PICTUREANDTEXT = 0x300000,
  QCB_TEXTCLASS = 0xFF0000,
};

// A section's title over a texture strip, drawn once per size into a cache.
class CQChCaption : public IQChCaption {
public:
  CQChCaption(IQChBoxManager* manager, QImage texture);
  bool Paint(QPainter* dc, const RECT* clip) override;
  bool OnResized(SIZE newSize, SIZE oldSize) override;

private:
  void Rebuild(SIZE size);
  QImage m_texture;
  QImage m_cache;
  std::u16string m_cachedText;  // a text set after the last size change is drawn too
};

class IQChButton : public IQChBox {
public:
  using IQChBox::IQChBox;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool Paint(QPainter* dc, const RECT* clip) override;
  UINT GetKind() const override { return 4; }
  // Answers the previous state.
  virtual bool Enable(bool enable);
  bool IsEnabled() const { return m_enabled; }

protected:
  bool m_enabled = false;
};

class CQChButton : public IQChButton {
public:
  using Handler = std::function<LRESULT(CQChButton* button, UINT message, WPARAM wParam, LPARAM lParam)>;
  enum State : DWORD { kNormal = 0, kHot = 1, kArmed = 2, kDisabled = 4 };

  explicit CQChButton(IQChBoxManager* manager);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool Paint(QPainter* dc, const RECT* clip) override;
  UINT GetKind() const override { return 0x104; }
  LONG GetFontId() const override;
  COLORREF GetTextColor() const override;

  // One step of the hover and arm animation; answers whether to go on.
  virtual bool Animate();
  bool SetHot(bool hot);
  int GetDescription() const { return m_description; }
  void SetDescription(int number) { m_description = number; }
  void SetHandler(Handler handler) { m_handler = std::move(handler); }
  void SetCommand(UINT message, WPARAM wParam, LPARAM lParam) { m_command = {message, wParam, lParam}; }
  DWORD GetState() const;
  bool IsHot() const { return m_hot; }
  bool IsArmed() const { return m_armed; }
  bool IsPushed() const { return m_pushed; }

protected:
  void StartAnimation();

  struct Look {
    LONG fontId = -1;
    COLORREF colour = 0;
  };
  struct Command {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  int m_description = -1;
  bool m_pushed = false, m_armed = false, m_hot = false;
  std::map<DWORD, Look> m_states;
  Handler m_handler;
  Command m_command;
  int m_hoverStep = 1;  // 0 to 5
  int m_armStep = 0;    // 0 to 10
};

class CQChPicButton : public CQChButton {
public:
  CQChPicButton(IQChBoxManager* manager, QImage picture);
  bool Paint(QPainter* dc, const RECT* clip) override;
  bool GetLimits(SIZE* maximum, SIZE* minimum) const override;
  UINT GetKind() const override { return 0x204; }
  bool Animate() override;
  virtual void DrawContent(QPainter* g, DWORD style, const QFont* font, const RECT& text, const RECT& picture);
  int GetFade() const { return m_fade; }

  struct Layout {
    RECT picture{}, text{};
  };
  // Where the picture and the text go in the rectangle; measuring centres the text under the picture.
  Layout LayOut(const RECT& rect, bool measuring) const;

private:
  QImage m_picture;
  int m_fade = 0;  // 0 to 255
};

}  // namespace UIQCPanel
