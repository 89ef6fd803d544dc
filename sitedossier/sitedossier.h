#pragma once

#include "sitedossier_global.h"

#include "registry/choice_report_typedef.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <initializer_list>
#include <memory>

class QDate;
class QFile;
class QTextStream;
class QThread;
class NorvaDevices;
class NorvaDevice_FileManager;
class ReportEngine;
class ReportSettings;
class eeprom__base;
class section__action_settings;
class Eeprom_OutdoorPanel__8101;
class Eeprom_OutdoorPanel__8102;
class Eeprom_OutdoorPanel__8106;
class Eeprom_OutdoorPanel__8107;
class Eeprom_OutdoorPanel__8109;
class Eeprom_Intercom;
class Eeprom_Intercom_8116;
class Eeprom_Intercom_8117;
class Eeprom_IO_Module_8127;
class Eeprom_Audio_Intercom;
class eeprom__section_outputs_settings;
class eeprom__section_output_settings;
class eeprom__section_wiegand_settings;

// The PDF site report: one object per report. The host lends it the device list and the
// device file tables, starts a template (createHeader), hands it each device's raw data
// (ReportRawData's layout) or a failed row, closes the template and has it printed to the PDF
// the installer chose. The template is written to the application-data folder and printed by
// the library's own report engine. Every file goes through the program's one writer (FileSave):
// the templates as the program's own, each put in place whole once complete (it grows in a new file
// beside its name until then, and the engine prints the file written, whatever takes its name
// meanwhile); the PDF for the user who started the program. No widgets: it runs in the caller's
// (worker) thread.
class SITEDOSSIER_EXPORT SiteDossier : public QObject
{
    Q_OBJECT
public:
    using CHOICE_REPORT = choice_report_typedef;

    SiteDossier(NorvaDevices* deviceList, QList<QByteArray> rawData,
                QMap<unsigned short, NorvaDevice_FileManager*> fileManagers, QByteArray temporaryFile);
    // Moves itself into a worker thread of its own (stopped when the object is destroyed).
    SiteDossier();
    ~SiteDossier() override;

    void setNorvaDeviceList(NorvaDevices* deviceList);
    void setTemporaryFile(QByteArray bytes);
    void setRawData(QList<QByteArray> rawData);

    // The device dispatch behind writeDeviceToFile and createReport.
    unsigned int writeToReport(unsigned char* data, int length, unsigned int row, QFile* file,
                               QTextStream* stream);
    bool IsOnlyDescriptions() const;
    bool IsDevicePresentFromIdAndIp(unsigned short id, unsigned char* ip);
    QString GetSiteDossierVersion() const;

    // Why the last template or PDF was not written or printed (the writer's refusal, or the engine's
    // reason); empty when nothing failed.
    QString LastError() const { return m_error; }

    // The one-page cloud binding sheet with its QR code; false when nothing was printed.
    bool GenerateSkyvanePdf(QString file, QString bindingCode, QString id, QString mac, QString ip,
                            QString description);

    // Template elements and page flow.
    void DrawLabel(QTextStream* stream, unsigned int row, int left, int top, int width, QString text, int height,
                   QString backgroundColor, QString borderColor, bool bold, bool italic, QString borderWidth,
                   QString alignment, QString fontSize);
    void DrawLabelColorText(QTextStream* stream, unsigned int row, int left, int top, int width, QString text,
                            int height, QString textColor, QString backgroundColor, QString borderColor, bool bold,
                            bool italic, QString borderWidth, QString alignment, QString fontSize);
    void DrawHorizontalLine(QTextStream* stream, unsigned int row, int left, int top, int length, bool dashed,
                            int borderWidth);
    void DrawVerticalLine(QTextStream* stream, unsigned int row, int left, int top, int length, bool dashed,
                          int borderWidth);
    void DrawImage(QTextStream* stream, unsigned int row, int left, int top, int width, int height,
                   QString picture, QString backgroundColor, QString borderWidth);
    unsigned int DrawButtonsObj(QTextStream* stream, unsigned int row, int left, int top, int width,
                                QString markerColor, int iconWidth, int iconHeight, QString firstLabel,
                                QString firstValue, QString secondLabel, QString secondValue, QString caption,
                                QString icon);
    unsigned int DrawListObj(QTextStream* stream, unsigned int row, int left, int top, int width,
                             QString markerColor, int iconWidth, int iconHeight, QStringList labels,
                             QStringList values, QString caption, QString icon);
    unsigned int checkIfNeedToCreateAnotherPage(unsigned int row, QTextStream* stream);
    // Device texts for the template: "&", "<" and the double quote become entities, characters
    // that XML cannot carry are dropped.
    static QString ReinterpretateCharacters(QString text);

