#pragma once
// Windows-1252 texts of the model <-> Unicode at the user-interface and JSON boundary.

#include <QString>

#include <string>
#include <string_view>

namespace corvenna {

// Every byte maps to one character; the five bytes Windows-1252 leaves
// undefined map to the C1 control of the same number, so nothing is lost.
QString FromCp1252(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string ToCp1252(const QString& text);

} // namespace corvenna
