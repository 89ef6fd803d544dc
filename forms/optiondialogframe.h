#pragma once

#include "forms/optiondialogshared.h"
#include "registry/norvadevice_filemanager.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>

class NorvaDevices;
class eeprom__section_output_settings;
class widget_options_base;

// What the option dialogs of the intercoms and modules share: the device they show (none between
// uses), the borrowed base panel and its change report, the file table, Esc that does nothing, the
// close question, message boxes and placement over the main window. A model's dialog adds its
// pages, its pairs of (changed, valid) and its Apply rule.
class OptionDialogFrame : public QDialog
{
    Q_OBJECT

public:
    OptionDialogFrame(QWidget* parent, widget_options_base* base);
    ~OptionDialogFrame() override;

    void SetDevices(NorvaDevices* devices);

    unsigned short currentDeviceId() const { return m_deviceId; }
    QString currentDeviceIpText() const { return m_deviceIpText; }
    QString currentDeviceMac() const { return m_macText; }
    QString currentDeviceDescription() const { return m_description; }
    NorvaDevice_FileManager* fileTable() const { return m_files; }

public slots:
    // Esc (and anything else that rejects) never closes an option dialog.
    void reject() override;
    void OnEepromDevice__BaseParametersChanged(bool changed, bool valid);
    virtual void ValidateAllDeviceParameters__AndEnableApplyChangesButton() = 0;

protected:
    enum class CloseQuestion {
        YesNoCancel, // No forgets the device; Cancel keeps the dialog open
        SaveDiscard  // Discard closes and keeps the device's identity until the next load
    };

    // Identity of the device being loaded; the MAC text and description come from the device list.
    void loadIdentity(unsigned short id, const QByteArray& ip4, const QString& ipText);
    // Offline: the device record's own table, whose files as they are now a close that drops the
    // edits gives back; online: the dialog's own, emptied.
    void chooseFileTable();
    // After a successful write: the files as written are the device's (and, offline, what a close
    // that drops the edits gives back).
    void commitFiles();
    // Puts the shared base panel into `area`, loads it and makes its one change connection to this dialog.
    void attachBasePanel(QWidget* area, unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize);
    void forgetDevice();
    void releaseBasePanel();
    // A write result for this dialog's device goes to the base panel (its box, and on success the
    // device image takes the local one); true when it succeeded, the base pair then reset.
    bool takeWriteResult(unsigned short id, bool ok);
    // An input that rings the local bell runs no action: the record of its action file becomes
    // "Disabled" in the local copy. False when the table does not hold the file, or its record is cut
    // short (then said), so there is no editor to reload.
    bool disableActionRecord(const QString& fileName);
    // After a successful write: the relay names of the device's record, when the list holds it.
    void storeRelayNames(const QString& relay1, const QString& relay2);
    // Kind 1 information, 2 warning, 3 critical; other kinds show nothing.
    void ShowMessageBox(const QString& text, unsigned char kind);
    // Shows the dialog and moves it over the main window.
    void showPlaced();
    // The commands of an output's test button: this device's relay, then, when the output drives a
    // relay of another device (as the edited image says), that relay. Other outputs: the first only.
    struct RelayCommand
    {
        unsigned short deviceId = 0;
        QString address;
        uint32_t relay = 0;
    };
    QList<RelayCommand> relayTestCommands(uint32_t output, const eeprom__section_output_settings* out1,
                                          const eeprom__section_output_settings* out2) const;

    void closeEvent(QCloseEvent* event) override;
    // Run when a close proceeds (the cloud panel is detached there).
    virtual void closing() {}
    // After the base pair changed, before the Apply rule (the 8127 passes the identity to Skyhold).
    virtual void baseParametersChanged() {}

    QPointer<widget_options_base> m_base;
    NorvaDevices* m_devices = nullptr;
    NorvaDevice_FileManager* m_files = nullptr;
    bool m_offline = false;
    unsigned short m_deviceId = 0;
    unsigned char m_deviceIp[4] = {0, 0, 0, 0};
    QString m_deviceIpText;
    QString m_macText;
    QString m_description;
    unsigned char m_firmware[3] = {0, 0, 0}; // major, minor, patch
    bool m_baseChanged = false;
    bool m_baseValid = true;
    QWidget* m_baseArea = nullptr;
    CloseQuestion m_closeQuestion = CloseQuestion::YesNoCancel;
    QString m_baseDebugLine;
    QString m_closeDebugLine;

private:
    OptionDialogShared::DialogFileTable m_fileTable;
};
