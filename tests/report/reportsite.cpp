/*
 * Runs a site report against simulated devices and collects what it leaves behind. start() must
 * come first: it brings up the simulator, then the rig that connects to it, then discovers the
 * devices that record() and only() later look up. report() hands the job to the network thread and
 * waits for its end. Afterwards opened() and received() read the simulator's event logs from the
 * last mark(), steps() reads the rig's progress records, and errorReport() and pdfText() read the
 * files written.
 */
#include "reportsite.h"

#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "registry/norvadevices.h"
#include "sitedossier/dossierfixtures.h"

#include <QMutexLocker>

bool ReportSite::start(const Options& options, QString* error)
{
    // The report library writes its template into the application-data folder: one of our own.
    DossierFixture::isolateFolders(m_dir);
    DeviceSimProcess::Options o;
    o.devices = options.devices;
    o.siteTier = options.siteTier;
    o.readyTimeoutMs = 60000;
    if (!sim.start(o)) {
        *error = QStringLiteral("simulator: ") + sim.errorString();
        return false;
    }
    const DiscoveryRig::Options r =
        options.siteTier
            ? DiscoveryRig::siteOptions()
            : DiscoveryRig::loopbackOptions(sim, DeviceSimProcess::newAddress(), options.waitScale);
    if (!rig.start(r, error))
        return false;
    bool finished = false;
    QString discoveryError;
    // Discovery that did not finish fails the start even if the list is already full.
    const bool found = rig.discover(1, {}, false, false, &discoveryError, 180000, &finished);
    // A device newer than the program knows is listed all the same, with a notice.
    if (!finished || (!found && rig.devices.GetDeviceList()->size() != options.devices.size())) {
        *error = QStringLiteral("discovery: ") + discoveryError;
        return false;
    }
    rig.clearRecords();
    return true;
}

bool ReportSite::report(const choice_report_typedef& choice, ReportDevices devices, const QString& pdfPath,
                        int timeoutMs)
{
    rig.clearRecords();
    NorvaNetwork* net = rig.network;
    // The parameter hides the method of the same name, hence this->. An empty path means site.pdf
    // in the temporary folder.
    const QString path = pdfPath.isEmpty() ? this->pdfPath() : pdfPath;
    // The lambda captures by value, so the call keeps its own path, options and device set even if
    // the wait times out before it ends.
    const bool ended = rig.runInNetworkThread(
        [=]() { net->OnStartSiteReportCreation_Pdf(path, choice, devices); }, timeoutMs);
    rig.settle(200);
    return ended;
}

NorvaDevice ReportSite::record(int index)
{
    return rig.devices.GetDeviceInfo(DiscoveryRig::simMac(sim, index));
}

// An empty index list gives an empty set, which is not the same as the null ReportDevices that
// report() takes by default. An index given twice ends up as one entry, since the MAC text is the
// key.
ReportDevices ReportSite::only(const QList<int>& indexes)
{
    auto set = QSharedPointer<QHash<QString, NorvaDevice>>::create();
    for (int i : indexes) {
        const NorvaDevice d = record(i);
        set->insert(d.MacAddress_Str, d);
    }
    return set;
}

// Only the number of events per device is kept. With 40 events at the mark, reading resumes at
// index 40; without a mark it starts at 0 and covers discovery too.
void ReportSite::mark()
{
    m_marks.clear();
    for (int i = 0; i < sim.deviceLines().size(); ++i)
        m_marks.insert(i, sim.events(i).size());
}

QStringList ReportSite::eventsSinceMark(int index, const QString& prefix)
{
    const QStringList all = sim.events(index);
    QStringList out;
    for (int i = m_marks.value(index, 0); i < all.size(); ++i) {
        if (all.at(i).startsWith(prefix))
            out << all.at(i);
    }
    return out;
}

QStringList ReportSite::opened(int index)
{
    QStringList names;
    for (const QString& line : eventsSinceMark(index, QStringLiteral("open ")))
        names << line.section(QLatin1Char(' '), 1, 1);
    return names;
}

QStringList ReportSite::received(int index)
{
    QStringList codes;
    for (const QString& line : eventsSinceMark(index, QStringLiteral("rx "))) {
        const QString code = line.section(QLatin1Char(' '), 1, 1);
        // Dropped before the folding, so that a keep-alive in the middle does not break a run:
        // codes 12, 584, 12, 13 become "12x2" and "13".
        if (code != QLatin1String("584"))
            codes << code;
    }
    QStringList folded;
    for (int i = 0; i < codes.size();) {
        int n = 1;
        while (i + n < codes.size() && codes.at(i + n) == codes.at(i))
            ++n;
        folded << (n == 1 ? codes.at(i) : codes.at(i) + QStringLiteral("x") + QString::number(n));
        i += n;
    }
    return folded;
}

QString ReportSite::steps() const
{
    QStringList out;
    // Steps 1 and 2 of a plan with 5 steps read "1/5 2/5".
    for (const DiscoveryRig::Progress& p : rig.progress) {
        // The plans' steps; the first emission of the run opens the dialog with value 0.
        if (p.show && p.label == QLatin1String("Creating Site Report..") && p.value > 0)
            out << QStringLiteral("%1/%2").arg(p.value).arg(p.maximum);
    }
    return out.join(QLatin1Char(' '));
}

QString ReportSite::errorReport(const QString& extension)
{
    QFile f(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("report_pdf_error"), extension));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readAll()); // written in the system's code page
}

QString ReportSite::pdfText(const QString& path) const
{
    // The final "-" makes pdftotext write to standard output instead of a text file next to the
    // PDF.
    return DossierFixture::tool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), path.isEmpty() ? pdfPath() : path, QStringLiteral("-")});
}

choice_report_typedef reportOptions(std::initializer_list<int> bytes)
{
    return DossierFixture::options(bytes);
}
