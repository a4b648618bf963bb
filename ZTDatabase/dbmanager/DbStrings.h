#pragma once
// The settings database's own messages.
#include "platform/CString.h"
#include "platform/Types.h"

constexpr UINT IDS_CANNOT_DELETE_TEMPLATE = 17002;
constexpr UINT IDS_CANNOT_CREATE_SHORTCUT = 17003;
constexpr UINT IDS_CANNOT_DELETE_SHORTCUT = 17004;
constexpr UINT IDS_ASK_DELETE_SHORTCUT = 17005;
constexpr UINT IDS_CANNOT_UPDATE_RECORD = 17006;

// The text of the id with "%s" replaced by the argument.
CString DbString(UINT id, const CString& argument = {});
