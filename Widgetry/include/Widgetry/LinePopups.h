#pragma once
// The choosers of a line's arrows, dash style and width, with the drawing and the name of each
// choice that the picker buttons and the toolbars show on their faces.
//
// Line widths are held in inches, as the records hold them; points appear only in the names and
// in the custom-width dialog.
#include <vector>

#include "Widgetry/CellPopup.h"
#include "ZTViewCtrl/HelpDlg.h"

class IXArrowReceiver {
public:
  virtual ~IXArrowReceiver() = default;
  virtual void onEvArrowSelected(int code) = 0;
  virtual void onEvArrowCancel(int code) = 0;
  virtual void onEvSelChangeArrow(int code) = 0;
};

class IXLnStReceiver {
public:
  virtual ~IXLnStReceiver() = default;
  virtual void onEvLnStSelected(int style) = 0;
  virtual void onEvLnStHitCancel(int style) = 0;
  virtual void onEvSelChangeLnSt(int style) = 0;
};

class IXLnWdReceiver {
public:
  virtual ~IXLnWdReceiver() = default;
  virtual void onEvLnWdSelected(int type, double widthInches) = 0;
  virtual void onEvLnWdCustomSelected(double widthInches) = 0;
  virtual void onEvLnWdHitCancel(double widthInches) = 0;
  virtual void onEvSelChangeLnWd(int type) = 0;
};

// A choice of the line popups: its value, the id of its name and, for widths, inches.
struct CLineChoice {
  int code;
  UINT nameId;
  double inches;
  UINT iconId = 0;
};
class CIcon;
using HICON = CIcon*;

// Arrow codes: 0 none, 1 at the beginning, 2 at the end, 3 at both ends.
class CArrowPopup : public CXCellPopup {
public:
  static const std::vector<CLineChoice> m_aArrows;
  static const std::vector<CLineChoice> m_aOnlyEndArrows;
  // Process-wide: only "None" and "End" are offered (the connectors page sets it while open).
  static bool m_stOnlyEndArrow;

  CArrowPopup(IXArrowReceiver* receiver, CPoint point, int code, CWnd* parent, bool flat, bool visible);
  // The popup shown; null when its window could not be made.
  static CArrowPopup* doArrowPopup(IXArrowReceiver* receiver, CPoint point, int code, CWnd* parent, bool flat);
  static void SetOnlyEndArrow(bool only) { m_stOnlyEndArrow = only; }
  // Draws the code's picture at the rectangle's top-left corner (16 x 16 when small, else
  // 96 x 24); true also for a code that has none.
  static bool drawArrow(CDC* dc, int code, const CRect& rect, bool small);
  // The code's icon at 16 x 16 when small, else at 96 x 24; null for a code not in the active
  // table. The caller destroys it.
  static HICON getIconByArrow(int code, bool small);
  static bool getArrowName(int code, CString& name);

  IXArrowReceiver* getArrowReceiver() const { return m_receiver; }
  void releaseArrowReceiver() { m_receiver = nullptr; }

protected:
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;

private:
  IXArrowReceiver* m_receiver;
  // Fixed when the popup is made.
  std::vector<CLineChoice> m_table;
};

// Line styles are pen styles: 5 no line, 73728 solid, 73730 dotted, 73729 dashed.
constexpr int kNoLineStyle = 5;

class CLnStPopup : public CXCellPopup {
public:
  static const std::vector<CLineChoice> m_aLnStyles;

  CLnStPopup(IXLnStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat, bool noLine, bool visible);
  static CLnStPopup* doLnStPopup(IXLnStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat,
                                 bool noLine);
  bool isSupportNoLine() const { return HasNoneRow(); }
  static bool drawLnStyle(CDC* dc, int style, const CRect& rect, bool small);
  // As getIconByArrow, over the four styles.
  static HICON getIconByLnStyle(int style, bool small);
  static bool getLnStName(int style, CString& name);

  IXLnStReceiver* getLnStReceiver() const { return m_receiver; }
  void releaseLnStReceiver() { m_receiver = nullptr; }

protected:
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;
  // Without the "No Line" row the moves wrap inside the grid.
  int nextCell(UINT key) const override;

private:
  IXLnStReceiver* m_receiver;
};

// Width types: 0 hair, 1-7 the fixed widths 0.5 to 6 points, 8 custom.
constexpr int kCustomWidthType = 8;

class CLnWdPopup : public CXCellPopup {
public:
  static const std::vector<CLineChoice> m_aLnWds;

  CLnWdPopup(IXLnWdReceiver* receiver, CPoint point, double inches, CWnd* parent, bool flat, bool visible);
  static CLnWdPopup* doLnWdPopup(IXLnWdReceiver* receiver, CPoint point, double inches, CWnd* parent, bool flat);

  // The first type whose width lies within 0.1 point of the width; custom when none does. The
  // snapped width is the table's width, or the width itself for the custom type.
  static int findWdType(double inches, double* snapped = nullptr);
  // The table width of the type: -1 for the custom type, 0 for a type not in the table.
  static double getWdDbl(int type);
  // The table width, or the popup's own width for the custom type.
  double findWdVal(int type) const;
  static bool drawLnWd(CDC* dc, int type, const CRect& rect, bool small);
  // As getIconByArrow, over the width types.
  static HICON getIconByLnWd(int type, bool small);
  static bool drawLnWd(CDC* dc, double inches, const CRect& rect, bool small);
  static bool getLnWdName(int type, CString& name);
  static bool getLnWdName(double inches, CString& name);

  double GetOwnWidth() const { return m_inches; }
  IXLnWdReceiver* getLnWdReceiver() const { return m_receiver; }
  void releaseLnWdReceiver() { m_receiver = nullptr; }

  // Runs the custom-width dialog: true with the width in inches after OK. Tests replace it.
  using CustomWidthRunner = bool (*)(double startInches, CWnd* parent, double& chosenInches);
  static void SetCustomWidthRunner(CustomWidthRunner runner);

protected:
  int cellValue(int cell) const override;
  CString cellName(int cell) const override;
  void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) override;
  void reportChange(int value) override;
  void reportEnd(bool accepted, int value) override;

private:
  IXLnWdReceiver* m_receiver;
  double m_inches;
};

// "Custom Line Width": one width in points, 0 to 72.
class CLnWdDlg : public CHelpDlg {
public:
  enum { IDD = 5600, IDC_WIDTH = 5601 };
  CLnWdDlg(double inches, CWnd* parent);
  int GetHelpID() override { return 84; }
  double GetPoints() const { return m_points; }
  double GetInches() const { return m_points / 72.0; }

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  double m_points;
};
