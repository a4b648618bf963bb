#pragma once
// Conversions of rich text and its field tags, all on the calling thread's hidden rich text
// (CAuxRichEdit). A thread that used rich text calls ReleaseRichEdit before it ends. The fields
// whose tags are found and filled are those of the list a caller passes.
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/richtext/AuxRichEdit.h"
#include "ZTChart/richtext/FieldTags.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/CString.h"

class CDC;
class CShadowStyle;
struct CDRect;
class XChSubChart;
namespace Gdiplus {
class Graphics;
}

// A header or footer run: plain text (tag -1) or a field's value (tag = its kind). The
// publishing data interface hands these out, so it stands outside the helper.
struct ZTCHART_API CHFTag {
  CString text;
  CTextStyle style;
  int32_t tag = -1;
};

class ZTCHART_API CRichHelper {
public:
  // A field tag found in the text, its format tag included.
  struct CHARRANGEEX {
    int32_t cpMin;
    int32_t cpMax;
    uint16_t wKerning;  // (kind + 1) * 1000
    uint16_t wFormat;   // 0 for none
  };

  // A piece of rich text in one format; bTag marks a field tag.
  struct CRichRange {
    CTextStyle style;
    int32_t cpMin = 0;
    int32_t cpMax = 0;
    bool bTag = false;
  };
  using CHFTag = ::CHFTag;

  // The calling thread's rich text, made or re-made so that its wrapping is the one asked for.
  static CAuxRichEdit& GetAuxiliaryRichWnd(bool wordWrap);
  static CAuxRichEdit& GetCurrentAuxiliaryRichWnd();
  static void ReleaseRichEdit();

  static void ConvertRTFToText(CString& text);
  static void ConvertTextToRTF(CString& text, const CTextStyle& style);
  static void ConcatenateRTF(const CString& first, const CString& second, CString& result);

  // With a sub-chart the tags of the kind become their values; `remove` drops them.
  static bool ExposeTag(CAuxRichEdit& edit, EAutoTextTag kind, XChSubChart* subChart, bool remove, const IFieldTagList& list);
  static bool ExposeTag(CString& rtf, EAutoTextTag kind, XChSubChart* subChart, bool remove, const IFieldTagList& list);
  // Every kind but the excluded ones, on the current rich text.
  static bool ExposeTags(XChSubChart* subChart, const IFieldTagList& list, const EAutoTextTag* excluded, int excludedCount);
  static bool ExposeTags(CString& rtf, XChSubChart* subChart, const IFieldTagList& list);
  // Leaves the page and sub-chart tags, which the publisher fills per page.
  static bool ExposePublishTags(CString& rtf, XChSubChart* subChart, const IFieldTagList& list);

  static bool IsRTFTextContainsDateTags(const CString& rtf, const IFieldTagList& list);
  static bool GetFirstDateFormat(const CString& rtf, WORD& format, const IFieldTagList& list);
  static bool FormatDateTags(CString& rtf, WORD format, const IFieldTagList& list);

  // Every field tag of the list in the document, with its format tag; appended.
  static void FindTagRanges(const QTextDocument& document, std::vector<CHARRANGEEX>& ranges, const IFieldTagList& list);

  // Runs of one format each, field tags marked; appended to `ranges`.
  static void GetRichRangeList(const CString& rtf, std::vector<CRichRange>& ranges, const IFieldTagList& list);
  static void CreateRichTextFromRichRangeList(CString& out, const CString& text, const CTextStyle& base,
                                              const std::vector<CRichRange>& ranges);
  // The runs of a header or footer with its tags replaced by their values for the sub-chart.
  static void FillHFTagsArray(std::vector<CHFTag>& tags, const CString& rtf, XChSubChart* subChart, const IFieldTagList& list);
  // Keeps only face, size, colour, bold, italic and plain underline per character and one
  // alignment (the given one when `forceAlignment`); false, with `rtf` unchanged, when no
  // printable character is left.
  static bool GetSimplifiedRTFText(CString& rtf, bool forceAlignment, WORD alignment);

  // For a wrapping style: every run of spaces where the text wraps at the size's width becomes a
  // paragraph break, and spaces before a paragraph mark go. False for other styles or no text.
  static bool PrepareRTFTextForPublish(const CTextStyle& style, CString& rtf, CSize size);

  // The size, in screen pixels, that the text needs within `maximum`; a wrapping style never breaks
  // a word, so a word wider than the maximum widens the text. False for an empty text.
  static bool GetRTFSize(const CTextStyle& style, const CString& rtf, CSize maximum, CSize& size, int* lines);
  // Draws the text into `rect` (device units of `target`), inset 4 twips left and right.
  static void DrawRTFText(CAuxRichEdit& edit, CDC* dc, CDC* target, const CRect& rect);
  static void DrawRTFText(CDC* dc, bool wordWrap, const CString& rtf, const CRect& rect);
  // Into `rect`, inches in the graphics' world space, with the text's shadow below it; through a
  // metafile image or straight onto the graphics' device. The scale affects only the shadow.
  static void DrawRTFText(Gdiplus::Graphics* g, const CTextStyle& style, const CString& rtf, const CDRect& rect, double scale,
                          bool viaMetafile, const CShadowStyle* shadow);

protected:
  static int GetMaxWordLength();
  // Device pixels of `rect`: the world translation added, times the context's or the graphics' resolution.
  static CDRect ABStoLP(Gdiplus::Graphics* g, const CDRect& rect, bool useDc, CDC* dc);
  static void DrawRTFShadow(CAuxRichEdit& edit, Gdiplus::Graphics* g, CDC& reference, const CDRect& rect,
                            const CShadowStyle& shadow, double scale, bool useDc);
  static void CollectRangesForTag(CAuxRichEdit& edit, const IFieldTag* target, std::vector<CHARRANGEEX>& ranges);
  static void ProcessRangesForTag(CAuxRichEdit& edit, XChSubChart* subChart, const IFieldTagList& list,
                                  std::vector<CHARRANGEEX>& ranges, bool remove);
};
