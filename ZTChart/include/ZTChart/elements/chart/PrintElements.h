#pragma once
// The book pages of a printed or published chart: the cover, the contents over as many pages as
// its entries need, and the index of names in columns. Their texts, fonts and entries come from
// the publishing data interface; they draw in inches.
#include <utility>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/CZTPrintElem.h"

class CTextStyle;
class IElementView;

class ZTCHART_API CZTCover : public CZTPrintElem {
public:
  explicit CZTCover(const CDataInterfaceHolder& holder);
  int GetType() const override { return eztCover; }
  int GetPageType() const override { return kCover; }
  CString GetName() const override { return u"Cover"; }
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
};

// How the index's entries fill its pages.
struct ZTCHART_API CIndexGrid {
  int columns = 1;
  int rows = 1;
  int perPage = 1;
  double columnWidth = 0.0;
  double pitch = 0.0;
  double rowHeight = 0.0;
  int pages = 1;
};

class ZTCHART_API CZTIndex : public CZTPrintElem {
public:
  explicit CZTIndex(const CDataInterfaceHolder& holder);
  int GetType() const override { return eztIndex; }
  int GetPageType() const override { return kIndex; }
  CString GetName() const override { return u"Index"; }
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  void Layout();
  const CIndexGrid& GetGrid() const { return m_grid; }

  // The grid of entries over a page of width W and an entry area of the height, for the widest
  // and tallest entry, at most maxColumns columns (2 when 0 or less).
  static CIndexGrid ComputeGrid(double width, double areaHeight, double entryWidth, double rowHeight, int entries,
                                int maxColumns);
  // Row and column of the k-th entry of a page of `onPage` entries: across the rows, or down each
  // column first.
  static std::pair<int, int> EntryCell(int k, int onPage, int columns, bool downThenOver);

private:
  CIndexGrid m_grid;
  double m_areaTop = 0.0;
};

class ZTCHART_API CZTContent : public CZTPrintElem {
public:
  // The kinds of contents entries: 2 and 3 carry no page number.
  enum EContentRecType : int {
    kSubChartEntry = 1,
    kNoPageEntry = 2,
    kNoPageEntry2 = 3,
    kCoverEntry = 4,
    kContentsEntry = 5,
    kIndexEntry = 6
  };

  explicit CZTContent(const CDataInterfaceHolder& holder);
  int GetType() const override { return eztContent; }
  int GetPageType() const override { return kContents; }
  CString GetName() const override { return u"Content"; }
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  void Layout();
  int GetEntriesPerPage() const { return m_iPerPage; }

  // The indent of an entry of the level on a page of width W.
  static double Indent(int level, double width);
  // Entries that fit an area of the height at the line height; at least 1.
  static int EntriesPerPage(double areaHeight, double lineHeight);

  // The page text of an entry: its pages in the view's book, or, when the contents are shown
  // alone, the running number, which then advances.
  CString PageText(IElementView* view, int entry, int& running) const;

private:
  double m_lineHeight = 0.0;
  double m_areaTop = 0.0;
  int m_iPerPage = 1;
};

// The widths the header and footer parts are measured at on a page of width W: a side part a
// quarter, a centre part half, or the whole width when both side parts of its row are empty.
ZTCHART_API double HeaderFooterPartWidth(int part, double width, bool sidesEmpty);
