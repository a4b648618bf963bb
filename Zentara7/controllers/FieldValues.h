#pragma once
// A box field's value as clipboard data, dragged, and as a thing to delete: a date offered as its
// text and as the exact value, when a field counts as empty, and its value deleted in one step.
#include <memory>

#include "platform/ui/DragDrop.h"

class CZTController;
class CZTField;

// The field's value on the source: a picture as a picture; text, a name, money and an amount as
// Unicode and rich text; a date as its text and its exact value. False when nothing was offered.
bool FieldToDataSource(COleDataSource* source, CZTField* field);
// A new source with the field's value; null for no field or a value that offers nothing.
std::unique_ptr<COleDataSource> NewFieldDataSource(CZTField* field);
// Drags the field's value with the field cursors; the effect of the drop, none for an empty field.
DROPEFFECT DragField(CZTField* field);
// After a drag that moved the value: emptied unless it was dropped onto itself or outside the
// controller's view.
bool DeleteMovedField(CZTController* controller, CZTField* field);
// A field no user edit may change: without data, or computed by a formula.
bool IsReadOnlyField(const CZTField* field);

// The cursors of a dragged field value: a text or a picture, refused, moved or copied.
class CFieldsOleDropSource : public COleDropSource {
public:
  explicit CFieldsOleDropSource(int fieldType) : m_fieldType(fieldType) {}
  void GiveFeedback(DROPEFFECT effect) override;
  void DragMoved(DROPEFFECT effect) override { GiveFeedback(effect); }
  // The cursor resource of the effect; 0 for an effect of the desktop's own.
  UINT CursorOf(DROPEFFECT effect) const;

private:
  int m_fieldType;
};

// The date's text as Unicode text and the value under the date format; false only when the
// value could not be put on the source.
bool DateToDataSource(COleDataSource* source, double date);
// A picture field without an image, or a field whose text is empty or cannot be read.
bool IsFieldEmpty(CZTField* field);
// The value emptied in the step "Delete field", a value the field keeps of its own too; false
// for a formula field, a field without data or a value that cannot be read.
bool DeleteFieldValue(CZTController* controller, CZTField* field);
