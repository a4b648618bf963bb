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
constexpr UINT IDS_UNNAMED_FIELD = 5185;
// The strip of field type icons, 16 pixels each on magenta.
constexpr UINT IDB_FIELD_TYPE_ICONS = 5411;

// The field table and the Define Fields dialog.
constexpr UINT IDS_FORMAT_TIP_NUMBER = 5045, IDS_FORMAT_TIP_MONEY = 5046, IDS_FORMAT_TIP_PERCENT = 5047,
               IDS_FORMAT_TIP_NAME = 5048, IDS_FORMAT_TIP_DATE = 5049, IDS_FORMULA_TIP = 5050,
               IDS_DOTTED_FORMULA = 5053, IDS_MAP_TYPE_CHANGE = 5068, IDS_TYPE_REMOVES_MAP = 5070,
               IDS_MAP_TIP = 5114, IDS_TYPE_FORMULA = 5164, IDS_CATEGORY_GENERAL = 5165, IDS_HEADER_FORMAT = 5169,
               IDS_KEY_TYPE_CHANGE = 5176, IDS_DELETE_FIELD = 5181, IDS_FORMAT_TIP_EMAIL = 5182,
               IDS_DEFINE_FIELDS = 5184, IDS_UNIQUE_NAME = 5186, IDS_PERCENT_PATTERNS = 5187, IDS_HEADER_NAME = 5260,
               IDS_HEADER_TYPE = 5402, IDS_HEADER_CATEGORY = 5403, IDS_HEADER_LINK = 5404, IDS_TYPE_CHANGE = 5411,
               IDS_ICON_CONTROL = 5413, IDS_FORMAT_CONTROL = 5414, IDS_EMPTY_NAME = 5428, IDS_DELETE_FIELDS = 5437,
               IDS_COMBO_CONTROL = 5453, IDS_HEADER_OPTIONS = 5454;
// A string of the shared widgets' table.
CString WidgetryString(UINT id);
class QImage;
// A picture of the shared widgets' own (bitmap resource); false when it is missing.
bool WidgetryPicture(UINT id, QImage& picture);
