#include "app/form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvenna"));
    QApplication::setApplicationVersion(QStringLiteral("5.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/corvenna.svg")));

    corvenna::TStartOptions options;
    options.ProgramDir = QCoreApplication::applicationDirPath();
    options.Arguments = QCoreApplication::arguments().mid(1);
    corvenna::TForm1 window(options);
    window.show();
    return app.exec();
}
