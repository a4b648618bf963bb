#pragma once
// A template dragged from the Templates panel, as the panel reads its drag data: whether a data
// object carries one, the template file's path, and the template's styles for the element types
// asked for (a mask of element type bits). The application offers it; a drop asks it through the
// application.
#include <map>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class COleDataObject;
class CZTModel;

// Key -1 is the style of the box (or element) itself, every other key one field of the box.
using CTemplateStyles = std::map<LONG, XPtr<XProperty>>;

class ITemplateDragData {
public:
  virtual bool IsTemplateData(COleDataObject* data) = 0;
  // Empty when the data carries no template.
  virtual CString GetTemplatePath(COleDataObject* data) = 0;
  // False when the template gives no styles for those types.
  virtual bool GetTemplateStyles(COleDataObject* data, CTemplateStyles& styles, CZTModel* model, DWORD elementTypes) = 0;

protected:
  ~ITemplateDragData() = default;
};
