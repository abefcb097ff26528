#pragma once
// The program's texts are bytes of the Windows-1252 character set; Qt's are Unicode.
// Conversion happens here, at the edge of the toolkit, and nowhere else.

#include <QString>
#include <string>
#include <string_view>

namespace korvelin::ui::qt {

QString toQt(std::string_view text);
// Text as the canvas draws it: control characters but the tab shown as '?', as on pages.
QString toQtShown(std::string_view text);
// Characters outside the character set become '?'.
std::string fromQt(const QString& text);
// A message text: each carriage return becomes a line break ("\r\r" leaves a blank line).
QString messageText(std::string_view text);
// A label text without mnemonic marks: "&Pilot:" becomes "Pilot:", "&&" stays "&".
QString withoutMnemonic(const QString& text);

}  // namespace korvelin::ui::qt
