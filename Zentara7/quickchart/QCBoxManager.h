#pragma once
// The panel's box manager: the root of its box tree, tied to the host window through the host's
// services, and arranged as one stacked column in a tall panel and one row in a wide one. It
// paints through a composition buffer over a background buffer, both of which only grow.
#include <QImage>

#include "quickchart/QChBoxManager.h"

class CWnd;
class XChartApp;

namespace UIQCPanel {

class CQChTimers;

// What the host window offers the boxes.
class IControlMngr {
public:
  virtual ~IControlMngr() = default;
  // The hub the panel registered with; none without a panel.
  virtual XChartApp* GetApp() { return nullptr; }
  virtual CQChTimers* GetTimers() = 0;
  virtual CWnd* GetHostWindow() = 0;
  // Vertical pixels per inch of the host's screen, for fonts given in points.
  virtual int GetPixelsPerInchY() = 0;
  virtual void InvalidateHost(const QRegion& region) = 0;
  virtual void LockWindowUpdate() = 0;
  virtual void UnlockWindowUpdate() = 0;
  virtual void ShowDescription(int number) = 0;
};

class CQCBoxManager : public IQChBoxManager {
public:
  static constexpr DWORD kVerticalFlags = QCL_COLUMNS | QCL_STACKED | QCL_SINGLELINE;
  static constexpr DWORD kHorizontalFlags = QCL_ROWS | QCL_STACKED | QCL_SINGLELINE;

  // The background is the texture tiled, flipped at every other tile.
  explicit CQCBoxManager(IControlMngr* host, QImage texture = QImage());
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool Paint(QPainter* dc, const RECT* clip) override;
  bool OnResized(SIZE newSize, SIZE oldSize) override;
  // Paints the rectangle of the tree into the composition buffer, which it gives.
  const QImage& Compose(const RECT& rect);
  QSize BufferSize() const { return m_composition.size(); }
  UINT GetKind() const override { return 0x101; }
  void InvalidateRegion(const QRegion& region) override;
  // The description's height is in points.
  LONG RegisterFont(const LOGFONTW& font) override;

  IControlMngr* GetHost() const { return m_host; }
  void DetachHost() { m_host = nullptr; }
  bool IsVertical() const { return m_vertical; }
  // Stores the orientation, sets the flags and lets the sections resize (message 1061).
  void SetOrientation(bool vertical);

private:
  // Both buffers at least this large; false when they cannot be made.
  bool GrowBuffers(QSize size);
  IControlMngr* m_host;
  bool m_vertical = true;
  QImage m_composition, m_backdrop;
  QImage m_texture;
};

}  // namespace UIQCPanel
