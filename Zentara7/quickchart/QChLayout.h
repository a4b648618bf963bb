#pragma once
// Boxes that arrange other boxes in lines: rows filled left to right or columns top to bottom,
// with a caption above (and optionally one below) and the groups their buttons are put in.
#include <map>

#include "quickchart/QChBox.h"

namespace UIQCPanel {

// Layout flags: the direction in the low four bits, then how the cells are sized.
enum : DWORD {
  QCL_ROWS = 2,
  QCL_COLUMNS = 4,
  QCL_DIRECTION = 0xF,
  QCL_STACKED = 0x1000,
  QCL_UNIFORM = 0x2000,
  QCL_SINGLELINE = 0x4000,
};

// A section's title: its limits never bind, and a change of height tells the parents.
class IQChCaption : public IQChBox {
public:
  using IQChBox::IQChBox;
  bool GetLimits(SIZE* maximum, SIZE* minimum) const override;
  void SetLimits(POINT, POINT) override {}
  UINT GetKind() const override { return 8; }
  virtual LONG GetHeight() const { return m_height; }
  virtual void SetHeight(LONG height);

protected:
  LONG m_height = 7;
};

class IQChLayout : public IQChBox {
public:
  using IQChBox::IQChBox;

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void GetClientRect(RECT* out) override;
  void Arrange(RECT* rect, WPARAM flags) override;
  UINT GetKind() const override { return 2; }

  virtual IQChBox* CreateGroup();
  virtual IQChBox* GetItem(int index) const;
  virtual int IndexOf(IQChBox* box) const;
  virtual bool RemoveItemAt(int index);
  virtual bool RemoveItem(IQChBox* box);
  virtual void PlaceCaptions();
  virtual void SetCaption(IQChBox* caption, bool bottom);
  virtual void SetHSpacing(LONG spacing);
  virtual void SetVSpacing(LONG spacing);
  // -1 puts the box in front, an index at or past the end behind the last item.
  virtual void InsertItem(IQChBox* box, int index);

  // The group of a number, made and added as a child when the number is first used.
  IQChBox* GroupOf(int number);
  int ItemCount() const { return int(m_items.size()); }
  DWORD GetLayoutFlags() const { return m_flags; }
  void SetLayoutFlags(DWORD flags) { m_flags = flags; }
  LONG GetHSpacing() const { return m_hSpacing; }
  LONG GetVSpacing() const { return m_vSpacing; }
  IQChBox* TopCaption() const { return m_topCaption.get(); }

protected:
  void Rearrange();
  LONG CaptionHeight(const XPtr<IQChBox>& caption) const;

  std::vector<XPtr<IQChBox>> m_items;
  XPtr<IQChBox> m_topCaption, m_bottomCaption;
  DWORD m_flags = 0;
  LONG m_hSpacing = 2, m_vSpacing = 2;
  std::map<int, XPtr<IQChBox>> m_groups;
};

}  // namespace UIQCPanel
