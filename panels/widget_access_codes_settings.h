#pragma once

#include "common/devicetablefile.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>

class NorvaDevice_FileManager;

namespace Ui {
class widget_access_codes_settings;
}

// Access-codes page of the 8106 and 8102 option dialogs: the packed list of door-opening codes of
// "access_codes_table" (3 to 6 digits, enabled or not, one user of "users_table", relay 1 or 2),
// edited row by row in the local copy held by the device's file table. The files are fetched from
// the file table at every use; a damaged file, a file without rows or a site without users leaves
// the editor disabled with the reason shown.
class widget_access_codes_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_access_codes_settings(QWidget* parent = nullptr);
    ~widget_access_codes_settings() override;

    void SetWidgetParameters(uint16_t deviceId, QWidget* owner, NorvaDevice_FileManager* files,
                             const QString& relay1Name, const QString& relay2Name);
    void ResetEditingArea();

    bool isNewCodeMode() const { return m_newCode; }
    uint32_t capacity() const { return m_capacity; }
    uint32_t count() const { return m_count; }

signals:
    void FileChanged(QString fileName);

public slots:
    void OnTableCellPressed(int row, int column);
    void OnTxtAccessCode_TextChanged(QString text);
    void OnCmbAccessCode__User_CurrentIndexChanged(int);
    void OnCmbAccessCode__CodeIsEnabled_CurrentIndexChanged(int);
    void OnCmbAccessCode__RelayToTrigID_CurrentIndexChanged(int);
    void on_btnCreateNewAccessCode_clicked();
    void on_btnSaveAccessCode_clicked();
    void on_btnRemoveAccessCode_clicked();
    void on_btnEmptyAccessCodesTable_clicked();

private:
    DeviceTableFile codes() const;
    void InitTable();
    void InitAndFillTable();
    void SetTableRow(bool enabled, const QString& code, unsigned char relayIndex, const QString& user,
                     int row);
    bool ValidateAccessCode(const QString& code, QString* message) const;
    void CheckEditedAccessCode();
    void setEditorEnabled(bool enabled);
    QString userName(uint16_t id, bool* found) const;
    int userIndex(uint16_t id) const;
    QString relayName(unsigned char relayIndex) const;
    // Leaves the page loaded but unable to edit, with the reason in the editor's message label.
    void disableEditor(const QString& reason);

    Ui::widget_access_codes_settings* ui;
    uint16_t m_deviceId = 0;
    QWidget* m_owner = nullptr;
    NorvaDevice_FileManager* m_files = nullptr;
    QVector<QByteArray> m_users;
    QString m_relay1Name;
    QString m_relay2Name;
    uint32_t m_capacity = 0;
    uint32_t m_count = 0;
    int m_selectedRow = -1;
    bool m_newCode = false;
};
