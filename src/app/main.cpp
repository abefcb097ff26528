// korvelin: the flight planner on Qt.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "app/fatal_error.h"
#include "app/startup.h"
#include "storage/directory_lock.h"
#include "ui/qt/qt_toolkit.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvelin"));
    korvelin::setLockHolderName("korvelin");

    korvelin::ui::qt::QtToolkit toolkit;
    // An error inside a window or dialog handler is reported and ends the program there.
    toolkit.setFatalHandler([&toolkit](const std::exception& error) {
        korvelin::reportFatalError(toolkit, error);
        std::fflush(nullptr);
        std::_Exit(korvelin::kFatalExitStatus);
    });
    korvelin::AppState state;
    return korvelin::runKorvelin(toolkit, state);
}
