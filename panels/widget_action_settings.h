#pragma once

#include "common/address_book_device_info_typedef.h"
#include "devicemodel/section__action_settings.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>

class NorvaDevice_FileManager;
class NorvaDevices;

namespace Ui {
class widget_action_settings;
}

// The editor of one action slot (a trigger of a device in one device state): the chooser of the
// action types the model offers there, and under it the editor of the chosen type. The slot's
// 512-byte record lies in the settings image (input/output module) or is the body of a device
// setting file; the editor keeps the edited copy and the copy last read from the device, writes a
// fresh record of a newly chosen type and reports every change to its dialog.
class widget_action_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_action_settings(QWidget* parent = nullptr);
    ~widget_action_settings() override;

    void ClearWidget();
    // Type lists of a slot of each state; only the model ID (bytes 32-33) of the image is read.
    void FillActionsComboBox__StandbyState(const unsigned char* image);
    void FillActionsComboBox__ConversationAndRingingState(const unsigned char* image);
    void FillActionsComboBox__OutgoingCallStarted(const unsigned char* image);
    // The slot is not supported by the device's firmware: "Disabled" only, and a press on the
    // chooser tells why.
    void SetActionNotSupported();
    void SetSipDirectCallSupported(bool supported);
    void SetSendHttpRequestSupported(bool supported);

    // Binds the slot to the record at `recordOffset` of both images (which must hold all of it).
    void SetWidgetParameters_FromEeprom(unsigned short deviceId, const unsigned char deviceIp[4],
                                        unsigned char* editedImage, unsigned char* deviceImage,
                                        uint32_t imageSize, uint32_t recordOffset, bool offline,
                                        NorvaDevices* devices);
    // Binds the slot to the device setting file `fileName` of `files` (both copies must hold a
    // whole record after the file's header).
    void SetWidgetParameters_FromFile(unsigned short deviceId, const unsigned char deviceIp[4],
                                      const QString& fileName, NorvaDevices* devices,
                                      NorvaDevice_FileManager* files);

    // True while a record is bound (after a load that found the whole record).
    bool isBound() const { return m_bound; }
    // The editor of the shown type (nullptr when none is shown).
    QWidget* actionEditor() const { return m_editor; }
    // The type code of each row of the chooser (0 for a caption row).
    QVector<uint16_t> rowTypes() const { return m_rowTypes; }

    // Translated chooser text of a type code (1 to 19).
    static QString actionTypeText(uint16_t type);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int row);
    void OnActionParameters_Changed(bool changed, bool valid);

signals:
    // Image mode: the record differs from the device's copy / every value can be stored.
    void EepromSection__ActionParametersChanged(bool changed, bool valid);
    // File mode: the slot's file was edited (its contains-errors flag tells validity).
    void FileChanged(QString fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State
    {
        Empty,
        Bound,
        NotSupported,
        NotAvailable
    };

    void ClearActionsComboBox();
    void AddActionsGroupCaption(const QString& caption);
    void AddAction(uint16_t type);
    void DeleteActionSpecificWidgets();

    void fill(const QVector<uint16_t>& common, const QVector<uint16_t>& thirdParty);
    void loadCandidates(unsigned short deviceId, const unsigned char deviceIp[4], NorvaDevices* devices);
    void showRecord();
    void showNotAvailable(const QString& reason);
    // Creates, connects, places, loads and shows the editor of the edited record's type.
    void createEditor(uint16_t type);
    // Why a newly chosen type cannot be set (empty when it can).
    QString refusalOf(uint16_t type) const;
    void writeDefaultRecord(uint16_t type);
    void markChooser();
    int rowOfType(uint16_t type) const;

    Ui::widget_action_settings* ui;
    State m_state = State::Empty;
    bool m_bound = false;
    bool m_sipDirectCallAllowed = false;
    bool m_httpRequestAllowed = false;
    bool m_imageMode = false;
    bool m_offline = false;
    QString m_fileName;
    NorvaDevice_FileManager* m_files = nullptr;
    NorvaDevices* m_devices = nullptr;
    QWidget* m_editor = nullptr;
    int m_shownRow = -1; // the chooser's row before the installer's pick
    QVector<address_book_device_info_typedef> m_relayDevices;
    QVector<address_book_device_info_typedef> m_doorPanels;
    QVector<address_book_device_info_typedef> m_intercoms;
    section__action_settings m_editedRecord;
    section__action_settings m_deviceRecord;
    QVector<uint16_t> m_rowTypes;
};
