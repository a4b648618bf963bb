#pragma once
// The texts of the XML adapter, by their string-table ids.
#include <initializer_list>

#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_XML_BUILD_UNKNOWN = 8701,
  IDS_XML_SOURCE_IS = 8702,
  IDS_XML_NO_SUB_NODE = 8703,
  IDS_XML_NO_VALUE = 8704,
  IDS_XML_UNNAMED = 8707,
  IDS_XML_UNKNOWN_LOAD = 8708,
  IDS_XML_LOAD_ERROR = 8709,
  IDS_XML_OPEN_UNKNOWN = 8710,
  IDS_XML_BUILD_FAILED = 8711,
  IDS_XML_NOT_ZTLITEML = 8712,
  IDS_XML_CREATE_UNKNOWN = 8713,
  IDS_XML_PERSON_FAILED = 8714,
  IDS_XML_NO_SUB_NODES = 8715,
  IDS_XML_NO_ROOT = 8716,
  IDS_XML_NO_ROOT_SUB_NODES = 8718,
  IDS_XML_NO_ROOT_SUB_NODE = 8719,
  IDS_XML_CANNOT_LOAD = 8720,
  IDS_XML_NO_DOM = 8721,
  IDS_XML_NAME = 8724,
  IDS_XML_TITLE = 8725,
  IDS_XML_ID = 8726,
  IDS_XML_PHONE = 8727,
  IDS_XML_EMAIL = 8728,
  IDS_XML_NO_SCHEMA_CACHE = 8731,
  IDS_XML_CANNOT_OPEN_SCHEMA = 8732,
  IDS_XML_NO_SCHEMA_SET = 8733,
  IDS_XML_NO_NAMESPACES = 8741,
  IDS_XML_FILTER = 8743,
};

CString XmlString(UINT id);
// The text with its "%s" filled in order.
CString XmlString(UINT id, std::initializer_list<CString> arguments);
