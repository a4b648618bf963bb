#pragma once
// Message texts with whole numbers in them.
#include <initializer_list>

#include "platform/CString.h"

// The format with its "%d" marks replaced by the numbers, in order.
CString FormatNumbers(CString format, std::initializer_list<int> numbers);
