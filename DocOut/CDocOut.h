#pragma once
// The Word publisher: the publishing steps only record what is wanted; the whole document is
// built at the finish and saved as a .docx package. Word itself is not needed, so the publisher
// is always ready unless the run is cancelled or already finished.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/richtext/RichHelper.h"
#include "model/WordDocument.h"
#include "vlx/IZTPublishInterface.h"

class CBackground;
class CDC;
class CTextStyle;
class IGlobalProgress;

// The Open XML version of Word that the written files are: 12.
int GetWordVersion();

// Header and footer parts: the list position of a part flag (1 left, 2 centre, 3 right), whether
// the flags name one part only, and the positions the flags name, left to right.
int HeaderFooterPartIndex(int flag, bool header);
bool IsSingleHeaderFooterPart(int flags);
std::vector<int> CollectHeaderFooterParts(int flags, bool header);

struct SSubchartPage {
  LONGLONG subChart = 0;
  LONGLONG chart = 0;
  CString title;
  CString chartFile;     // the sub-chart's picture (an enhanced metafile)
  CString backdropFile;  // the metafile of the whole printed page
  CString bookmark;      // "__<n>__" once the picture is bookmarked
};

class CDocOut final : public IZTPublishInterface {
public:
  explicit CDocOut(const CDataInterfaceHolder& holder);
  ~CDocOut();

  void Release(bool success) override;
  void AddCoverPage() override;
  void AddContents() override;
  void AddSubchart(LONGLONG subChartId, const WCHAR* title, LONGLONG chartId) override;
  void AddIndex() override;
  // 0 makes the run silent: the result is not shown. Nothing in the document changes.
  void SetOption(int32_t option) override { m_option = option; }

  bool IsReady() const;
  void ReportError(uint32_t code, const CString& meaning, const CString& description) const;
  void ReportMessage(const CString& text) const;

  // Page set-up and text formatting.
  void SetupPage();
  void LayoutPage();
  void SetupHeadingStyles();
  void SetBackground();
  docx::CRunFormat TextFormat(const CTextStyle& style) const;
  static int WordColorIndex(COLORREF colour);
  // The height of one line of text in the style, in points.
  static int GetTextLineHeight(const CTextStyle& style, CDC* dc);
  // The height of one line in the style as the document writes it, from the font's metrics.
  static double MeasureLineHeight(CTextStyle style);

  // The body: cover, contents heading and table, sub-chart pages.
  void BuildBody();
  void AddSubchartPage(SSubchartPage& page);
  // The title above a sub-chart's chart: its page-title pieces, or else its name.
  CString SubchartTitle(LONGLONG subChart) const;
  // The cover text as runs: each line feed (or carriage return and line feed) before further
  // text becomes a line break.
  static std::vector<docx::CRun> CoverRuns(const CString& text, const docx::CRunFormat& format);

  // Index and table of contents, filled once every page exists.
  void LinkIndexEntries();
  void BuildTableOfContents();
  const SSubchartPage* FindSubchartPage(LONGLONG id) const;
  // The PAGEREF fields, each a link, to the bookmarks of the sub-charts, separated by ",".
  std::vector<docx::CRun> PageReferences(const std::vector<LONGLONG>& ids) const;
  int PageCount() const { return m_pageCount; }

  // Headers and footers.
  void WriteHeadersFooters();
  // The pieces of the text-part list as runs: fields for page, pages, date and time.
  std::vector<docx::CRun> TextRuns(int position) const;

  const docx::CWordDocument& Document() const { return m_document; }
  const CDataInterfaceHolder& Holder() const { return m_holder; }
  const std::vector<SSubchartPage>& Pages() const { return m_pages; }
  double BodyLeft() const { return m_bodyLeft; }
  double BodyTop() const { return m_bodyTop; }
  double BodyWidth() const { return m_bodyWidth; }
  double BodyHeight() const { return m_bodyHeight; }
  double TitleHeight() const { return m_titleHeight; }
  double HeaderReserve() const { return m_headerReserve; }
  double FooterReserve() const { return m_footerReserve; }

private:
  // A progress text for one building step; the step is counted when the scope ends.
  class CProgressStep {
  public:
    CProgressStep(const CDocOut& publisher, const CString& text, bool step);
    ~CProgressStep();

  private:
    IGlobalProgress* m_progress;
    bool m_step;
  };

  IGlobalProgress* progress() const;
  void buildDocument();
  bool saveDocument(CString& path);
  void computeTitleReserve();
  void writeHeaderFooter(bool header, docx::CHeaderFooter& target) const;
  void addCover();
  void addIndex();
  void paginate();
  void addContentsHeading();
  bool writeSubchartTitle(const SSubchartPage& page);
  // The picture file as media of the document; -1, reported, when it cannot be read.
  int addMedia(const CString& path);
  // The page fill for the job's background record; none for a fill Word cannot take.
  std::optional<docx::CPageFill> pageFill(const CBackground& record, const CString& picture);

  CDataInterfaceHolder m_holder;
  bool m_done = false;
  bool m_pageMode = true;
  bool m_pictureMode = true;
  bool m_objectsNoted = false;
  int32_t m_option = 1;
  int32_t m_contentsTable = -1;
  int32_t m_indexTable = -1;
  int32_t m_nextBookmark = 1;
  bool m_coverWanted = false, m_contentsWanted = false, m_indexWanted = false;
  std::vector<SSubchartPage> m_pages;
  // 0 page title, 1 to 3 header left, centre, right, 4 to 6 footer left, centre, right.
  std::array<std::vector<CHFTag>, 7> m_textParts;
  // Where the body lands: the page of each block and of each bookmark, and the page count.
  std::vector<int> m_blockPages;
  // The sub-chart whose page each titled block opens: its contents entry is the sub-chart's name,
  // as in the other publishers' contents.
  std::map<size_t, LONGLONG> m_subchartHeadings;
  std::map<std::string, int> m_bookmarkPages;
  int m_pageCount = 1;
  docx::CWordDocument m_document;
  double m_bodyLeft = 0, m_bodyTop = 0, m_bodyWidth = 0, m_bodyHeight = 0;
  double m_headerReserve = 0, m_footerReserve = 0, m_titleHeight = 0;
};
