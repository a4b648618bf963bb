#pragma once
// Builds one presentation of a publishing run: the slides of the cover, contents, sub-charts and
// index, with the bookkeeping that later slides and the finish need (slide positions, pending
// links to sub-charts, slide-count fields). It writes into the in-memory presentation model,
// which the finish saves as a .pptx package; lengths are points.
//
// The data interface's names for what the slides read: GetCoverPageText (the cover title),
// GetCoverPageFont, GetContents1Font and GetContents2Font (the contents fonts of levels 1 and 2
// and of deeper levels), GetMaxContentsLevel, GetContentsItemType and GetContentsItemText,
// GetTemplateBackground (the background of the cover, contents and index slides),
// GetHeaderFooterTags and GetHeaderFooterTagsFor (a sub-chart's own and its page's header and
// footer pieces), GetMargins (the job's page margins), GetSubchartScale (the zoom that fits a
// sub-chart into a box), IsEmbeddedTypeZero (sub-charts as pictures) and
// GetLaunchAfterPublish (show the result).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/richtext/RichHelper.h"
#include "model/Presentation.h"
#include "SlidesOut/TemplatePackage.h"
#include "platform/gdi/CDC.h"

class CBackground;
class IGlobalProgress;
class ILocalProgress;

using STextPart = CHFTag;

class CSlideBuilder {
public:
  struct CSubchartID {
    LONGLONG chart = 0, subChart = 0;
    CString text;
  };
  struct CPagesTags {
    slides::CShape* shape;
    size_t run;
    int align;
    CTextStyle style;
    bool setAlign;
  };
  struct SHyperToContents {
    int slideIndex;
    slides::CHyperlink* contents;
    slides::CHyperlink* index;
  };
  struct SContentsEntry {
    int deepLevel = 0;
    int slideId = 0;
    bool groupStart = false;
    slides::CShape* label = nullptr;
    int kind = 0;
    std::vector<LONGLONG> subCharts;
  };
  struct CMargins {
    double top = 0, bottom = 36, left = 36, right = 36;
  };
  // Sizes in device pixels of the measuring context.
  struct CExtent {
    int cx = 0, cy = 0;
  };

  explicit CSlideBuilder(const CDataInterfaceHolder& holder);
  ~CSlideBuilder();

  // Presentation set-up.
  bool SetUp();
  // Preview: the builder works on a presentation it does not own.
  void AttachPresentation(slides::CPresentation* presentation);
  void SetTemplateApplied(bool applied) { m_bTemplate = applied; }
  void ReadSlideSize();
  bool QueueSubchart(LONGLONG subChart, LONGLONG chart, const CString& text);
  bool ApplyBackground(slides::CSlide* slide, const LONGLONG* subChart);
  bool AddSubchartPicture(slides::CSlide* slide, LONGLONG toDraw, LONGLONG toRecord);
  slides::CHyperlink* AddNavigationLink(slides::CSlide* slide, float left, float top, bool toContents);
  void FillPageCountFields();
  // The error goes to the run's messages (string 10203).
  void ReportComError(uint32_t code, const CString& meaning, const CString& description);

  // Slide text.
  bool ApplyTextStyle(slides::CShape* shape, const CString& text, const CTextStyle* style, bool setAlign, int align,
                      bool setText);
  bool FillShapeText(const CString& text, slides::CShape* shape, const CTextStyle* style, bool setAlign, int align,
                     const std::vector<STextPart>* parts);
  void ReadTemplateBodyFont(slides::CSlide* slide, CTextStyle* style);
  bool FitTextInBox(LOGFONT font, CString& text, int width, int& height);
  CExtent MeasureLines(const LOGFONT& font, const CString& text);
  CExtent FitEntryText(const LOGFONT& font, CString& text, int width, const CString& suffix);
  void FormatShapeBatch(slides::CSlide* slide, const CTextStyle* style);
  void FormatEntryShapes(slides::CSlide* slide, const CTextStyle* style, const int* count);
  void ColourLinkShapes(slides::CSlide* slide, const std::vector<int>* list);
  // The height of the frame that fits its text (insets included), and the width of the text alone.
  double BoundHeight(const slides::CShape* shape);
  double BoundWidth(const slides::CShape* shape);

