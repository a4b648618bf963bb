#pragma once
// The chooser of the direction a shadow falls in: four pictures in a two-by-two grid, with the
// drawing and the name of each direction for the picker buttons.
#include <vector>

#include "Widgetry/CellPopup.h"

class IXShdwDirReceiver {
public:
  virtual ~IXShdwDirReceiver() = default;
  virtual void onEvShdwDirSelected(int direction) = 0;
  virtual void onEvShdwDirHitCancel(int direction) = 0;
  virtual void onEvSelChangeShdwDir(int direction) = 0;
};

// Directions: 0 down-right, 1 down-left, 2 up-left, 3 up-right.
class CShdwDirPopup : public CXCellPopup {
public:
  struct Entry {
    int direction;
    UINT nameId;
  };
  // In cell order: up-left, up-right, down-left, down-right.
  static const std::vector<Entry> m_aShdwDirs;

  CShdwDirPopup(IXShdwDirReceiver* receiver, CPoint point, int direction, CWnd* parent, bool flat);
  static CShdwDirPopup* doShdwDirPopup(IXShdwDirReceiver* receiver, CPoint point, int direction, CWnd* parent,
                                       bool flat);
  // Draws the direction at the rectangle's top-left corner (16 x 16 when small, else 64 x 64).
  static bool drawShdwDir(CDC* dc, int direction, const CRect& rect, bool small);
  static bool getShdwDirName(int direction, CString& name);

  IXShdwDirReceiver* getShdwDirReceiver() const { return m_receiver; }
  void releaseShdwDirReceiver() { m_receiver = nullptr; }

protected:
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;
  int nextCell(UINT key) const override;
  bool keepsOpenOverAux() const override { return false; }
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  IXShdwDirReceiver* m_receiver;
};
