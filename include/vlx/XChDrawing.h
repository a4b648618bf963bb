#pragma once
// Free drawings on a chart page, the auxiliary (dotted) lines between boxes and the connectors
// of a box. Style readers fill the fields the record's mask names (0: all); false clears the mask.
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XObj.h"

class XVariant;
class XChPosition;
class XChSubChart;
class XChDrawingTable;
class XChDrawingLegend;
class CDrawingStyle;
class CShadowStyle;
class CLineStyle;
class CBoxStyle;
class CTextStyle;
class CZtImageStyle;
class CDateTimeStyle;
class CAuxLineStyle;
struct CDSize;
struct CDRect;
namespace vlx {
class CChart;
}
namespace vlxpu {
class IPUPicture;
}

// A line, text, date field, picture, comment, or a box holding an embedded legend or table.
class XChDrawing : public virtual vlx::XObj {
public:
  virtual bool GetDrawingStyle(CDrawingStyle& style) = 0;
  virtual bool IsOptionB() = 0;
  // Both record the old geometry for undo (in inches).
  virtual void SetSize(CDSize size) = 0;
  virtual void SetRect(CDRect rect) = 0;
  virtual bool SetAuthorName(const WCHAR* name) = 0;  // a comment's author, inside an update
  virtual void GetAuthorName(CString& name) = 0;
  virtual bool GetLineShadow(CShadowStyle& style) = 0;
  virtual bool GetLineStyle(CLineStyle& style) = 0;
  virtual bool GetBoxShadow(CShadowStyle& style) = 0;
  virtual bool GetBoxStyle(CBoxStyle& style) = 0;
  // The text kinds' font and format records as stored, without the rich text.
  virtual bool GetStoredTextStyle(CTextStyle& style) = 0;
  virtual bool GetTextShadow(CShadowStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
  // The text kinds only; field tags are expanded for the sub-chart.
  virtual bool GetRichText(XVariant& text, XChSubChart* subChart) = 0;
  virtual bool GetPlainText(XVariant& text, XChSubChart* subChart) = 0;
  virtual bool GetPictureShadow(CShadowStyle& style) = 0;
  virtual bool GetImageStyle(CZtImageStyle& style) = 0;
  virtual bool GetPicture(vlxpu::IPUPicture** picture) = 0;
  virtual bool GetDateTimeStyle(CDateTimeStyle& style) = 0;
  // The three answer without adding a reference; null when there is none.
  virtual vlx::CChart* GetChart() = 0;
  virtual XChDrawingTable* GetTable() = 0;
  virtual XChDrawingLegend* GetLegend() = 0;
};

// One chart's part of an auxiliary line between two records of the hierarchy.
class XChAuxLine : public virtual vlx::XObj {
public:
  virtual bool GetAuxLineStyle(CAuxLineStyle& style) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style) = 0;
  virtual bool GetLineStyle(CLineStyle& style) = 0;
};

// One of the seven connector lines of a box. The setters change the state word directly: they
// record nothing for undo and send no change notice.
class XChConnector : public virtual vlx::XObj {
public:
  virtual int GetId() = 0;  // 0 to 6 (also called GetKey)
  virtual bool GetPosition(XChPosition** box) = 0;
  virtual unsigned IsHidden() = 0;   // state & 1
  virtual unsigned GetArrows() = 0;  // state & 12: 4 start arrow, 8 end arrow
  virtual void SetHidden(bool hidden) = 0;
  virtual void ShowStartArrow(bool show) = 0;
  virtual void ShowEndArrow(bool show) = 0;
};
