#pragma once
// The one QApplication of a Qt test executable, made on first use.

#include <QApplication>

namespace korvelin::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "korvelin_qt_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt must not be torn down by static destructors at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace korvelin::test
