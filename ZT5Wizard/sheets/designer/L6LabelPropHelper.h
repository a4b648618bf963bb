#pragma once
// The sink of the cell-format sheet over the designer's selection: it holds the merged borders,
// text and options of the selected items for the cell pages and the picture the picture pages
// show, and on Apply hands the list to the box-layout page, which writes it to the items.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <map>

#include "VLZtxx/records/CBoxStyle.h"
#include "sheets/PropHelpers.h"
#include "vlx/ILSBoxLayout.h"

class CXBasePropPage;

// The box-layout page makes the Options page of the cell-format sheet.
class IXOptionsCreator {
public:
  virtual CXBasePropPage* createOptionsPage() = 0;

protected:
  ~IXOptionsCreator() = default;
};

// What the helper asks of the box-layout page.
class ILabelPropPage {
public:
  // Writes the list to the selected items, or to all of them for the entire-box mode.
  virtual void applyFormat(CStdPropList* list, EApplyMode mode) = 0;
  virtual void repaintCanvas() = 0;

protected:
  ~ILabelPropPage() = default;
};

class ZT5WIZARD_API CL6LabelPropHelper : public IXLabelPropHelper {
public:
  CL6LabelPropHelper(ILabelPropPage* page, IXBoxPropHelper* outer, IXOptionsCreator* options);

  bool onApply(CStdPropList* list, EApplyMode mode) override;
  CXBasePropPage* createLabelPage() override;

  int getPictureUseCount(long fieldId) override;
  long getSelectedPicture(CImgCBData& data, bool& mixed) const override;
  bool doReplacePicture(CWnd* parent, CImgCBData* data) override;
  bool hasPictureObjects() override { return true; }
  bool getFieldProp(long fieldId, XProperty* property) override;
  void setFieldProp(long fieldId, XProperty* property) override;
  bool enumFieldDefs(XIterator** out) override;

  void SetEdgeBorder(int edge, const CBoxStyle* border, bool merge) override;
  bool GetEdgeBorder(int edge, CBoxStyle* out) override;
  void RemoveEdgeBorder(int edge) override { m_edges.erase(edge); }
  void SetBorderMode(DWORD mode, bool add) override { m_borderMode = add ? m_borderMode | mode : mode; }
  DWORD GetBorderMode() override { return m_borderMode; }
  void SetLabelText(const CString* text, bool replace) override;
  bool GetLabelText(CString* out) override;
  void SetOptionBits(DWORD bits, bool on) override { m_optionBits = on ? m_optionBits | bits : m_optionBits & ~bits; }
  DWORD GetOptionBits() override { return m_optionBits; }
  LONG GetLayoutKind() override { return m_layoutKind; }
  void SetLayoutKind(LONG kind) override { m_layoutKind = kind; }

  // Takes a picture item of the selection into the picture state.
  void CollectPictureState(vlxl6::ILSItem* item);
  long pictureState() const { return m_pictureState; }
  vlxl6::ILSItem* pictureItem() const { return m_pictureItem.get(); }
  bool applied() const { return m_applied; }

private:
  ILabelPropPage* m_page;
  IXBoxPropHelper* m_outer;
  IXOptionsCreator* m_options;
  long m_pictureState = 0;
  XPtr<vlxl6::ILSItem> m_pictureItem;
  XPtr<vlxpu::IPUPicture> m_picture;
  bool m_pictureChanged = false;
  std::map<int, CBoxStyle> m_edges;
  DWORD m_borderMode = 0;
  CString m_text;
  DWORD m_optionBits = 0;
  LONG m_layoutKind = 0;
  bool m_applied = false;
};
