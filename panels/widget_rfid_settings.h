#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_rfid_settings;
}
class ComboField;
class NorvaDevice_FileManager;
class eeprom__section_rfid_reader_settings;

// The RFID page of the door-panel dialogs: the reader settings in the settings image and the
// device's tag table (file "rfid_tags_table"): one row per tag with its code, its user (from
// "users_table"), the relay it triggers and whether it is enabled. A tag code can also come from a
// reader of the site while a new tag is being created.
class widget_rfid_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr uint32_t TagRowSize = 32;
    static constexpr uint32_t UserRowSize = 44;
    static const char* const TagsFileName;  // "rfid_tags_table"
    static const char* const UsersFileName; // "users_table"

    explicit widget_rfid_settings(QWidget* parent = nullptr);
    ~widget_rfid_settings() override;

    void SetWidgetParameters(unsigned short deviceId, QWidget* ownerDialog, unsigned char* workingImage,
                             unsigned char* deviceImage, uint32_t imageSize, uint32_t sectionOffset,
                             NorvaDevice_FileManager* files, uint32_t unused, bool offline, const QString& relay1Name,
                             const QString& relay2Name);
    void ResetEditingArea();
    // The check of the tag editor: valid or not, and the message to show.
    bool ValidateTag(const QString& siteText, const QString& userText, QString* message) const;

signals:
    void EepromSection__RfidReaderParametersChanged(bool changed, bool valid);
    void FileChanged(QString fileName);

public slots:
    void OnNewRfidTagDetected(uint32_t code);
    // The same, naming the device whose reader sent the code ("101 -  Gate").
    void OnNewRfidTagDetectedFromDevice(uint32_t code, const QString& sender);
    void OnTableCellPressed(int row, int column);
    void on_chkRfidReaderIsEnabled_clicked();
    void OnNumberOfBytesPerKey_Edited(int value);
    void OnTxtTagSiteCode_TextChanged(QString text);
    void OnTxtTagUserCode_TextChanged(QString text);
    void OnCmbTag__User_CurrentIndexChanged(int index);
    void OnCmbTag__TagIsEnabled_CurrentIndexChanged(int index);
    void OnCmbTag__RelayToTrig_CurrentIndexChanged(int index);
    void on_btnCreateNewTag_clicked();
    void on_btnSaveTag_clicked();
    void on_btnRemoveTag_clicked();
    void on_btnEmptyTagsTable_clicked();
    void on_chkTagDetection_clicked();

private:
    void CheckIfParametersChanged__AndEmitSignal();
    void markKeyLength();
    void InitTable();
    void AddTableRow(bool enabled, uint32_t key, int relayItem, const QString& userName, int line);
    void InitAndFillTable();
    void CheckEditedTag();
    void onCodeChanged();
    void attachEditor(bool on);
    void setEditorEnabled(bool on);
    void disableEditor(const QString& reason);
    int userIndexOf(uint16_t userId) const;
    QString userNameOf(uint16_t userId) const;
    uint16_t userIdAt(int index) const;
    uint32_t totalRows() const;
    uint32_t keyAt(uint32_t row) const;

    Ui::widget_rfid_settings* ui;
    bool m_offline = false;
    std::unique_ptr<eeprom__section_rfid_reader_settings> m_local;
    std::unique_ptr<eeprom__section_rfid_reader_settings> m_device;
    uint32_t m_sectionOffset = 0;
    QList<QByteArray> m_users;
    QString m_relay1Name;
    QString m_relay2Name;
    NorvaDevice_FileManager* m_files = nullptr;
    int m_currentRow = -1;
    bool m_newTagMode = true;
    uint32_t m_usedRows = 0;
    ComboField* m_keyLength = nullptr;
};
