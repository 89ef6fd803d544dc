#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class DeviceTableFile;
class NorvaDevice_FileManager;
class NorvaDevices;
class QFile;
class QDomDocument;
class QXmlStreamWriter;

// The XML site report: one document describing the installation site and every device on it. The
// link writes it for the cloud service, which answers with a document of the same skeleton whose
// open values ("**GIVE_ME_PARAMETER_VALUE**") it has filled; the same class reads that answer.
//
// One object writes one document: StartDocument, Write_GeneralInfo, one Device writer per device,
// EndDocument. The Read_ operations read the answer given with SetXmlToParse, parsed once.
class NorvaReport : public QObject
{
    Q_OBJECT
public:
    enum ReportType : quint32
    {
        REPORT_TYPE__PARAMETERS_TEMPLATE = 0, // plain text: NAME="value" lines
        REPORT_TYPE__CLOUD_SITE_REPORT = 1,   // the XML report for the cloud service
        REPORT_TYPE__DEVICE_VALUES = 2,       // device elements only, with the device's own values
    };
    Q_ENUM(ReportType)

    static const char* const GiveMeParameterValue; // "**GIVE_ME_PARAMETER_VALUE**"

    explicit NorvaReport(QObject* parent = nullptr);
    ~NorvaReport() override;
    NorvaReport(const NorvaReport&) = delete;
    NorvaReport& operator=(const NorvaReport&) = delete;

    void SetDeviceList(NorvaDevices* devices) { m_devices = devices; }
    ReportType Type() const { return m_type; }

    // --- Document --------------------------------------------------------------------------------
    void StartDocument(ReportType type);
    // Site information: 0 site ID ("0" = a site the service does not know yet), 1 name,
    // 2 description, 3 country, 4 city, 5 postal code, 6 street, 7 installer user ID, 8 password.
    void Write_GeneralInfo(QStringList siteInfo);
    void Write_BaseSettings(const unsigned char* image, quint32 size);
    void Write_Parameter(const QString& name, const QString& value);
    void Write_TemplateLine(const QString& text);
    static QString BoolToYesNo(bool value);
    static QString ByteToYesNoErr(quint8 value);
    QByteArray EndDocument();
    // The document written whole at `path` for the user who started the program; false with the
    // reason in `problem`.
    bool SaveToFile(const QString& path, QString* problem = nullptr);

    // --- Reading the service's answer ------------------------------------------------------------
    void SetXmlToParse(const QByteArray& xml);
    quint32 Read_NumberOfDevices();
    QString Read_SiteId();
    // section: "BASE" or "SPECIFIC".
    QString Read_DeviceParameter(const QString& section, const QString& name, int deviceIndex);
    QString Read_DeviceMqttParameter(const QString& name, int deviceIndex);
    QString Read_DeviceSipParameter(const QString& name, int deviceIndex);
    quint32 Read_DeviceSipAddressBookButtonsCount(int deviceIndex);
    // Id, EnableCallFromThisButton, SipUserIdToCall of one button.
    QStringList Read_SipAddressBookButton(int buttonIndex, int deviceIndex);
    // The text of a direct child of the section element at which the reader stands (the section
    // Read_DeviceParameter is reading).
    QString Read_SectionParameter(const QString& name);

    // One element of the parsed answer.
    struct AnswerElement
    {
        QString name;
        QString text;               // characters directly inside; null when none or when it holds elements
        bool holdsElements = false; // it has child elements (kept or not)
        bool complete = false;      // its end tag was read
        std::vector<AnswerElement> children;
    };

    // --- Communication sections (norvareport_communication.cpp) -----------------------------------
    // mediaPreview: the device's firmware has the media-preview field.
    void Write_SipClientSettings(const unsigned char* image, quint32 size, quint32 offset, bool mediaPreview);
    void Write_SipDtmfSettings(const unsigned char* image, quint32 size, quint32 offset);
    void Write_SipCodecSettings(const unsigned char* image, quint32 size, quint32 offset);
    void Write_AdvancedNetworkSettings(const unsigned char* image, quint32 size, quint32 offset);
    void Write_AdvancedCameraSettings(const unsigned char* image, quint32 size, quint32 offset);
    void Write_RtspServerSettings(const unsigned char* image, quint32 size, quint32 offset);
    void Write_HttpServerSettings(const unsigned char* image, quint32 size, quint32 offset);
    // The cloud SIP client: the values the service assigns, local ports for unlinked panels.
    void Write_Sip(const unsigned char* image, quint32 size, quint32 offset);

