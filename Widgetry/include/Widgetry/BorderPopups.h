#pragma once
// The chooser of a box's border style: twelve styles in four columns under an optional
// "No Border" row, with the drawing and the name of each style for the picker buttons.
#include <vector>

#include "Widgetry/CellPopup.h"

class IXBrdStReceiver {
public:
  virtual ~IXBrdStReceiver() = default;
  virtual void onEvBrdStSelected(int style) = 0;
  virtual void onEvBrdStHitCancel(int style) = 0;
  virtual void onEvSelChangeBrdSt(int style) = 0;
};

// Border styles as box styles store them: 0 none, 1 hair, 2-12 the single and multiple lines.
class CIcon;
using HICON = CIcon*;

class CBrdStPopup : public CXCellPopup {
public:
  struct Entry {
    int style;
    UINT nameId;
    UINT iconId;
  };
  static const std::vector<Entry> m_aBrdStyles;

  CBrdStPopup(IXBrdStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat, bool noBorder,
              bool visible);
  static CBrdStPopup* doBrdStPopup(IXBrdStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat,
                                   bool noBorder);
  // Draws the style at the rectangle's top-left corner (16 x 16 when small, else 32 x 32); true
  // also for a style that has no picture.
  static bool drawBrdStyle(CDC* dc, int style, const CRect& rect, bool small);
  // The style's icon at 16 x 16 when small, else at the desktop's icon size; null for a style not
  // in the table. The caller destroys it.
  static HICON getIconByBrdStyle(int style, bool small);
  static bool getBrdStName(int style, CString& name);

  IXBrdStReceiver* getBrdStReceiver() const { return m_receiver; }
  void releaseBrdStReceiver() { m_receiver = nullptr; }

protected:
  int getBrdSt(int cell) const { return cellValue(cell); }
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;
  int gridTop() const override;

private:
  IXBrdStReceiver* m_receiver;
};

#include "ZTChart/elements/styles/CZTShape.h"

class IXBoxShapeReceiver {
public:
  virtual ~IXBoxShapeReceiver() = default;
  virtual void onEvBoxShapeSelected(int shape) = 0;
  virtual void onEvBoxShapeHitCancel(int shape) = 0;
  virtual void onEvSelChangeBoxShape(int shape) = 0;
};

// The box shapes the chart library lists, three to a row, with their icons and names.
class CBoxShapePopup : public CXCellPopup {
public:
  CBoxShapePopup(IXBoxShapeReceiver* receiver, CPoint point, int shape, CWnd* parent, bool flat, bool visible);
  static CBoxShapePopup* doBoxShapePopup(IXBoxShapeReceiver* receiver, CPoint point, int shape, CWnd* parent,
                                         bool flat);
  // Draws the shape's icon at the rectangle's top-left corner (16 x 16 when small, else 32 x 32).
  static bool drawBoxShape(CDC* dc, int shape, const CRect& rect, bool small);
  // The shape's icon from the chart library, at 16 x 16 when small, else at 32 x 32. The caller
  // destroys it.
  static HICON getIconByBoxShape(int shape, bool small);
  static bool getBoxShapeName(int shape, CString& name);

  IXBoxShapeReceiver* getBoxShapeReceiver() const { return m_receiver; }
  void releaseBoxShapeReceiver() { m_receiver = nullptr; }

protected:
  int getBoxShape(int cell) const { return cellValue(cell); }
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  bool tintsPictures() const override { return false; }
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;
  void setWindowSize() override;
  int gridTop() const override { return 2 * m_margin; }
  int nextCell(UINT key) const override;

private:
  IXBoxShapeReceiver* m_receiver;
  std::vector<EBoxShape> m_shapes;
};
