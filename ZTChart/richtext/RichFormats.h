#pragma once
// A text style as rich-text formats and back. The engine's CTextStyle knows nothing of Qt, so the
// two conversions that would be its members live here as free functions over it.
#include <QTextCharFormat>

#include <optional>

#include "VLZtxx/records/CTextStyle.h"

struct CRichFormats {
  QTextCharFormat character;            // only the properties the style sets
  std::optional<Qt::Alignment> align;  // when the style sets its alignment
  bool HasCharacter() const { return !character.properties().isEmpty(); }
};

CRichFormats GetRichFormats(const CTextStyle& style);
// Takes the fields of the style's mask (all ten when the mask is 0) that the formats carry, and
// rebuilds the mask from the fields taken. A read alignment always carries vertical centring.
void SetFromRichFormats(CTextStyle& style, const QTextCharFormat& character, std::optional<Qt::Alignment> align);
// The default character format of box rich text: Arial, 12 points, black, character set 0.
QTextCharFormat GetDefaultCharFormat();
