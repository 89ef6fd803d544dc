// The proof of a backup file (its read-back before it replaces an earlier file and before "System
// Backup completed") against the whole site backup it ends, as measured / bound (1.0 = the bound).
// The bound is a tenth of the same backup without its proof: the backup's own time, from the
// installer's click on "Create System Backup" to "System Backup completed", less the read-back the
// backup manager measured inside it. The program runs as in the site tests (pauses shortened, which
// makes the backup shorter and the figure harsher).
//
//   tools/sitens-run.sh <build>/bin/bench_backupproof [runs=3]
//
// Figures: a mixed site (8107, 8113, 8127 by the bootloader, an 8117 by FTP), and a gate with an
// 8117 whose own backup file is 64 MiB of bytes that do not compress (the largest read-back per
// second of backup the simulator gives).
#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/backupmanager.h"
#include "backup/form_backup_system.h"
#include "common/siteprogram.h"
#include "ui_form_backup_system.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One backup of the site to `file`: its time from the click to the box that says it is saved, in
// ms (-1 on failure).
double timedBackup(SiteProgram& site, const QString& file)
{
    if (!ShellTest::clickMenuAction(site.window()->Form()->actionCreateSystemBackup))
        return -1;
    form_backup_system* dialog = site.objects().backupForm;
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return -1;
    site.prompts.clear();
    site.prompts.answerFile(file);
    QTest::mouseClick(dialog->Form()->pbSelectFolder, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(dialog->Form()->pbCreateBackup, Qt::LeftButton);
    while (clock.elapsed() < 600000) {
        if (site.prompts.texts().contains(QStringLiteral("System Backup completed")))
            return double(clock.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(2);
    }
    return -1;
}

bool figure(const char* name, const QStringList& devices, int runs)
{
    SiteProgram site;
    QString error;
    if (!site.start(devices, &error)) {
        std::printf("%s: the site did not start: %s\n", name, qPrintable(error));
        return false;
    }
    std::vector<double> measured, bounds, ratios;
    qint64 fileSize = 0;
    for (int run = 0; run < runs; ++run) {
        if (!site.discover(devices.size())) {
            std::printf("%s: discovery failed\n", name);
            return false;
        }
        const QString file = site.path(QStringLiteral("site.sbk"));
        const double total = timedBackup(site, file);
        const double proof = double(site.objects().backupManager->LastReadBackMs());
        if (total < 0 || proof < 0) {
            std::printf("%s: the backup did not complete\n", name);
            return false;
        }
        fileSize = QFileInfo(file).size();
        const double bound = 0.10 * (total - proof);
        measured.push_back(proof);
        bounds.push_back(bound);
        ratios.push_back(bound > 0 ? proof / bound : 0);
        std::printf("  run %d: backup %.0f ms, read-back %.0f ms\n", run + 1, total, proof);
    }
    std::printf(
        "%-44s %10.1f ms  bound %10.1f ms  measured/bound %6.2f   %s\n", name, medianOf(measured),
        medianOf(bounds), medianOf(ratios),
        qPrintable(
            QStringLiteral("file %1 bytes; bound: 10 % of the backup without the read-back").arg(fileSize)));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLatin1(argv[1]).toInt()) : 3;
    bool ok = figure("read-back, mixed site of 4 devices",
                     {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                               {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                      DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                               {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")}),
                      DeviceSimProcess::device(QStringLiteral("8127"), 102, QStringLiteral("172.20.1.12"),
                                               {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Relays")}),
                      DeviceSimProcess::device(QStringLiteral("8117"), 103, QStringLiteral("172.20.1.13"),
                                               {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat 2")})},
                     runs);
    ok = figure("read-back, gate and a 64 MiB 8117 file",
                {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                          {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                 DeviceSimProcess::device(QStringLiteral("8117"), 101, QStringLiteral("172.20.1.11"),
                                          {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat 1"),
                                           QStringLiteral("fault=backupsize:67108864")})},
                runs) &&
         ok;
    return ok ? 0 : 1;
}
