#include "app/board_view_widget.h"
#include "app/form1.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvenna"));
    QApplication::setApplicationVersion(QStringLiteral("5.0"));
    // The desktop entry's name: ties the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvenna"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/corvenna.svg")));

    corvenna::TStartOptions options;
    options.ProgramDir = QCoreApplication::applicationDirPath();
    options.Arguments = QCoreApplication::arguments().mid(1);
    corvenna::TForm1 window(options);
    window.show();
    // For measuring the start-up from the command line: end the program once
    // the board has been shown for the first time.
    if (qEnvironmentVariableIsSet("CORVENNA_QUIT_AFTER_FIRST_FRAME")) {
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&window] {
            if (window.BoardView()->Frames() > 0)
                QCoreApplication::quit();
        });
        poll->start(1);
    }
    return app.exec();
}