    // --- Input and output sections (norvareport_inputsoutputs.cpp) --------------------------------
    void Write_WiegandSettings(const unsigned char* image, quint32 size, quint32 offset);
    void Write_RingtoneRepeaterSettings(const unsigned char* image, quint32 size, quint32 offset);
    // The children of one Input after its Id.
    void Write_Input(const unsigned char* image, quint32 size, quint32 offset);
    // Intercoms and the module: their own output sections (offset unused); door panels: the relays.
    void Write_Outputs(const unsigned char* image, quint32 size, quint32 offset);

    // --- Address books, users, RFID keys, access codes (norvareport_tables.cpp) -------------------
    void Write_SipAddressBook__8107(const unsigned char* image);
    void Write_SipAddressBook__8109(const unsigned char* image);
    void Write_SipAddressBook__8101(const unsigned char* image);
    // Apartment row i calls SIP address book row i.
    void Write_SipAddressBook__8106(const unsigned char* image, const unsigned char* apartments, quint32 apartmentCount,
                                    const unsigned char* sipRows, quint32 sipCount);
    void Write_SipAddressBook__8102(const unsigned char* image, const unsigned char* apartments, quint32 apartmentCount,
                                    const unsigned char* sipRows, quint32 sipCount);
    // One intercom address book file's row area (1024-byte elements) as the element `name`.
    void Write_AddressBookItems(const unsigned char* elements, quint32 length, const QString& name);
    // Whole rows of "users_table" (44 bytes), "rfid_tags_table" and "access_codes_table" (32).
    void Write_Users(const unsigned char* rows, quint32 count);
    void Write_RfidKeys(const unsigned char* rows, quint32 count);
    void Write_AccessCodes(const unsigned char* rows, quint32 count);

    // --- Actions (norvareport_action.cpp) ---------------------------------------------------------
    // One 512-byte action record; `eventName` is the name of the event's setting file.
    void Write_Action(const unsigned char* record, const QString& eventName);

