#pragma once
// Model texts (Windows-1252 bytes) <-> texts of the user interface.

#include <QString>

#include <string>

namespace corvenna {

QString ToUi(const std::string& bytes);
std::string FromUi(const QString& text);

} // namespace corvenna
