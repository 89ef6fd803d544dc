// A settings value read and saved through AppSettings, as measured / bound (1.0 = the bound), with
// the Settings.ini the program writes (every key at its default) in a folder of its own:
//   GetValue: bound 100 us, for the first read of a program started again (a fresh process, the file
//     there, the store made at its start: printed too, its own read being the process's first file
//     access), for the usual read (the file unchanged since the last read) and for the usual read
//     with a new store, as the program's dialogs read (AppSettings().GetValue(), two reads of the
//     file); QSettings on the file (a fresh process's first read, and a new object each read) is
//     printed beside them.
//   SetValue: bound one staged write of the same file (FileSave::write of its bytes) plus one read's
//     bound, for the first save of a fresh process and for the usual one; a change is a read of the
//     file and its write under the lock.
//
//   <build>/bin/bench_settingsfile [runs=15]
#include "common/appsettings.h"
#include "platform/filesave.h"
#include "platform/settingsfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kReadBoundUs = 100;
const char* const kKey = APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES;

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double microseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e3;
}

// In a fresh process: the first read (the store made, then the value) and the first save, in us.
int freshRun(bool qsettings)
{
    if (qsettings) {
        QElapsedTimer clock;
        clock.start();
        const QString value = QSettings(AppSettings::filePath(), QSettings::IniFormat)
                                  .value(QString::fromLatin1(kKey))
                                  .toString();
        std::printf("%s %.1f 0 0\n", value.isEmpty() ? "failed" : "ok", microseconds(clock));
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    AppSettings store;
    const double made = microseconds(clock);
    clock.restart();
    const QString value = store.GetValue(QString::fromLatin1(kKey));
    const double read = microseconds(clock);
    clock.restart();
    const bool saved = store.SetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME),
                                      QStringLiteral("/srv/%1").arg(read));
    const double save = microseconds(clock);
    std::printf("%s %.1f %.1f %.1f\n", value.isEmpty() || !saved ? "failed" : "ok", read, save, made);
    return 0;
}

void line(const char* what, double measured, double bound)
{
    std::printf("%-58s %9.1f us / %9.1f us = %.3f\n", what, measured, bound, measured / bound);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--fresh")) {
        QCoreApplication app(argc, argv);
        return freshRun(QByteArray(argv[1]) == "--fresh-qsettings");
    }
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? qMax(3, QByteArray(argv[1]).toInt()) : 15;
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::printf("no folder\n"), 1;
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(dir.path()));
    const QString path = AppSettings::filePath();
    {
        AppSettings made;
    } // the file the program writes on its first run
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::printf("no Settings.ini\n"), 1;
    const QByteArray bytes = file.readAll();
    file.close();

    // A program started again: fresh processes reading the existing file.
    std::vector<double> firstReads, firstSaves, firstQSettingsReads, storesMade;
    for (int i = 0; i < 2 * runs; ++i) {
        const bool qsettings = i % 2 == 1;
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {qsettings ? "--fresh-qsettings" : "--fresh"});
        if (!p.waitForFinished(30000))
            return std::printf("a fresh run did not end\n"), 1;
        const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
        if (out.size() != 4 || out.at(0) != "ok")
            return std::printf("a fresh run failed\n"), 1;
        (qsettings ? firstQSettingsReads : firstReads).push_back(out.at(1).toDouble());
        if (!qsettings) {
            firstSaves.push_back(out.at(2).toDouble());
            storesMade.push_back(out.at(3).toDouble());
        }
    }

    // The usual case in one process.
    AppSettings store;
    std::vector<double> reads, newStoreReads, qsettingsReads, saves, stagedWrites;
    for (int i = 0; i < 200 * runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QString value = store.GetValue(QString::fromLatin1(kKey));
        reads.push_back(microseconds(clock));
        if (value.isEmpty())
            return std::printf("no value read\n"), 1;
        clock.restart();
        const QString again = AppSettings().GetValue(QString::fromLatin1(kKey));
        newStoreReads.push_back(microseconds(clock));
        if (again != value)
            return std::printf("a new store read another value\n"), 1;
        clock.restart();
        const QString reference =
            QSettings(path, QSettings::IniFormat).value(QString::fromLatin1(kKey)).toString();
        qsettingsReads.push_back(microseconds(clock));
        if (reference != value)
            return std::printf("QSettings read another value\n"), 1;
    }
    for (int i = 0; i < 4 * runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!store.SetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME),
                            QStringLiteral("/srv/%1").arg(i)))
            return std::printf("a save failed: %s\n", qPrintable(store.problem())), 1;
        saves.push_back(microseconds(clock));
        // The bound's own write, of the same size, beside it.
        const QString beside = dir.filePath(QStringLiteral("staged.ini"));
        QString problem;
        clock.restart();
        if (!FileSave::write(beside, bytes + QByteArray::number(i % 10), SettingsFile::kind(), &problem))
            return std::printf("a staged write failed: %s\n", qPrintable(problem)), 1;
        stagedWrites.push_back(microseconds(clock));
    }
    const double staged = medianOf(stagedWrites);
    std::printf("Settings.ini of %d bytes, medians of %d fresh processes and %d reads, %d saves\n",
                int(bytes.size()), runs, int(reads.size()), int(saves.size()));
    line("AppSettings() at the start of a program started again", medianOf(storesMade), kReadBoundUs);
    line("GetValue, first read of a program started again", medianOf(firstReads), kReadBoundUs);
    line("  (QSettings' first read of a program started again)", medianOf(firstQSettingsReads), kReadBoundUs);
    line("GetValue, usual read", medianOf(reads), kReadBoundUs);
    line("a new AppSettings and its GetValue, usual read", medianOf(newStoreReads), kReadBoundUs);
    line("  the slowest of them", *std::max_element(newStoreReads.begin(), newStoreReads.end()),
         kReadBoundUs);
    line("  (QSettings on the file, a new object each read)", medianOf(qsettingsReads), kReadBoundUs);
    line("SetValue, first save of a program started again", medianOf(firstSaves), staged + kReadBoundUs);
    line("SetValue, usual save", medianOf(saves), staged + kReadBoundUs);
    line("  (one staged write of the file alone)", staged, staged + kReadBoundUs);
    return 0;
}
