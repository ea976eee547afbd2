#pragma once
// Conversion of the system-font texts of old layout files into stroke-font texts.

#include "model/project.h"

namespace corvenna {

int CountLegacyFontTexts(const TProject& p);
// Converts every legacy font text of every board; returns how many were converted.
// screenDpi is the pixels per inch the old font heights were measured in.
int ConvertLegacyFontTexts(TProject& p, double screenDpi = 96.0);
// The same on one object list (a macro's, say).
int ConvertLegacyFontTexts(ObjektList& list, double screenDpi = 96.0);

} // namespace corvenna