    // Identity rows.
    void writeGeneralSettingToReport(eeprom__base* image, unsigned int row, QFile* file, QTextStream* stream);
    void writeFailGeneralSettingToReport(QString id, QString ip, QString mac, QString description, QString model,
                                         unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeFailToReport(QString id, QString ip, QString mac, QString description, QString model,
                                   unsigned int row, QFile* file, QTextStream* stream);

    // Shared blocks.
    unsigned int DrawGeneralHttpObj(unsigned char* firmware, unsigned char major, unsigned char minor,
                                    unsigned char patch, unsigned char* image, unsigned int imageSize,
                                    unsigned int offset, QTextStream* stream, unsigned int row, int left, int top,
                                    int width, QString markerColor, int iconWidth, int iconHeight,
                                    QString caption, QString icon);
    unsigned int DrawGeneralRtspSettingsObj(unsigned char* firmware, unsigned char major, unsigned char minor,
                                            unsigned char patch, unsigned char* image, unsigned int imageSize,
                                            unsigned int offset, QTextStream* stream, unsigned int row, int left,
                                            int top, int width, QString markerColor, int iconWidth,
                                            int iconHeight, QString caption, QString icon);
    unsigned int DrawGeneralRingtoneRepeaterObj(unsigned char* firmware, unsigned char major, unsigned char minor,
                                                unsigned char patch, unsigned char* image,
                                                unsigned int imageSize, unsigned int offset, QTextStream* stream,
                                                unsigned int row, int left, int top, int width,
                                                QString markerColor, int iconWidth, int iconHeight,
                                                QString secondLabel, QString secondValue, QString caption,
                                                QString icon);
    unsigned int DrawGeneralSipSettingsObj(unsigned char* firmware, unsigned char major, unsigned char minor,
                                           unsigned char patch, unsigned char* image, unsigned int imageSize,
                                           unsigned int sipOffset, unsigned int codecOffset,
                                           unsigned int dtmfOffset, QTextStream* stream, unsigned int row,
                                           int left, int top, int width, QString markerColor, int iconWidth,
                                           int iconHeight, QString caption, QString icon);
    unsigned int DrawAddressBookGeneralObj(unsigned char* records, unsigned int length, QTextStream* stream,
                                           unsigned int row, QString title, QString icon);
    unsigned int DrawSpecificObjForAddressBook(QTextStream* stream, unsigned int row, QString mainText,
                                               QString secondText, QString icon, int iconWidth, int iconHeight);
    void GetAction(QString* text, section__action_settings* record);

    // Model sections.
    unsigned int writeSpecificSettingOf8107ToReport(Eeprom_OutdoorPanel__8107* panel, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8109ToReport(Eeprom_OutdoorPanel__8109* panel, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8101ToReport(Eeprom_OutdoorPanel__8101* panel, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8102ToReport(Eeprom_OutdoorPanel__8102* panel, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8106ToReport(Eeprom_OutdoorPanel__8106* panel, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8113ToReport(Eeprom_Intercom* intercom, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8117ToReport(Eeprom_Intercom_8117* intercom, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8116ToReport(Eeprom_Intercom_8116* intercom, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8118ToReport(Eeprom_Audio_Intercom* intercom, unsigned char* data,
                                                    unsigned int row, QFile* file, QTextStream* stream);
    unsigned int writeSpecificSettingOf8127ToReport(Eeprom_IO_Module_8127* module, unsigned int row, QFile* file,
                                                    QTextStream* stream);

    // What a model's section is made of, for its writer (defined beside the writers).
    struct ButtonPanel;
    struct KeypadPanel;
    struct VideoIntercom;
    // The HTTP, SIP and RTSP blocks of a door panel: option bytes (-1: none), minimum firmware
    // (major, minor, patch) and section offsets.
    struct NetworkBlocks
    {
        int httpOption = -1;
        int sipOption = -1;
        int rtspOption = -1;
        unsigned char http[3] = {};
        unsigned char sip[3] = {};
        unsigned char rtsp[3] = {};
        uint32_t httpOffset = 0;
        uint32_t sipOffset = 0;
        uint32_t codecOffset = 0;
        uint32_t dtmfOffset = 0;
        uint32_t rtspOffset = 0;
    };

    // The date as the report prints it: day/month/year, day and month with two digits.
    static QString ReportDateText(const QDate& date);
    // Report state, for the host's checks and the tests.
    int GetPageNumber() const { return pageNumber; }
    unsigned int GetCurrentRow() const { return currentRow; }
    // Big, medium, small and more small.
    QVector<int> GetFontSizes() const { return {fontSizeBig, fontSizeMedium, fontSizeSmall, fontSizeMoreSmall}; }
    // "/PDFCopy.xml" and its siblings live here (the first application-data folder).
    static QString ApplicationDataFolder();

signals:
    void Show_ProgramMainWindow_ProgressDialog(bool show, QString title, bool flag, QString label,
                                               uint32_t minimum, uint32_t maximum, uint32_t value);
    void ViewMessageBox(QString text, unsigned char kind);
    void PrintPdf();

public slots:
    void createReport(QString pdfPath, SiteDossier::CHOICE_REPORT options);
    bool createHeader(QString pdfPath, SiteDossier::CHOICE_REPORT options);
    int writeDeviceToFile(unsigned char* rawDeviceData, int length,
                          QMap<unsigned short, NorvaDevice_FileManager*> fileManagers);
    int writeFailedDeviceToFile(QString id, QString ip, QString mac, QString description, QString model);
    void closeFile();
    // The three print operations answer whether a complete PDF was written.
    bool SaveFile(QString pdfPath);
    bool PrintReport();
    bool Save(QObject* parent, QString pdfPath);

private:
    void construct();
    void computeFontSizes();
    QString headerText(const QString& date) const;
    QString footerText() const;
    // The page-footer band with its page number, closed.
    static QString pageFooterLines(int pageNumber);
    bool openTemplate();
    void releaseTemplate();
    void reportOpenFailure();
    // The template held in memory written whole to "/PDFCopy.xml"; false (and m_error) when it
    // cannot be.
    bool writeTemplate();
    // "/PDFCopy.xml" as written, written again to "/PDFCopy_1.xml" unless this object wrote that
    // copy already.
    void copyTemplate();
    // Removes a template file; false (after the failure emissions) when it cannot be.
    bool deleteTemplateFile(const QString& name);
    bool printTemplate(const QString& templateName, const QString& pdfPath, QObject* engineParent,
                       bool keepEngine);
    void progressAnimation(int from, int to, unsigned long sleepMs);

    // Helpers of the sections.
    static bool firmwareAtLeast(const unsigned char* firmware, unsigned char major, unsigned char minor,
                                unsigned char patch, bool comparePatch);
    bool option(int byte) const;
    bool anyOption(std::initializer_list<int> bytes) const;
    QString deviceDescription(unsigned short id) const;
    QString remoteRelayName(unsigned short id, unsigned int relayNumber) const;
    QString remoteRelayText(unsigned short id, unsigned int relayNumber) const;
    // The escaped text of the first action record of a device's setting file; empty when the
    // file is missing or holds no whole record.
    QString actionText(unsigned short deviceId, const QString& fileName);
    bool addressBookRows(unsigned short deviceId, const QString& fileName, unsigned char** rows,
                         uint32_t* length);
    QByteArray tableRows(uint16_t modelId, const QString& fileName, const unsigned char* data) const;
    void frameDescriptionCell(QTextStream* stream, unsigned int identityRow, int verticalLength, bool close);
    unsigned int closeRow(QTextStream* stream, unsigned int row);
    unsigned int relayLists(QTextStream* stream, unsigned int row, eeprom__section_outputs_settings& outputs,
                            bool pulsesAllowed, const QString& color);
    unsigned int outputList(QTextStream* stream, unsigned int row, eeprom__section_output_settings& output,
                            int number, bool moduleStyle, const QString& color, int iconSize);
    unsigned int inputBlocks(QTextStream* stream, unsigned int row, unsigned short deviceId, const QString& color,
                             eeprom__base* localBellImage, uint32_t in1Offset, uint32_t in2Offset);
    unsigned int wiegandList(QTextStream* stream, unsigned int row, eeprom__section_wiegand_settings& wiegand,
                             const QString& color);
    unsigned int languageList(QTextStream* stream, unsigned int row, const QStringList& labels,
                              const QString& first, const QString& second, const QString& color);
    unsigned int outgoingCallBlock(QTextStream* stream, unsigned int row, unsigned short deviceId,
                                   const QString& color);
    // The RFID tags of one user: a heading row, then a row per tag.
    unsigned int tagTable(QTextStream* stream, unsigned int row, const QVector<const unsigned char*>& tags,
                          const QString& relay1, const QString& relay2, const QString& heading,
                          const QString& rowBorder, int barWidth);
    unsigned int networkBlocks(const NetworkBlocks& blocks, unsigned char* firmware, eeprom__base* image,
                               unsigned int row, QTextStream* stream, const QString& color);
    unsigned int writeButtonPanel(const ButtonPanel& panel, unsigned int row, QTextStream* stream);
    unsigned int callButtons(const ButtonPanel& panel, unsigned int row, QTextStream* stream);
    unsigned int usersAndTags(const ButtonPanel& panel, unsigned int row, QTextStream* stream);
    unsigned int writeKeypadPanel(const KeypadPanel& panel, unsigned int row, QTextStream* stream);
    unsigned int apartments(const KeypadPanel& panel, unsigned int row, QTextStream* stream);
    unsigned int keypadUsers(const KeypadPanel& panel, unsigned int row, QTextStream* stream);
    unsigned int writeVideoIntercom(const VideoIntercom& intercom, unsigned int row, QTextStream* stream);

    QString pdfFilePath;
    NorvaDevices* norvaDeviceList = nullptr;
    QList<QByteArray> rawData;
    QMap<unsigned short, NorvaDevice_FileManager*> deviceFileManagers;
    QByteArray temporaryFile;
    std::unique_ptr<ReportSettings> reportSettings;
    ReportEngine* reportEngine = nullptr;
    int pageNumber = 1;
    CHOICE_REPORT reportChoice;
    int fontSizeBig = 28;
    int fontSizeMedium = 9;
    int fontSizeSmall = 6;
    int fontSizeMoreSmall = 5;
    unsigned int currentRow = 0;
    std::unique_ptr<QTextStream> templateStream;
    // The template being written, straight into its new file.
    struct TemplateOut;
    std::unique_ptr<TemplateOut> templateOut;
    // The template files this object wrote, by name ("/PDFCopy.xml"), each open on the file as
    // written: what the engine prints.
    QHash<QString, std::shared_ptr<QFile>> m_templates;
    QHash<QString, QString> m_notWritten; // why a template file is not, by name
    QString m_error;

    QThread* m_thread = nullptr;
    // Length of the raw data of the device being written (its table windows must lie inside).
    uint32_t m_rawLength = 0;
};