    // --- Model settings (norvareport_module.cpp) --------------------------------------------------
    // The input/output module's own settings; `image` holds its whole 8192-byte image.
    void Write_SpecificSettings__8127(const unsigned char* image);
    // The intercoms' own settings (norvareport_intercoms.cpp); `image` holds the model's whole image.
    void Write_SpecificSettings__Intercom(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_SpecificSettings__8117(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_SpecificSettings__8118(const unsigned char* image, NorvaDevice_FileManager& files);
    // The outdoor panels' own settings (norvareport_outdoorpanels.cpp): the first children of their
    // SpecificSettings; `image` holds the model's whole image, `files` the panel's table files.
    void Write_SpecificSettings__8101(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_SpecificSettings__8102(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_SpecificSettings__8106(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_SpecificSettings__8107(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_SpecificSettings__8109(const unsigned char* image, NorvaDevice_FileManager& files);
    // Names of the action files the devices keep, in the order the report lists them.
    static QStringList VideoIntercomActionFiles();
    static QStringList AudioIntercomActionFiles();
    static QStringList OutdoorPanelInputActionFiles();
    static const char* const OutgoingCallActionFile; // "action_settings__outcoming_call_started"

    // --- Device elements (norvareport_devices.cpp) ------------------------------------------------
    // One whole Device element; `image` holds the model's whole image, `files` the device's files.
    void Write_Device__Intercom(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8117(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8118(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8127(const unsigned char* image);
    void Write_Device__8101(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8102(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8106(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8107(const unsigned char* image, NorvaDevice_FileManager& files);
    void Write_Device__8109(const unsigned char* image, NorvaDevice_FileManager& files);

private:
    // Model and firmware of an image, for the writers' gates.
    struct DeviceHeader
    {
        quint16 modelId = 0;
        quint8 major = 0;
        quint8 minor = 0;
        quint8 patch = 0;
        bool atLeast(int a, int b, int c) const; // patch counts
        bool atLeast(int a, int b) const;        // major and minor only
        bool is(std::initializer_list<quint16> models) const;
    };
    static DeviceHeader headerOf(const unsigned char* image, quint32 size);
    // An enumeration's notes: the title, then "N   = NAME" for each value from `first` on.
    void writeEnumComments(const char* title, std::initializer_list<const char*> values, int first);
    // Device, its BaseSettings and SpecificSettings around `specific`.
    void writeDevice(const unsigned char* image, quint32 size, const std::function<void()>& specific);
    // Inputs with the two Input elements at their offsets.
    void writeInputs(const unsigned char* image, quint32 size, quint32 input1, quint32 input2);
    // SipAccounts holding the one SipAccount with Id 1.
    void writeSipAccount(const std::function<void()>& content);
    // The outdoor panels' Device element: where each model keeps its sections and what it writes.
    struct PanelLayout;
    template <class Panel> void writePanelDevice(const unsigned char* image, NorvaDevice_FileManager& files,
                                                 const PanelLayout& layout);
    // The row area of a device's table file (local copy); null and 0 when it has none.
    struct TableRows
    {
        const unsigned char* rows = nullptr;
        quint32 length = 0;
    };
    static TableRows tableRows(NorvaDevice_FileManager& files, const QString& name);
    void writeActionFiles(NorvaDevice_FileManager& files, const QStringList& names);
    // One action from the named file's first record; nothing when the file is missing or short.
    void writeActionFile(NorvaDevice_FileManager& files, const QString& name);
    void writeAddressBook(NorvaDevice_FileManager& files, const QString& file, const QString& element);
    template <class Model>
    void writeVideoIntercom(const unsigned char* image, NorvaDevice_FileManager& files, bool integrations);
    // The outdoor panels' own settings (norvareport_outdoorpanels.cpp).
    struct PanelValues;
    template <class Panel> void writePanelSettings(int model, const unsigned char* image,
                                                   NorvaDevice_FileManager& files);
    void writePanelElements(const PanelValues& values, NorvaDevice_FileManager& files);
    void writePanelTemplate(const PanelValues& values, NorvaDevice_FileManager& files);
    void writePanelCameras(const PanelValues& values);
    void writeCallButtonMap(const PanelValues& values);
    void writeApartmentMap(const PanelValues& values, NorvaDevice_FileManager& files);
    // One "Cascade" from a 68-byte cascade row.
    void writeCascade(const unsigned char* row);
    // "Mqtt" with the four values the cloud service assigns.
    void writeMqttPlaceholders();
    // Rows given by pointer and count, framed as a table file for the bounded table view.
    static QByteArray framedRows(const unsigned char* rows, quint32 count, quint32 rowSize);
    template <class Panel> void writeButtonSipAddressBook(const unsigned char* image, quint32 size);
    void writeApartmentSipAddressBook(const unsigned char* apartments, quint32 apartmentCount,
                                      const unsigned char* sipRows, quint32 sipCount);
    void writeAccessRows(const unsigned char* rows, quint32 count, const char* list, const char* item,
                         const char* keyName, quint32 flagsOffset,
                         const std::function<QString(const DeviceTableFile&, quint32)>& key);
    void writeSipAddressBook(int buttons, const std::function<int(int)>& type,
                             const std::function<QString(int)>& target);

    bool isCloud() const { return m_type == REPORT_TYPE__CLOUD_SITE_REPORT; }
    bool writesElements() const
    {
        return m_type == REPORT_TYPE__CLOUD_SITE_REPORT || m_type == REPORT_TYPE__DEVICE_VALUES;
    }
    void closeDocument();

    // Reading: the answer parsed once (an empty document for one with a document type declaration).
    const AnswerElement& answer();
    void parseAnswer();
    // The device at `deviceIndex` of the answer, or nullptr.
    const AnswerElement* answerDevice(int deviceIndex);
    QString readNamedChildOf(const QString& group, const QString& name, int deviceIndex);

    ReportType m_type = REPORT_TYPE__CLOUD_SITE_REPORT;
    QByteArray m_document;
    QByteArray m_xmlToParse;
    NorvaDevices* m_devices = nullptr;
    std::unique_ptr<QXmlStreamWriter> m_writer;
    std::unique_ptr<AnswerElement> m_answer;        // null until the first Read_
    const AnswerElement* m_answerDevices = nullptr; // its Devices element, when the skeleton holds
    quint32 m_answerDeviceCount = 0;
    const AnswerElement* m_section = nullptr;       // the section Read_SectionParameter reads
    std::unique_ptr<QDomDocument> m_answerDocument; // for the address-book buttons, parsed once
    quint16 m_nextLocalPort = 5000;
    bool m_closed = false;
};

Q_DECLARE_METATYPE(NorvaReport::ReportType)
