// The About box, the language switch (which restarts the program) and the new-version notice.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "app/settingsfilenotice.h"
#include "common/genlib_firmware.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsfile.h"
#include "sitedossier/sitedossier.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

namespace {
constexpr unsigned char ProgramMajor = 2;
constexpr unsigned char ProgramMinor = 8;
constexpr unsigned char ProgramPatch = 2;
constexpr int MaxVersionRows = 1000;

QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(ProgramMajor).arg(ProgramMinor).arg(ProgramPatch);
}
} // namespace

void MainWindow::OnActionAboutTriggered()
{
    if (QGuiApplication::keyboardModifiers() == Qt::ShiftModifier) {
        // The program's log file, beside the per-user data of the application, shown by the desktop.
        QString folder = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);
        folder.remove(QStringLiteral("Norva Electronics S.p.A./"));
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("wizard_log.log"))));
    }
    QString reportLibraryVersion;
    {
        SiteDossier dossier;
        reportLibraryVersion = dossier.GetSiteDossierVersion();
    }
    const QString text = QStringLiteral("Lumaq Revura            Ver ") + programVersion() +
                         QStringLiteral("\nSiteDossier         Ver ") + reportLibraryVersion +
                         QStringLiteral("\nFirmware Updater   Ver ") + m_firmwareUpdaterVersion +
                         QStringLiteral("\n") + QString(49, QLatin1Char(' ')) +
                         QStringLiteral("(C) 2024 Norva Electronics S.p.A.");
    Prompts::instance().message(this, Prompts::Icon::NoIcon, QStringLiteral("Lumaq Revura"), text);
}

void MainWindow::setLanguage(const QString& language)
{
    const QString path = ProgramFolder::filePath(QStringLiteral("language.ini"));
    QString problem;
    bool saved = false;
    {
        // A file that counts for nothing, or one whose lines the reader could not all read, is
        // never written: the next run would start in the language it has, so nothing restarts.
        SettingsFile settings(path);
        settings.setValue(QStringLiteral("CURRENT_LANG"), language);
        saved = settings.save(&problem);
    }
    if (!saved) {
        const QString trouble = SettingsFileNotice::trouble(path);
        const QString text = trouble.isEmpty()
                                 ? tr("The language was not changed: %1 could not be written.")
                                           .arg(QDir::toNativeSeparators(path)) +
                                       (problem.isEmpty() ? QString() : QLatin1Char('\n') + problem)
                                 : tr("The language was not changed.") + QLatin1Char('\n') + trouble;
        Prompts::instance().message(this, Prompts::Icon::Warning, QStringLiteral("Lumaq Revura"), text);
        return;
    }
    // The window closes as on any close (a firmware update under way first goes on to its end); the
    // next instance is started from there.
    m_restartAfterClose = true;
    close();
}

void MainWindow::restartAfterClose()
{
    if (!m_restartAfterClose)
        return;
    m_restartAfterClose = false;
    m_quitApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        m_launchDetached(arguments.first(), restartArguments(arguments));
}

QStringList MainWindow::restartArguments(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {};
    // The program's path goes first, so that a backup file named on the first command line is not
    // offered again; the run's own arguments follow once, without the path an earlier restart put
    // in front of them.
    QStringList own = arguments.mid(1);
    if (!own.isEmpty() && own.first() == arguments.first())
        own.removeFirst();
    // Each restart gives its own (ProgramEntry).
    own.removeAll(QString::fromLatin1(AfterRestartArgument));
    return QStringList{arguments.first()} + own;
}

void MainWindow::OnEnglishClicked(bool)
{
    setLanguage(QStringLiteral("Wizard_en"));
}

void MainWindow::OnItalianClicked(bool)
{
    setLanguage(QStringLiteral("Wizard_it"));
}

void MainWindow::OnNorvaUpdate__CurrentSwVersionsReceivedFromServer(
    QVector<norva_update__product_last_version_row> rows)
{
    m_latestVersions = rows;
    if (rows.size() > MaxVersionRows)
        return;
    m_bVersionsReceived = true;
    for (const norva_update__product_last_version_row& row : qAsConst(rows)) {
        if (row.product_name != QLatin1String("Lumaq Revura"))
            continue;
        if (!GENLIB__FirmwareVersionAtLeast(ProgramMajor, ProgramMinor, ProgramPatch, row.version_major,
                                            row.version_minor, row.version_patch, true))
            ui->lblNewNorvaLumaqWizardSoftwareAvailable->show();
    }
}
