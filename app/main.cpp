#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norva Electronics S.p.A."));
    QCoreApplication::setApplicationName(QStringLiteral("Lumaq Revura"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.8.2"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumaq Revura"));
    window.resize(1024, 640);
    window.show();
    return app.exec();
}
