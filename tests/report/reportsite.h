#pragma once

#include "common/devicesimprocess.h"
#include "network/discoveryrig.h"
#include "registry/choice_report_typedef.h"
#include "report/reportdevices.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A site of simulated devices with the network manager (the rig stands in for the main window),
// discovered and ready for a site report, and readers of what a report leaves: the files each
// device was asked for, the progress steps, the error report and the PDF's text.
class ReportSite
{
public:
    struct Options
    {
        QStringList devices; // simulator device specs
        bool siteTier = false;
        double waitScale = 1.0;
    };

    // Starts the simulator and the manager and discovers the site; false with the reason.
    bool start(const Options& options, QString* error);
    // Runs the report in the network thread; false when it did not end in time.
    bool report(const choice_report_typedef& choice, ReportDevices devices = ReportDevices(),
                const QString& pdfPath = QString(), int timeoutMs = 300000);
    QString pdfPath() const { return m_dir.filePath(QStringLiteral("site.pdf")); }
    QString folder() const { return m_dir.path(); }

    // The record the program's list holds for simulated device `index` (by its MAC).
    NorvaDevice record(int index);
    // A set of the records of the given simulated devices, as a report filter gives it.
    ReportDevices only(const QList<int>& indexes);
    // Marks the events seen so far: opened() and received() report what came after.
    void mark();
    // The names of the files device `index` was asked to open since the mark, in order.
    QStringList opened(int index);
    // The codes device `index` received since the mark (keep-alives left out), runs folded
    // into "CODExN".
    QStringList received(int index);
    // The progress of the read plans, "value/maximum" per step.
    QString steps() const;
    // The error report's two files.
    static QString errorReport(const QString& extension);
    // The PDF's text (pdftotext -layout), or a null text.
    QString pdfText(const QString& path = QString()) const;

    DeviceSimProcess sim;
    DiscoveryRig rig;

private:
    QStringList eventsSinceMark(int index, const QString& prefix);

    QTemporaryDir m_dir;
    QHash<int, int> m_marks;
};

// Options with the given bytes set (the rest clear).
choice_report_typedef reportOptions(std::initializer_list<int> bytes);
