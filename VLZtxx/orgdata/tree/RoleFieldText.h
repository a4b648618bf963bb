#pragma once
// The display text that persons and offices take from the project's name field (role 1) or
// title field (role 2), and the emptiness rule of the values behind it.
#include "objects/core/CDataUnknown.h"
#include "orgdata/tree/CChildMap.h"
#include "platform/CString.h"

namespace vlx {

constexpr LONG kNameFieldRole = 1;
constexpr LONG kTitleFieldRole = 2;

// Whether a value read from a field value of the given tag counts as empty. Pictures count as
// present when they are an object; money, amounts and dates when they are not the empty value.
bool IsEmptyFieldValue(LONG valueTag, const XVariant& value);
// True when the role field exists, the owner has a value of it that is no picture, and that value
// is not empty.
bool HasRoleText(XDataFactory* factory, const CChildMap& values, LONG role);
// The role field's value as the field shows it, line breaks turned into blanks.
CString RoleText(XDataFactory* factory, const CChildMap& values, LONG role);

}  // namespace vlx
