#pragma once
// The sinks a format sheet asks more of than applying a list: pictures, fields and boxes of the
// selection, and the labels of a box layout.
//
// The format sheets name some of these operations apart from the box helper that implements
// them; the helper's names hold, and the sheet's map to them by slot:
//   showPicturePages = hasPictureObjects, hasSelectedBoxes = hasSelectedObjects,
//   getSelectionProperty = getStdProp, getPictureSource = getPictureUseCount,
//   pickFieldPicture = doReplaceFieldPicture, storeFieldPicture = setFieldPicture,
//   setPictureField = addFieldPicture, enumFields = enumFieldDefs, and the box operations
//   21, 24 and 25 = setApplyMode, getFieldPropOf, getBoxLayout; addPages and addPagesToSheet are
//   IXPropEvent's notify and notifyEx.
#include "platform/CString.h"
#include "sheets/IXPropEvent.h"
#include "vlx/IPUPicture.h"
#include "vlx/XPtr.h"

class CBoxStyle;
class CWnd;
class CXBasePropPage;
class CZtImageStyle;
class XIterator;
namespace vlxl6 {
class ILSBoxLayout;
}

// The picture record a picture helper and the format pages exchange.
class CImgCBData {
public:
  XPtr<vlxpu::IPUPicture> picture;
  LONG reserved = 0;  // 0 in every record a helper builds
  LONG kept = 0;      // left as it is when a helper fills a record handed to it
  LONG ownerKind = 3;  // 1 a picture field, 3 a free picture or owners of different kinds
  LONG fieldId = -1;   // the owning picture field; -1 when the owners differ or for a free picture
  LONG last = 0;
};

class IXImgPropHelper : public IXPropEvent {
public:
  EPropEventType GetType() override { return 3; }
  virtual int getPictureUseCount(long fieldId) { (void)fieldId; return 0; }
  virtual long getSelectedPicture(CImgCBData& data, bool& mixed) const = 0;
  virtual bool doReplaceFieldPicture(CWnd* parent, long fieldId, XPtr<vlxpu::IPUPicture>* picture) {
    (void)parent, (void)fieldId, (void)picture;
    return false;
  }
  virtual bool doReplacePicture(CWnd* parent, CImgCBData* data) = 0;
  // Whether picture properties get pages of their own.
  virtual bool hasPictureObjects() { return false; }
  virtual XPtr<vlxpu::IPUPicture> getFieldPicture(long fieldId, CZtImageStyle& style) {
    (void)fieldId, (void)style;
    return {};
  }
  virtual void setFieldPicture(long fieldId, XPtr<vlxpu::IPUPicture> picture) { (void)fieldId, (void)picture; }
};

class IXFldPropHelper : public IXImgPropHelper {
public:
  virtual bool getFieldProp(long fieldId, XProperty* property) = 0;
  virtual void setFieldProp(long fieldId, XProperty* property) = 0;
  virtual bool getLabelProp(long fieldId, XProperty* property) { (void)fieldId, (void)property; return false; }
  virtual void setLabelProp(long fieldId, XProperty* property) { (void)fieldId, (void)property; }
  virtual bool enumFieldDefs(XIterator** out) = 0;
};

class IXBoxPropHelper : public IXFldPropHelper {
public:
  virtual bool isAccessRestricted() = 0;
  virtual bool hasSelectedObjects() = 0;
  virtual void setNextController(long controller) = 0;
  virtual void setApplyMode(long mode) = 0;
  virtual bool isApplyModeSelection() = 0;
  // The selection's property of the kind, handed out with a reference.
  virtual bool getStdProp(EXProperty kind, XProperty** out) { (void)kind, (void)out; return false; }
  virtual bool getFieldPropOf(long fieldId, XProperty* property) { (void)fieldId, (void)property; return false; }
  // The box layout the selection's boxes (or the chart's boxes) use, handed out with a reference.
  virtual bool getBoxLayout(vlxl6::ILSBoxLayout** out) { (void)out; return false; }
  virtual void addFieldPicture(XPtr<vlxpu::IPUPicture> picture, long fieldId) = 0;
  virtual int getSelectedBoxCount() = 0;
};

// The sink of a box layout's cells: it merges the borders, texts and options of the selected
// items for the cell pages, and the sheet applies to the entire box and adds the options page
// the sink makes.
class IXLabelPropHelper : public IXFldPropHelper {
public:
  EPropEventType GetType() override { return 5; }
  // A new page, owned by the sheet that adds it; null for none.
  virtual CXBasePropPage* createLabelPage() { return nullptr; }
  // The border of an edge (1 left, 2 top, 3 right, 4 bottom). With merge, a stored border keeps
  // only the fields both agree on.
  virtual void SetEdgeBorder(int edge, const CBoxStyle* border, bool merge) = 0;
  virtual bool GetEdgeBorder(int edge, CBoxStyle* out) = 0;
  virtual void RemoveEdgeBorder(int edge) = 0;
  // 1 the cells keep the margins, 2 they ignore them, 3 both; add or-s the bits in.
  virtual void SetBorderMode(DWORD mode, bool add) = 0;
  virtual DWORD GetBorderMode() = 0;
  virtual void SetLabelText(const CString* text, bool replace) = 0;
  virtual bool GetLabelText(CString* out) = 0;
  // 1: the borders cannot be edited, 2: the margin mode cannot.
  virtual void SetOptionBits(DWORD bits, bool on) = 0;
  virtual DWORD GetOptionBits() = 0;
  // -2 for a sub-box's layout.
  virtual LONG GetLayoutKind() = 0;
  virtual void SetLayoutKind(LONG kind) = 0;
};

// The sink of the standard profile dialog, whose box pages edit only the border.
class IXStandardProfileSink : public IXPropEvent {};

// A caller's call-back around each apply of a sheet: type 1 for OK and Apply, 2 for Cancel.
class IPropPreview {
public:
  virtual void beforeApply(int type) = 0;
  virtual void afterApply() = 0;

protected:
  ~IPropPreview() = default;
};
