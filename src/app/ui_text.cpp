/*
 * Converts model texts between Windows-1252 bytes and QString for the interface.
 */
#include "app/ui_text.h"

#include "model/text_codec.h"

namespace corvenna {

QString ToUi(const std::string& bytes) { return FromCp1252(bytes); }

std::string FromUi(const QString& text) { return ToCp1252(text); }

} // namespace corvenna
