#pragma once
// The chooser of the direction a shadow falls in: four pictures in a two-by-two grid, with the
// drawing and the name of each direction for the picker buttons.
#include <vector>

#include "Widgetry/CellPopup.h"

class IXShdwReceiver {
public:
  virtual ~IXShdwReceiver() = default;
  virtual void onEvShdwSelected(int style) = 0;
  virtual void onEvNoShdwSelected() = 0;
  virtual void onEvShdwHitCancel(int style) = 0;
  virtual void onEvSelChangeNoShdw() = 0;
  virtual void onEvSelChangeShdw(int style) = 0;
};

// Shadow kinds: 10 box shadows, 11 text shadows, 12 line shadows.
constexpr int kBoxShadows = 10, kTextShadows = 11, kLineShadows = 12;

// The shadow styles of one kind under a "No Shadow" row, each drawn as a sample.
class CIcon;
using HICON = CIcon*;

class CShdwPopup : public CXCellPopup {
public:
  struct Entry {
    int style;
    UINT nameId;
  };
  static const std::vector<Entry> m_aShdwStyles;
  static const std::vector<Entry> m_aTxtShdwStyles;
  static const std::vector<Entry> m_aLineShdwStyles;

  CShdwPopup(IXShdwReceiver* receiver, CPoint point, int style, CWnd* parent, int kind);
  static CShdwPopup* doShdwPopup(IXShdwReceiver* receiver, CPoint point, int style, CWnd* parent, int kind);
  // The style's sample for the kind, filling the rectangle; style -1 draws nothing.
  static bool drawShdwStyle(CDC* dc, int style, const CRect& rect, int kind);
  static bool getShdwName(int style, CString& name);
  // Entries of the kind's table, the none row included; 0 for a kind not known.
  static int getNumShdws(int kind);

  IXShdwReceiver* getShdwReceiver() const { return m_receiver; }
  void releaseShdwReceiver() { m_receiver = nullptr; }

protected:
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;
  bool keepsOpenOverAux() const override { return false; }
  int gridLeft(int column) const override;
  int gridTop() const override;
  void drawPictureIn(CDC* dc, int cell, const CRect& area, COLORREF ink) override;
  int pictureInset() const override { return 3; }

private:
  IXShdwReceiver* m_receiver;
  int m_kind;
  std::vector<Entry> m_table;
};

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
    UINT iconId;
  };
  // In cell order: up-left, up-right, down-left, down-right.
  static const std::vector<Entry> m_aShdwDirs;

  CShdwDirPopup(IXShdwDirReceiver* receiver, CPoint point, int direction, CWnd* parent, bool flat);
  static CShdwDirPopup* doShdwDirPopup(IXShdwDirReceiver* receiver, CPoint point, int direction, CWnd* parent,
                                       bool flat);
  // Draws the direction at the rectangle's top-left corner (16 x 16 when small, else 64 x 64).
  static bool drawShdwDir(CDC* dc, int direction, const CRect& rect, bool small);
  // The direction's icon at 16 x 16 when small, else at 64 x 64; null for a code not in the
  // table. The caller destroys it.
  static HICON getIconByShdwDir(int direction, bool small);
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
  // The pictures keep their magenta and grey.
  bool tintsPictures() const override { return false; }
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  IXShdwDirReceiver* m_receiver;
};
