#pragma once

#include "common/devicetablefile.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class NorvaDevice_FileManager;

namespace Ui {
class widget_users_settings;
}

// Users page of the outdoor-panel option dialogs: the users of "users_table" (ID, description,
// enabled), kept consistent with the access codes and RFID keys that name them, and an autofill
// from the apartments (8106, 8102) or from the call buttons (8101, 8107, 8109). It edits the local
// copies held by the device's file table, fetched at every use; a damaged users file leaves the
// editor disabled with the reason shown.
class widget_users_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr uint16_t HighestUserId = 20000;

    widget_users_settings(bool HasApartmentsTable, QWidget* parent = nullptr);
    ~widget_users_settings() override;

    void ResetEditingArea();
    void SetWidgetParameters(quint16 deviceId, QWidget* hostForm, NorvaDevice_FileManager* files);

    bool isNewUserMode() const { return m_newUser; }

signals:
    void UsersTableChanged();
    void FileChanged(QString fileName);

public slots:
    void OnTableCellPressed(int row, int column);
    void OnTxtUsername_TextChanged(QString text);
    void OnCmbUserIsEnabled_CurrentIndexChanged(int);
    void on_btnCreateNewUser_clicked();
    void on_btnSaveUser_clicked();
    void on_btnRemoveUser_clicked();
    void on_btnEmptyUsersTable_clicked();
    void on_btnAutofillUsersTableFromAptTable_clicked();

private:
    DeviceTableFile table(const QString& name, uint32_t rowSize) const;
    DeviceTableFile users() const;
    void InitUsersTable();
    void UpdateUsersTable();
    void SetUsersTableRow(bool enabled, uint16_t userId, const QString& description, int row);
    void ValidateEditedUser();
    // A description that cannot be stored: the reason, or an empty text.
    QString storageProblem(const QString& description) const;
    bool descriptionUsed(const QString& description, int exceptRow) const;
    // The smallest free user ID; 0 when every ID up to HighestUserId is taken.
    uint16_t freeUserId() const;
    void writeUser(DeviceTableFile& users, uint32_t row, uint16_t id, bool enabled,
                   const QByteArray& description);
    void setEditorEnabled(bool enabled);
    void setNameSilently(const QString& text);
    void clearFile(const QString& name, uint32_t rowSize);
    void reload();

    Ui::widget_users_settings* ui;
    bool m_hasApartmentsTable = false;
    bool m_newUser = false;
    quint16 m_deviceId = 0;
    QWidget* m_hostForm = nullptr;
    NorvaDevice_FileManager* m_files = nullptr;
    int m_selectedRow = -1;
    uint32_t m_capacity = 0;
    uint32_t m_inUse = 0;
};
