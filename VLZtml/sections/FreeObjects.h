#pragma once
// `freeObjects`: the drawings placed on the chart beside its boxes (texts, lines, rectangles and
// pictures), each with its rectangle and, when it is anchored, the box it is anchored to.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"
#include "vlx/XChDrawing.h"
#include "vlx/XPtr.h"

class XChSubChart;

namespace ZT4_WRITE {

class MarkupWriteContext;

bool WriteFreeObjects(MarkupWriteContext& context);

// One drawing's element; made, numbered and written once, as equal drawings give one element each.
class ChCopFreeObjInfo : public ChCop {
public:
  explicit ChCopFreeObjInfo(XChDrawing* drawing) : m_drawing(drawing) {}
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "FreeObj_"; }

protected:
  virtual bool WriteTypePart(StyleWriteContext& context, xmlNodePtr element) const = 0;
  XChDrawing* Drawing() const { return m_drawing.get(); }

private:
  void writeAnchor(StyleWriteContext& context, xmlNodePtr element, const CDrawingStyle& style) const;

  XPtr<XChDrawing> m_drawing;
};

class ChCopFreeObjLineInfo final : public ChCopFreeObjInfo {
public:
  using ChCopFreeObjInfo::ChCopFreeObjInfo;

protected:
  bool WriteTypePart(StyleWriteContext& context, xmlNodePtr element) const override;
};

// Rectangles, texts and pictures: a box style and shadow, then their own part.
class ChCopFreeObjBoxStyleInfo : public ChCopFreeObjInfo {
public:
  using ChCopFreeObjInfo::ChCopFreeObjInfo;

protected:
  bool WriteTypePart(StyleWriteContext& context, xmlNodePtr element) const override;
  virtual bool WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const = 0;
};

class ChCopFreeObjBoxInfo final : public ChCopFreeObjBoxStyleInfo {
public:
  using ChCopFreeObjBoxStyleInfo::ChCopFreeObjBoxStyleInfo;

protected:
  bool WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const override;
};

class ChCopFreeObjTextInfo final : public ChCopFreeObjBoxStyleInfo {
public:
  // The text is evaluated for the sub-chart.
  ChCopFreeObjTextInfo(XChDrawing* drawing, XChSubChart* subChart)
      : ChCopFreeObjBoxStyleInfo(drawing), m_subChart(subChart) {}

protected:
  bool WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const override;

private:
  XChSubChart* m_subChart;
};

class ChCopFreeObjPictureInfo final : public ChCopFreeObjBoxStyleInfo {
public:
  using ChCopFreeObjBoxStyleInfo::ChCopFreeObjBoxStyleInfo;

protected:
  bool WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const override;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

void ReadFreeObjects(CReadContext& context);

// One `freeObject` element, made into a drawing of the sub-chart read into.
class CDrw final : public CXml, public CPropT<CDrawingStyle, XP_DRAWING> {
public:
  using CXml::CXml;
  void Read(CReadContext& context);

private:
  bool readPlacement(CReadContext& context);
  void applyStyles(CReadContext& context, XChDrawing* drawing);
  void applyLine(CReadContext& context, XChDrawing* drawing);
  void applyPicture(CReadContext& context, XChDrawing* drawing);
  void applyText(CReadContext& context, XChDrawing* drawing);

  std::string m_anchorId;
};

}  // namespace ZT4
