// The network manager's site report: the request slot and the steps that every read plan is made
// of (file step, progress step, failed-device step). The run itself is SiteReportRun.
#include "network/norvanetwork.h"

#include "network/logmessageerror.h"
#include "registry/norvadevice_filemanager.h"
#include "report/sitereportrun.h"
#include "sitedossier/sitedossier.h"

void NorvaNetwork::OnStartSiteReportCreation_Pdf(QString pdfPath, choice_report_typedef choice,
                                                 ReportDevices chosenDevices)
{
    SiteReportRun run(this, m_devices, pdfPath, choice, std::move(chosenDevices));
    m_reportRun = &run;
    run.run();
    m_reportRun = nullptr;
}

bool NorvaNetwork::SiteReport__AdvanceProgress()
{
    if (!m_reportRun)
        return false;
    SiteReportRun& run = *m_reportRun;
    // The device's first step counts before it shows; every later one shows, then counts.
    uint32_t shown = 0;
    if (!run.firstStepMade) {
        shown = ++run.stepCounter;
        run.firstStepMade = true;
    } else {
        shown = run.stepCounter++;
    }
    return emit Show_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), false,
                                                      tr("Creating Site Report.."), 0, run.stepTotal, shown);
}

bool NorvaNetwork::SiteReport__ReadFile(const QString& FileName)
{
    if (!m_reportRun)
        return false;
    SiteReportRun& run = *m_reportRun;
    if (!ReadFileFromDevice(run.device.DeviceID, FileName, false, 0)) {
        SiteReport__RecordFailedDevice();
        return false;
    }
    run.keepFile(FileName, m_fileBuffer);
    if (SiteReport__AdvanceProgress()) {
        run.stopRun();
        return false;
    }
    return true;
}

void NorvaNetwork::SiteReport__RecordFailedDevice()
{
    if (!m_reportRun)
        return;
    SiteReportRun& run = *m_reportRun;
    const QStringList texts = run.failedDeviceTexts();
    LogMessageError::GetInstance()->AppendDeviceRow(QString::fromLatin1(SiteReportRun::ErrorReportName),
                                                    texts.at(0), texts.at(1), texts.at(2), texts.at(3),
                                                    texts.at(4));
    SiteReport__AdvanceProgress(); // a failed device always goes on to the next one
    reportFileTables.clear();
    reportImages.clear();
    if (siteDossier)
        siteDossier->writeFailedDeviceToFile(texts.at(0), texts.at(1), texts.at(2), texts.at(3), texts.at(4));
    run.failed = true;
    run.releaseDevice();
}
