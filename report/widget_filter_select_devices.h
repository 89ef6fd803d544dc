#pragma once

#include "registry/norvadevice.h"

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <functional>

class NorvaDevices;
class QListWidget;
class QRadioButton;

namespace Ui {
class widget_filter_select_devices;
}

// The device choice page of the report filter: the installer drags devices from the source list
// (From) into the chosen list (To). Rows are group headers (no item flags) or device rows holding
// a copy of the device's record under Qt::UserRole; both lists follow the order of the checked
// radio button (by ID, by IP, grouped by kind) and are ordered again after every move.
//
// Source files: widget_filter_select_devices.cpp (rows, keys, Apply, chosen IDs, repeats) and
// widget_filter_select_devices_listing.cpp (first fill, the three orders, the after-move slots).
class widget_filter_select_devices : public QWidget
{
    Q_OBJECT
public:
    // List selectors of the row builders.
    static constexpr quint8 FromList = 0;
    static constexpr quint8 ToList = 1;

    widget_filter_select_devices(QWidget* parent, NorvaDevices* devices);
    ~widget_filter_select_devices() override;

    void ResetFilter();
    int GetHeight() const;
    // Appends the ID of every device row of To, top row first.
    void GetSelectedDeviceIds(QList<quint16>& ids) const;
    void AddGroupHeaderItem(const QString& text, quint8 list);
    void AddDeviceItem(const NorvaDevice& device, quint8 list);
    // Removes rows of To whose text a later row repeats (the last one stays).
    void RemoveDuplicatesInToList();
    // Lists the site's devices in From, grouped by kind, unless From holds rows already.
    void FillDeviceLists();
    static bool IsDeviceIpLower(const NorvaDevice& a, const NorvaDevice& b);

    QListWidget* fromList() const;
    QListWidget* toList() const;

signals:
    void CloseWindow();

private slots:
    void on_pushButton_released();
    void on_rb_order_by_Id_released();
    void on_rb_order_by_Ip_released();
    void on_rb_order_by_Model_released();

public slots:
    void OnItemAddedToFromList(const QModelIndex& parent, int first, int last);
    void OnItemAddedToToList(const QModelIndex& parent, int first, int last);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    using Order = std::function<void(QVector<NorvaDevice>& devices, quint8 list)>;

    QListWidget* listOf(quint8 list) const;
    void connectRemovals();
    void disconnectRemovals();
    void setDragging(bool enabled);
    void checkOrderButton(QRadioButton* button);
    QVector<NorvaDevice> devicesOf(const QListWidget* list) const;
    // Takes the devices out of both lists, empties them (a reset: no removal signals) and lists
    // each list's devices again in `order`.
    void relist(QRadioButton* button, const Order& order);
    void groupedFill(const QVector<NorvaDevice>& devices, quint8 list);
    void reapplyOrder();

    Ui::widget_filter_select_devices* ui;
    NorvaDevices* m_devices = nullptr;
    QMetaObject::Connection m_toRemovals;
    QMetaObject::Connection m_fromRemovals;
};
