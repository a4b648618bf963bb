#pragma once
// The shared widgets' module and the ids of its strings.
#include "platform/ResModule.h"

constexpr UINT IDS_CANNOT_ASSIGN_FIELDS = 5365;
constexpr UINT IDS_MF_PROJECT_WORDING = 5051;
constexpr UINT IDS_MF_COPY_DEPENDANT = 5390;
constexpr UINT IDS_MF_REMOVE_DEPENDANT = 5391;
constexpr UINT IDS_MF_REQUIRED_FIELD = 5392;
constexpr UINT IDS_MF_NOT_CREATED = 5393;
constexpr UINT IDS_VARIANT = 5170;
