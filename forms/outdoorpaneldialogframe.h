#pragma once

#include "forms/optiondialogshared.h"
#include "registry/norvadevice_filemanager.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>

class NorvaDevices;
class QLabel;
class QTabWidget;
class eeprom__base;
class widget_options_base;

// What the option dialogs of the five outdoor panels share: the device shown (none between uses),
// the borrowed base panel, one (changed, valid) pair per settings section and the Apply rule, the
// device files read on demand, the write result, the close question, the cloud unlink result and
// the relay test. A model's dialog gives its form's widgets, its images and sections, its files
// and how they are routed, and what it reloads after a write.
class OutdoorPanelDialogFrame : public QDialog
{
    Q_OBJECT

public:
    enum Section {
        OwnFields,
        BaseSettings,
        DoorPanelCommon,
        Input1,
        Input2,
        Outputs,
        Sip,
        VeVododSip,
        Dtmf,
        SipCodec,
        AdvancedCamera,
        AdvancedNetwork,
        VeVodod,
        RtspServer,
        Cascade,
        RfidReader,
        HttpServer,
        Wiegand,
        SectionCount
    };
    struct Pair
    {
        bool changed = false;
        bool valid = true;
    };

    OutdoorPanelDialogFrame(QWidget* parent, widget_options_base* base);
    ~OutdoorPanelDialogFrame() override;

    void SetDevices(NorvaDevices* devices);

    unsigned short deviceId() const { return m_deviceId; }
    NorvaDevice_FileManager* fileTable() const { return m_files; }
    Pair pair(Section section) const { return m_pairs[section]; }

signals:
    void TrigRemoteRelay(unsigned short DeviceID, QString DeviceIP, uint32_t RelayNumber);
    void StartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID);
    void ReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                            unsigned char WindowID);

public slots:
    void OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void OnTrigRemoteRelay(uint32_t relay);
    void OnFileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data);
    void OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short DeviceID, bool ok, QString message,
                                                           QByteArray image, QByteArrayList files);
    void OnFileChanged(QString fileName);

    void OnEepromDevice__BaseParametersChanged(bool changed, bool valid) { store(BaseSettings, changed, valid); }
    void OnEepromDoorPanel__CommonParametersChanged(bool c, bool v) { store(DoorPanelCommon, c, v); }
    void OnEepromSection__IN1_ParametersChanged(bool c, bool v) { store(Input1, c, v); }
    void OnEepromSection__IN2_ParametersChanged(bool c, bool v) { store(Input2, c, v); }
    void OnEepromSection__OutputsParametersChanged(bool c, bool v) { store(Outputs, c, v); }
    void OnEepromSection__SipParametersChanged(bool c, bool v) { store(Sip, c, v); }
    void OnEepromSection__VeVododSipParametersChanged(bool c, bool v) { store(VeVododSip, c, v); }
    void OnEepromSection__DtmfParametersChanged(bool c, bool v) { store(Dtmf, c, v); }
    void OnEepromSection__SipCodecParametersChanged(bool c, bool v) { store(SipCodec, c, v); }
    void OnEepromSection__AdvancedCameraParametersChanged(bool c, bool v) { store(AdvancedCamera, c, v); }
    void OnEepromSection__AdvancedNetworkParametersChanged(bool c, bool v) { store(AdvancedNetwork, c, v); }
    void OnEepromSection__VeVododParametersChanged(bool c, bool v) { store(VeVodod, c, v); }
    void OnEepromSection__RtspServerParametersChanged(bool c, bool v) { store(RtspServer, c, v); }
    void OnMemorySection__CascadeParametersChanged(bool c, bool v) { store(Cascade, c, v); }
    void OnEepromSection__RfidReaderParametersChanged(bool c, bool v) { store(RfidReader, c, v); }
    void OnEepromSection__HttpServerParametersChanged(bool c, bool v) { store(HttpServer, c, v); }
    void OnEepromSection__WiegandParametersChanged(bool c, bool v) { store(Wiegand, c, v); }

    void ValidateAllDeviceParameters__AndEnableApplyChangesButton();
    // Escape never closes an option dialog.
    void reject() override {}

protected:
    struct FrameWidgets
    {
        QTabWidget* tabs = nullptr;
        QWidget* baseArea = nullptr; // widgetOptionsBase
        QLabel* warnings = nullptr;  // lblGatewayOrDnsWarnings
    };
    // Model facts the frame needs.
    struct Model
    {
        uint32_t imageSize = 0;
        uint32_t sipOffset = 0;
        uint32_t outputsOffset = 0;
        uint32_t rtspOffset = 0;        // 0: no RTSP server
        bool rtspPreviewCheck = false;  // 8107 and 8102
        int cloudTab = 7;
        bool emptyFilesAfterUnlink = false;
    };

    // After setupUi in the model's constructor.
    void finishFrame(const FrameWidgets& widgets, const Model& model);

    // The show slot: copies IP and image, loads, shows and places the dialog.
    void showDevice(unsigned short id, const QByteArray& ip4, const QString& ipText, const QByteArray& image);
    void LoadAllDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                 const QByteArray& image);
    void store(Section section, bool changed, bool valid);
    void ShowMessageBox(const QString& text, unsigned char kind);
    bool ShowMessageBox_YesOrNo(const QString& title, const QString& text, unsigned char kind);
    void closeEvent(QCloseEvent* event) override;
    void setWide(bool wide);

    // Model parts.
    virtual eeprom__base* editedImage() = 0;
    virtual eeprom__base* deviceImage() = 0;
    // Panels and own fields of the model, loaded after the base panel (firmware gates computed).
    virtual void loadModel() = 0;
    // The files of the dialog: the seven common ones and the model's own.
    virtual bool isDialogFile(const QString& fileName) const;
    virtual void routeFile(const QString& fileName) = 0;
    virtual void reloadAfterWrite() = 0;
    virtual void reloadCloudPanel() = 0;
    virtual QWidget* cloudPanel() const = 0;
    virtual void clearOwnHighlights() {}
    // Run by the validation before its end (SIP client switch on the call-button dialogs).
    virtual void sipClientCheck() {}
    virtual bool dnsCheckApplies() const { return true; }
    // The MQTT client of the edited image (its group stays hidden, so a refusal says why).
    struct MqttBroker
    {
        bool enabled = false;
        QString ip;
        QString port;
    };
    virtual MqttBroker mqttBroker() const { return {}; }

    unsigned short m_deviceId = 0;
    unsigned char m_deviceIp[4] = {0, 0, 0, 0};
    QString m_deviceIpText = QStringLiteral("0.0.0.0");
    QString m_macText = QStringLiteral("00:00:00:00:00:00");
    QString m_description;
    bool m_offline = false;
    unsigned char m_firmware[3] = {0, 0, 0}; // patch, minor, major
    NorvaDevices* m_devices = nullptr;
    NorvaDevice_FileManager* m_files = nullptr;
    QPointer<widget_options_base> m_base;
    int m_normalWidth = 0;
    int m_wideWidth = 0;
    FrameWidgets m_widgets;
    Model m_model;

private:
    void forgetDevice();
    void releaseBasePanel();
    void place();

    Pair m_pairs[SectionCount];
    OptionDialogShared::DialogFileTable m_fileTable;
};
