#pragma once
// Field definitions (the columns of the organisation data), the fields shown in boxes, the
// field values of persons, offices and boxes, and the project's named constants.
// GetKey64 is what other code calls GetKey: the object's 64-bit key, the same operation as
// XObject::GetKey64, so that one implementation answers both (XDataUnknown::GetKey is the 32-bit id).
#include <cstdint>

#include "platform/Types.h"
#include "vlx/XObj.h"

class XVariant;
class XProperty;
class XChPosition;
class XChPerson;
class XChOffice;
class XChFieldVal;
class CFieldDefStyle;
class CFieldValStyle;
class CNameStyle;
class CMoneyStyle;
class CAmountStyle;
class CDateTimeStyle;
class CFormula6;
class CFormulaStyle;
class CShadowStyle;
class CZtImageStyle;
class CTextStyle;

// The data type of a field's values; also the low byte of every schema. Values outside 1 to 6 are no type.
enum EFieldType : int32_t {
  eftNone = 0,
  eftText = 1,
  eftName = 2,  // a person's name
  eftMoney = 3,
  eftAmount = 4,  // a number
  eftPicture = 5,
  eftDate = 6,  // date and time
};

// Category in bits 8-15 over the field type in bits 0-7, plus two flag bits.
enum EFieldSchema : int32_t {
  efsGeneral = 0x0101,
  efsZipCode = 0x0201,
  efsZipCode4 = 0x0301,
  efsPhone = 0x0401,
  efsSSN = 0x0501,
  efsTitle = 0x0601,
  efsName = 0x0702,
  efsDate = 0x0806,
  efsNumber = 0x0904,
  efsMoney = 0x0A03,
  efsPercentage = 0x20B03,
  efsPicture = 0x0C05,
  efsEMail = 0x0D01,
  efsCalculated = 0x10000,  // the value comes from the field's formula
  efsPercent = 0x20000,     // a money-typed schema that shows percentages
};

// Whose value a field is; a field definition calls it its kind.
enum EFieldOwner : int32_t {
  efoPerson = 1,    // travels with the person
  efoPosition = 2,  // stays with the box (an office field)
  efoComputed = 3,  // computed by the field's formula
};

// The style readers fill the fields that the record's mask names and return whether the
// definition answered; a style that the field's category does not carry answers false.
class XChFieldDef : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  virtual bool GetFieldDefStyle(CFieldDefStyle& style) = 0;
  virtual EFieldSchema GetSchema() = 0;  // also called GetSchemaWord
  // 1 person field, 2 office field, 3 formula field (also called GetOwner, GetOwnerKind or
  // GetKindCode; code that calls this GetType reads 1 and 2 as the name and title fields).
  virtual LONG GetKind() = 0;
  virtual EFieldType GetType() = 0;  // the low byte of the schema (also called GetValueKind)
  // The empty value of the field's type (also called GetDefaultValue); always true.
  virtual bool GetEmptyValue(XVariant& value) = 0;
  // Replaces the value by its display text; an unsuitable value becomes the empty text. Always true.
  virtual bool FormatValue(XVariant& value) = 0;
  virtual bool GetNameStyle(CNameStyle& style) = 0;
  virtual bool GetMoneyStyle(CMoneyStyle& style) = 0;
  virtual bool GetAmountStyle(CAmountStyle& style) = 0;
  virtual bool GetFormula6(CFormula6& formula) = 0;
  virtual bool GetFormulaStyle(CFormulaStyle& formula) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style) = 0;    // the picture shadow
  virtual bool GetPictureStyle(CZtImageStyle& style) = 0;  // the picture display
  virtual bool GetDateTimeStyle(CDateTimeStyle& style) = 0;
};

// How one field definition is shown in one box.
class XChField : public virtual vlx::XObj {
public:
  virtual bool GetFieldDef(XChFieldDef** fieldDef) = 0;
  virtual EFieldSchema GetSchema() = 0;
  virtual EFieldType GetType() = 0;
  virtual LONG GetValueTag() = 0;
  // The value shown: the person's, the office's or the box's own, by the definition's kind.
  virtual bool GetFieldVal(XChFieldVal** fieldVal) = 0;
  virtual LONG GetId() = 0;  // the field definition's id (also called GetKey or GetFieldDefId)
  // The style readers pass the selector on to the field's property filling.
  virtual bool GetPictureShadowStyle(CShadowStyle& style, int selector) = 0;
  virtual bool GetPictureStyle(CZtImageStyle& style, int selector) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style, int selector) = 0;
  virtual bool GetTextStyle(CTextStyle& style, int selector) = 0;
  virtual bool GetBox(XChPosition** box) = 0;
  // The text style and the text shadow together, each as its own reader gives it; a field may
  // answer both from one look-up of what resolves them.
  virtual void GetTextLook(CTextStyle& text, CShadowStyle& shadow, int selector) {
    GetTextStyle(text, selector);
    GetShadowStyle(shadow, selector);
  }
};

// The value of one field definition for one person, office or box.
class XChFieldVal : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;  // the field definition's id
  virtual bool GetFieldDef(XChFieldDef** fieldDef) = 0;
  virtual bool GetFieldValStyle(CFieldValStyle& style) = 0;
  virtual EFieldSchema GetSchema() = 0;
  virtual EFieldType GetType() = 0;
  virtual LONG GetValueTag() = 0;  // the XVariant tag of the type (SchemaToValueKind)
  // False when the owner is not a box.
  virtual bool SetBoxValue(const XVariant& value) = 0;
  // The owner's id, or -1 when the owner is no person (no office).
  virtual LONG GetPerson(XChPerson** person) = 0;
  virtual LONG GetOffice(XChOffice** office) = 0;
};

// A named constant of the project; its value is the XObject value. Id 100 is "TODAY".
class XChConstant : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;  // the 64-bit key
  virtual LONG GetId() = 0;
  // Hands out a new kind-44 property over CConstantStyle (name and value type), with a reference.
  virtual bool GetConstantStyle(XProperty** style) = 0;
};
