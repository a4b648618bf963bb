#pragma once
// One free object of a chart page: a line, a text, a date field, a picture, a comment, or a box
// that holds an embedded legend or table. Its look lives in up to six shared format records,
// whose classes depend on its kind; it may be anchored to a sub-chart, a box or the chart design.
#include <string>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CDoubleRect.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/boxes/CDrawingBind.h"
#include "platform/CString.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

class XRichText;
class CTextStyle;

namespace vlx {

class CDrawing : public XChDrawing, public CDataHolded, public XAnchoredDrawing {
public:
  static constexpr LONG kClassId = kDrawingClass;
  enum EKind : int16_t { kNoKind = 0, kLine = 1, kBox = 2, kText = 3, kRichText = 4, kDate = 5, kPicture = 6, kComment = 7 };
  enum EValue : LONG {
    kKindValue = 18,
    kContentValue = 322,
    kFlagsValue = 34,
    kRectValue = 57,
    kSubChartValue = 138,
    kBoxValue = 154,
    kFirstRecordValue = 170,  // records 1 to 6 at 170, 186 ... 250
    kFormatValue = 259,
    kTextValue = 67,
    kPictureValue = 106,
    kNumberValue = 84,
    kLinkTitleValue = 339,
    kLinkAddressValue = 355,
    kAuthorValue = 371,
    kNoAnchorValue = 284,
    kSizeValue = 297,
    kCornerValue = 313,
  };
  // Anchor codes as the drawing style reports them.
  static constexpr LONG kAnchorNone = -1;
  static constexpr LONG kAnchorDesign = 0;
  static constexpr LONG kAnchorSubChart = 0x100;
  static constexpr LONG kAnchorBox = 0x200;
  static constexpr LONG kRecordCount = 6;
  static constexpr WORD kOptionA = 0x400;
  static constexpr WORD kOptionB = 0x800;

  using CDataHolded::CDataHolded;

  // XChDrawing
  bool GetDrawingStyle(CDrawingStyle& style) override;
  bool IsOptionB() override { return m_flags & kOptionB; }
  void SetSize(CDSize size) override;
  void SetRect(CDRect rect) override;
  bool SetAuthorName(const WCHAR* name) override;
  void GetAuthorName(CString& name) override { name = CString(m_author.c_str()); }
  bool GetLineShadow(CShadowStyle& style) override;
  bool GetLineStyle(CLineStyle& style) override;
  bool GetBoxShadow(CShadowStyle& style) override;
  bool GetBoxStyle(CBoxStyle& style) override;
  bool GetStoredTextStyle(CTextStyle& style) override;
  bool GetTextShadow(CShadowStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;
  bool GetRichText(XVariant& text, XChSubChart* subChart) override { return textOut(text, subChart, true); }
  bool GetPlainText(XVariant& text, XChSubChart* subChart) override { return textOut(text, subChart, false); }
  bool GetPictureShadow(CShadowStyle& style) override;
  bool GetImageStyle(CZtImageStyle& style) override;
  bool GetPicture(vlxpu::IPUPicture** picture) override;
  bool GetDateTimeStyle(CDateTimeStyle& style) override;
  XChart* GetChart() override;
  XChDrawingTable* GetTable() override;
  XChDrawingLegend* GetLegend() override;

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--Drawing--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  // A picture's picture and a text's font and text format are mapped; the other records stay.
  void Recache(XRecache* mapper) override;
  void OnLastRelease() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // What the embedded objects, the anchors and the chart ask.
  int16_t Kind() const { return m_kind; }
  LONG AnchorCode() const { return AnchorCodeOf(m_anchor.get()); }
  static LONG AnchorCodeOf(const CDataUnknown* anchor);
  CDataUnknown* Anchor() const { return m_anchor.get(); }
  // The chart the drawing is listed in (its first ancestor of class -42), or null.
  CDataUnknown* ChartObject() const;
  // Tells the side that shows the drawing that it changed.
  void NotifyAnchorSide();
  // XAnchoredDrawing: an anchor that leaves its chart.
  void AnchorToChartDesign() override;
  // The sub-chart that shows the box, or null.
  static XPtr<CDataUnknown> SubChartOf(CDataUnknown* box);
  // The rich-text service of the project's host, or null.
  XRichText* RichText() const;

private:
  static bool isTextKind(LONG kind) { return kind == kText || kind == kRichText || kind == kDate || kind == kComment; }
  bool carries(LONG propertyKind) const;
  LONG fillFrom(LONG index, XProperty& property, LONG asked, LONG& defined);

  // Property reading and writing, by property kind.
  void readRecords(XProperty& property, LONG asked);
  void readLine(XProperty& property, LONG asked);
  void readImage(XProperty& property, LONG asked);
  void readDrawing(CDrawingStyle& style, LONG asked);
  void readEffectiveText(CTextStyle& style, LONG asked);
  void writeBox(XProperty& property);
  void writeLine(XProperty& property);
  void writeText(XProperty& property);
  void writeDrawing(const CDrawingStyle& style);
  void writeAnchor(const CDrawingStyle& style);
  void writeImage(XProperty& property);
  void applyMasked(XProperty& property, LONG narrowed, LONG record, LONG classId, LONG mask);
  // The picture's natural size, when its image reports one.
  bool naturalSize(double& width, double& height);
  // The rectangle as the drawing style reports it: a picture that keeps its aspect shows the
  // image's proportions over the drawing's area.
  CDoubleRect shownRect();

  // Stored values.
  void setKind(int16_t kind);
  void dropValue();
  void dropRecordsFor(int16_t kind, int16_t old);
  void initValue(int16_t kind);
  void takeDefaults(int16_t kind, int16_t old);
  void setContent(int16_t code);
  void setFlags(WORD flags);
  void setRect(const double* rect);
  void setRecord(LONG record, LONG id);
  void setText(const void* data, LONG length);
  void deriveTextRecords();
  void setNumber(LONG number);
  void setPicture(LONG id);
  void setOwnText(LONG valueId, std::u16string& text, const void* data, LONG length, DWORD notice);
  void setPair(LONG valueId, const double* pair);
  void resolveAnchor(LONG valueId, const void* data);
  XPtr<CDataUnknown> findAnchor(LONG valueId, LONG id, CDataUnknown* old);
  void recordOldAnchor(CDataUnknown* old);
  void recordNewAnchor(LONG valueId, CDataUnknown* anchor);
  void setAnchor(CDataUnknown* anchor);
  void writeRecords(XAction* visitor, DWORD version);
  std::u16string writtenText(DWORD version);

  bool recording() const;
  void notify(CDataUnknown* object, DWORD flags);
  void commentNotice();

  bool textOut(XVariant& text, XChSubChart* subChart, bool rich);
  bool dateText(std::u16string& text);
  CDataUnknown* embedded() const;
  CDataUnknown* record(LONG index) const { return m_records[index].get(); }
  static LONG recordClass(LONG index, LONG kind);
  std::u16string valueText() const;

  int16_t m_kind = kNoKind;
  WORD m_flags = 0;
  double m_rect[4] = {0, 0, 0, 0};  // left, top, right, bottom
  XVariant m_value;
  XPtr<CDataUnknown> m_anchor;
  XPtr<CDataUnknown> m_records[kRecordCount];
  std::u16string m_format;
  std::u16string m_linkTitle;
  std::u16string m_linkAddress;
  std::u16string m_author;
};

}  // namespace vlx
