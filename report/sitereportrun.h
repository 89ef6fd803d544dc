#pragma once

#include "report/reportdevices.h"
#include "report/sitereportplans.h"

#include "registry/choice_report_typedef.h"
#include "registry/norvadevice.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class NorvaDevices;
class NorvaDevice_FileManager;
class NorvaNetwork;
class SiteDossier;
class eeprom__base;
class Eeprom_OutdoorPanel__8101;
class Eeprom_OutdoorPanel__8102;
class Eeprom_OutdoorPanel__8106;
class Eeprom_OutdoorPanel__8107;
class Eeprom_OutdoorPanel__8109;
class Eeprom_Intercom;
class Eeprom_Intercom_8116;
class Eeprom_Intercom_8117;
class Eeprom_Audio_Intercom;
class Eeprom_IO_Module_8127;

// One site report run, in the network thread from its first step to its last: set-up, the
// device loop (one read plan per device, see sitereportplans.h) and the end. It keeps the run's
// state, which NorvaNetwork's SiteReport__ steps change, and the device being read.
class SiteReportRun
{
public:
    static const char* const ErrorReportName; // "report_pdf_error"

    SiteReportRun(NorvaNetwork* net, NorvaDevices* devices, const QString& pdfPath,
                  const choice_report_typedef& choice, ReportDevices chosenDevices);
    ~SiteReportRun();
    SiteReportRun(const SiteReportRun&) = delete;
    SiteReportRun& operator=(const SiteReportRun&) = delete;

    void run();

    // --- State of the run (the steps change it) --------------------------------------------------
    uint32_t stepCounter = 0;
    uint32_t stepTotal = 0;
    bool failed = false;  // a device was recorded as failed
    bool stopped = false; // a progress answer asked to stop
    // The device being read: its run-list record, whether its first progress step was made,
    // its file table and the table files kept for its raw data.
    NorvaDevice device;
    bool firstStepMade = false;
    std::unique_ptr<NorvaDevice_FileManager> fileTable;
    QMap<QString, QByteArray> tables;

    // Where a file read of the plan goes: the table being read, or the file table.
    void keepFile(const QString& name, const QByteArray& bytes);
    // Frees what the device holds (file table, table files).
    void releaseDevice();
    // A progress answer asked to stop: the device ends here, and so does the run.
    void stopRun();
    // ID, record IP text, MAC text, description and "TZ " with the model name.
    QStringList failedDeviceTexts() const;

private:
    bool setUp();
    QVector<NorvaDevice> runList() const;
    void readDevice(const NorvaDevice& entry);
    bool readImage(eeprom__base* model, const QString& configurationIp);
    bool runPlan(const SiteReportPlans::Plan& plan, const unsigned char firmware[3]);
    bool readTable(const QString& name);
    void handOver(eeprom__base* model, const SiteReportPlans::Plan& plan);
    void end();
    QString failureSummary() const;
    eeprom__base* modelObject(unsigned short modelId) const;
    void showProgress(bool show, bool third, const QString& label, uint32_t maximum, uint32_t value);

    NorvaNetwork* m_net;
    NorvaDevices* m_devices;
    QString m_pdfPath;
    choice_report_typedef m_choice;
    ReportDevices m_chosen;
    QString m_readingTable;

    // One object per settings-image class, reused for every device of its models (created in this
    // order, destroyed in the reverse one).
    std::unique_ptr<Eeprom_OutdoorPanel__8107> m_8107;
    std::unique_ptr<Eeprom_OutdoorPanel__8109> m_8109;
    std::unique_ptr<Eeprom_OutdoorPanel__8101> m_8101;
    std::unique_ptr<Eeprom_OutdoorPanel__8102> m_8102;
    std::unique_ptr<Eeprom_OutdoorPanel__8106> m_8106;
    std::unique_ptr<Eeprom_Intercom> m_intercom;
    std::unique_ptr<Eeprom_Intercom_8117> m_8117;
    std::unique_ptr<Eeprom_Intercom_8116> m_8116;
    std::unique_ptr<Eeprom_Audio_Intercom> m_8118;
    std::unique_ptr<Eeprom_IO_Module_8127> m_8127;

    // The site's devices as the report resolves references between them (a copy of the program's
    // list), and the report object; both live only while the run does.
    std::unique_ptr<NorvaDevices> m_referenceList;
    std::unique_ptr<SiteDossier> m_dossier;
};
