#pragma once

#include "common/address_book_device_info_typedef.h"
#include "common/devicetablefile.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <functional>

class NorvaDevice_FileManager;
class NorvaDevices;
class widget_door_panel_cascade_settings;
class widget_door_panel_sip_call_settings;

namespace Ui {
class widget_apartments_settings;
}

// Apartments page of the 8106 and 8102 option dialogs. Three parallel table files hold one row per
// flat: "apartments_table" (number, name, enabled, up to 16 linked intercoms), "sip_address_book_table"
// (the flat's SIP call) and "cascade_settings_table" (its cascade). The page lists, creates, edits,
// deletes and autofills flats in the local copies held by the device's file table, links intercoms,
// and embeds the SIP call editor and the cascade panel for the selected flat. It fetches the files
// from the file table at every use and walks them only to the smallest row count; a file that is
// missing, too short or not a whole number of rows disables the page with a message.
class widget_apartments_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_apartments_settings(QWidget* parent = nullptr);
    ~widget_apartments_settings() override;

    void SetWidgetParameters(NorvaDevice_FileManager* files, bool sipCallsEditable, NorvaDevices* devices,
                             bool cascadeSupported, bool leadingZeroAllowed, bool directIpCallsSupported);
    void ResetEditingArea();
    void SipAddressBook__SetEditingEnabled(bool editable);
    bool Get_CascadeIsEnabled_OnCurrentSelectedFlat() const;
    void UpdateCascadeWidget_OnCurrentSelectedFlat();

    widget_door_panel_cascade_settings* cascadePanel() const { return m_cascade; }
    widget_door_panel_sip_call_settings* sipCallEditor() const { return m_sipCall; }
    int numberOfFlats() const { return m_flats; }
    int currentFlat() const { return m_currentFlat; }
    bool isNewFlatMode() const { return m_newFlatMode; }
    // Why the page is disabled (a damaged or missing file); empty while it edits.
    QString problem() const { return m_problem; }

signals:
    void FileChanged(QString fileName);
    void CascadeIsEnabled_OnCurrentSelectedFlat(bool enabled);

public slots:
    void OnTableApartmentsCellChanged(int row, int column);
    void OnTableApartmentsCellPressed(int row, int column);
    void OnTableDevicesLinkedToAFlatCellPressed(int row, int column);
    void on_txtNewFlatID_textChanged(QString text);
    void on_btnAddNewApartment_clicked();
    void on_btnAddIntercomToFlat_clicked();
    void OnTextBoxParameter_TextEdited(QString);
    void on_btnCreateNewApartment_clicked();
    void on_btnEmptyApartmentsTable_clicked();
    void on_btnAutofillApartmentsTable_clicked();
    void OnMemorySection__CascadeParametersChanged(bool changed, bool valid);
    void OnButtonOrApt__SipCall_ParametersChanged(unsigned char callType, QString text);

private:
    // The three files as the file table holds them now, and the rows all of them have.
    struct Files
    {
        DeviceTableFile apartments;
        DeviceTableFile sip;
        DeviceTableFile cascade;
        DeviceTableFile deviceCascade;
        uint32_t rows = 0;
    };
    Files files() const;
    QString fileProblem(const Files& f) const;
    int linkedCount(const DeviceTableFile& apartments, uint32_t flat) const;

    void InitTableApartments();
    void InitTableDevicesLinkedToAFlat();
    void SetTableApartmentsRow(bool enabled, const QString& number, const QString& name, bool cascadeOn,
                               int row);
    void FillTableApartments();
    void FillTableDevicesLinkedToAFlat(int flat);
    void AddRowToTableDevicesLinkedToAFlat(uint16_t id, const unsigned char ip[4], const QString& description,
                                           int row);
    void SetNewFlatEditingEnabled(bool enabled);
    void FillAvailableIntercoms_ForNewFlat();
    void FillAvailableIntercoms_ForFlat(int flat);
    void fillAvailableIntercoms(const std::function<bool(const address_book_device_info_typedef&)>& linked);
    void AddSelectedIntercom_ToNewFlat();
    void AddSelectedIntercom_ToFlat(int flat);
    // Takes the combo's current device out of the combo and puts it into the linked devices table.
    int takeSelectedIntercom();
    void deleteFlat(int row);
    void clearAllRows(const Files& f);
    void loadCascadePanel(uint32_t flatCount, unsigned char intercomCount);
    QString descriptionOf(uint16_t id) const;
    bool cascadeCellChecked(int flat) const;
    void setCascadeCellChecked(int flat, bool checked);
    void storeSipCall(DeviceTableFile& sip, uint32_t row, unsigned char type, const QString& text);

    Ui::widget_apartments_settings* ui;
    widget_door_panel_cascade_settings* m_cascade = nullptr;
    widget_door_panel_sip_call_settings* m_sipCall = nullptr;
    NorvaDevice_FileManager* m_files = nullptr;
    bool m_offlineMode = false;
    bool m_sipCallsEditable = false;
    bool m_leadingZeroAllowed = false;
    bool m_cascadeSupported = false;
    bool m_directIpCallsSupported = false;
    bool m_newFlatMode = false;
    bool m_loading = false;
    unsigned char m_pendingSipType = 0;
    QString m_pendingSipText;
    int m_flats = 0;
    int m_currentFlat = 0;
    QString m_problem;
    QVector<address_book_device_info_typedef> m_linkable;
};
