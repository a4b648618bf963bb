#pragma once
// What the report wizard's pages share: the fields they offer, how they name a field or the
// relationship, and how they fill their lists and set their buttons.
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class CListCtrl;
class CWnd;
class XChFieldDef;
class XProject;

// The pages' pictures: strips of pictures this wide, white standing for transparent.
constexpr int kPictureWidth = 16;
constexpr DWORD kWhiteGround = 0xFFFFFF;

// The project's fields in its order, pictures left out.
std::vector<XPtr<XChFieldDef>> OfferedFields(XProject* project);
// The project's money and number fields in its order.
std::vector<XPtr<XChFieldDef>> SummaryFields(XProject* project);
// The field's name; "Relationship" for none.
CString FieldLabel(XChFieldDef* field);
// Empties and refills the list, selecting again the rows at the positions selected before (the
// first row when none was).
void RefillKeepingSelection(CListCtrl& list, const std::function<void()>& fill);
void EnableItem(CWnd* dialog, int id, bool on);
void CheckItem(CWnd* dialog, int id, bool on);
// The data of the selected rows, in list order.
std::vector<XChFieldDef*> SelectedFields(const CListCtrl& list);