  // Slides.
  bool AddCoverSlide();
  bool AddContentsSlides(int first);
  void AddIndexSlides();
  void AddIndexSlide(int& next, int total, int columns);
  int AddIndexRow(int next, int top, slides::CSlide* slide, int column);
  int AddIndexEntry(int entry, slides::CSlide* slide, int x, int y, int width, int boxHeight, int* count,
                    std::vector<int>* list);
  int AddSubchartSlide(LONGLONG subChart, LONGLONG chart);
  bool AddHeaderFooter(slides::CSlide* slide, LONGLONG subChart, bool& hasHeader, bool& hasFooter);

  // The address a link's text stands for: mail addresses and bare web addresses get their scheme;
  // empty for what a published document does not follow (a script, another program's scheme).
  static std::string LinkAddress(const CString& target);

  // Finishing.
  void BuildQueuedSubcharts(const CString& text, bool index);
  bool UpdateContentsNumbers();
  void Finish(bool success, bool silent);

  // What the tests and the preview read.
  const slides::CPresentation& Presentation() const { return *m_pres; }
  slides::CPresentation& Presentation() { return *m_pres; }
  int FirstContentsSlide() const { return m_nFirstContentsSlide; }

private:
  IGlobalProgress* global() const;
  void message(const CString& text) const;
  void localRange(int upper) const;
  void localText(const CString& text) const;
  void localStep() const;
  // The job's output path, as a .pptx path.
  void readOutputPath();
  void applyTemplate(const CString& path);
  slides::CSlide* addSlide(int layout);
  // The contents entry's font as the contents slides measure it.
  CTextStyle contentsStyle(bool deep) const;
  CTextStyle titleStyle() const;
  CTextStyle defaultStyle() const;
  void selectFont(const LOGFONT& font);
  // The font a frame's text is measured in: its first run's, else the layout's size in our face.
  LOGFONT frameFont(const slides::CShape* shape) const;
  CSize extent(const CString& text) const;
  void addPictureLinks(slides::CSlide* slide, const slides::CShape& picture, const CString& metafile);
  void addContentsNumbers(int run, int entry, slides::CSlide*& current, int& backLinkSlide, const CTextStyle& style);
  bool save();

  bool m_bInSubchart = false;
  CDataInterfaceHolder m_data;
  ILocalProgress* m_pLocal = nullptr;
  std::unique_ptr<slides::CPresentation> m_own;
  slides::CPresentation* m_pres = nullptr;
  std::unique_ptr<slides::CTemplatePackage> m_design;
  int m_nSlideHeight = 540, m_nSlideWidth = 720;
  std::vector<int> m_pLevelX;
  int m_nContentsRuns = -1;
  std::vector<std::unique_ptr<std::vector<SContentsEntry>>> m_contentsRuns;
  CString m_outputPath;
  std::vector<SHyperToContents> m_navLinks;
  std::map<LONGLONG, int> m_subchartSlides;
  std::vector<CPagesTags> m_pageCountFields;
  std::vector<CSubchartID> m_queue;
  std::vector<LONGLONG> m_pictured;
  int m_nCoverSlide = -1, m_nFirstContentsSlide = -1, m_nFirstIndexSlide = -1;
  float m_fHeaderBottom = 0, m_fFooterTop = 0;
  int m_nHeaderParts = -1, m_nFooterParts = -1;
  bool m_bTemplate = false;
  bool m_bBandAlign = false;
  CString m_picturePath;
  int m_nEntryShapes = 0;
  std::vector<int> m_linkShapes;
  std::vector<std::pair<slides::CHyperlink*, LONGLONG>> m_pendingLinks;
  int m_nBatchFirst = 0, m_nBatchLast = 0;
  CTextStyle m_templateStyle;
  bool m_bQueueBuilt = false;
  bool m_bClampTemplateFont = false;
  // What stands process-wide in the original: one run per builder here.
  CDC m_measure;
  std::unique_ptr<CFont> m_font;
  CMargins m_margins;
  int m_contentsRun = -1;
  bool m_groupStart = false;
  bool m_objectsNoted = false;
};
