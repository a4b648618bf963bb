#pragma once
// A box field's value as clipboard data and as a thing to delete: a date offered as its text and
// as the exact value, when a field counts as empty, and its value deleted in one step.
#include "platform/ui/Clipboard.h"

class CZTController;
class CZTField;

// The date's text as Unicode text and the value under the date format; false only when the
// value could not be put on the source.
bool DateToDataSource(COleDataSource* source, double date);
// A picture field without an image, or a field whose text is empty or cannot be read.
bool IsFieldEmpty(CZTField* field);
// The value emptied in the step "Delete field", a value the field keeps of its own too; false
// for a formula field, a field without data or a value that cannot be read.
bool DeleteFieldValue(CZTController* controller, CZTField* field);
