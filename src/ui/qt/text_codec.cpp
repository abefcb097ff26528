/*
 * Converts between the program's Windows-1252 byte strings and QString one character at a time
 * through the code page tables, so each byte maps to one UTF-16 unit and back. It also turns
 * carriage returns into line breaks for message texts and removes mnemonic marks from labels.
 */
#include "ui/qt/text_codec.h"

#include "codepage/windows1252.h"

namespace korvelin::ui::qt {

QString toQt(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    // Each byte is cast to unsigned char first, so bytes above 0x7F are looked up as 128 to 255
    // rather than as negative values.
    for (char c : text)
        out.append(QChar(static_cast<char16_t>(windows1252ToUnicode(static_cast<unsigned char>(c)))));
    return out;
}

QString toQtShown(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) out.append(QChar(static_cast<char16_t>(windows1252ToShown(static_cast<unsigned char>(c)))));
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) out.push_back(unicodeToWindows1252(ch.unicode()));
    return out;
}

QString messageText(std::string_view text) {
    // Every carriage return ends a line, so two in a row leave a blank line.
    QString out = toQt(text);
    // "\r\n" is replaced first so that it gives one break and not two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QChar('\r'), QChar('\n'));
    return out;
}

QString withoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '&' followed by another character is dropped and that character kept; a '&' at the
        // very end stays as it is.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out.append(text[i]);
    }
    return out;
}

}  // namespace korvelin::ui::qt
