#pragma once
// The panel's sections: a titled, framed layout with its buttons by item index and the groups
// they click in, and the arrangements of the Add, Move and Edit sections. A section paints from
// a picture of its background, made again whenever its size changes.
#include <QImage>

#include "quickchart/QChLayout.h"

namespace UIQCPanel {

class CQChLayout : public IQChLayout {
public:
  static constexpr int kButtons = 6;
  static constexpr LONG kInset = 7;

  explicit CQChLayout(IQChBoxManager* manager);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool Paint(QPainter* dc, const RECT* clip) override;
  bool OnResized(SIZE newSize, SIZE oldSize) override;
  void GetClientRect(RECT* out) override;
  IQChBox* CreateGroup() override;
  UINT GetKind() const override { return 0x102; }
  const QImage& Background() const { return m_cache; }

  // Arranges the items in the client rectangle.
  virtual void Rearrange();
  // The limits of a tall (vertical) or wide panel; run when the manager's orientation changes.
  virtual void ApplySizeRule(bool vertical);
  // Keeps the button under its index and puts it into the group of the number.
  void SetButton(int index, IQChBox* button, int group);
  IQChBox* GetButton(int index) const;
  int GetDescription() const { return m_description; }
  void SetDescription(int number) { m_description = number; }

  // The hook of message 1061: the section follows the manager's orientation.
  static bool SizeRuleHook(IQChBox* box, UINT message, WPARAM, LPARAM, struct QChHookMessage*);

protected:
  // The client rectangle of an outer one, and back.
  RECT ClientOf(const RECT& outer) const;
  RECT OuterOf(const RECT& client) const;
  // Places a button in a cell; answers the rectangle it took.
  RECT PlaceIn(IQChBox* button, RECT cell, WPARAM flags);
  // What the background holds beyond its fill and frame, in the section's own coordinates.
  virtual void DrawBackground(QPainter&) {}
  void RebuildBackground();

  int m_description = 0;
  QImage m_cache;
  XPtr<IQChBox> m_buttons[kButtons];
};

class CQChAddLayout : public CQChLayout {
public:
  using CQChLayout::CQChLayout;
  void Arrange(RECT* rect, WPARAM flags) override;
  UINT GetKind() const override { return 0x202; }

protected:
  // A small chart behind the buttons: the selected box between its co-workers, joined to its
  // manager, subordinate and assistant, and the line before Delete.
  void DrawBackground(QPainter& g) override;
};

// Move and Edit are as high as their content.
class CQChContentLayout : public CQChLayout {
public:
  using CQChLayout::CQChLayout;
  bool Place(const RECT* rect, RECT* out, bool notify) override;
};

class CQChMoveLayout : public CQChContentLayout {
public:
  using CQChContentLayout::CQChContentLayout;
  void Arrange(RECT* rect, WPARAM flags) override;
  UINT GetKind() const override { return 0x302; }
  void ApplySizeRule(bool vertical) override;
};

class CQChDesignLayout : public CQChContentLayout {
public:
  using CQChContentLayout::CQChContentLayout;
  void Arrange(RECT* rect, WPARAM flags) override;
  UINT GetKind() const override { return 0x402; }
  void ApplySizeRule(bool vertical) override;
  bool IsTwoColumns() const { return m_twoColumns; }
  void SetTwoColumns(bool on) { m_twoColumns = on; }

private:
  bool m_twoColumns = false;
};

}  // namespace UIQCPanel
