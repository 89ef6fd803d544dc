#pragma once

#include "common/guitest.h"
#include "common/testtablefile.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "registry/norvadevices.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// One keypad panel's dialog (8102 or 8106) as the entry sets it up, against the network manager's
// double: the panel in the device list with its relays named "OUTPUT 1" and "OUTPUT 2", the show
// signal of its model, the file reads answered by the double when the test says so.
template <class Dialog>
struct KeypadDialogFixture : DialogFixture
{
    using ShowSignal = void (NetworkManagerDouble::*)(unsigned short, QByteArray, QString, QByteArray);
    using ShowSlot = void (Dialog::*)(unsigned short, QByteArray, QString, QByteArray);
    struct Panel
    {
        unsigned short id;
        QString mac;
        uint8_t lastOctet; // 127.0.0.<lastOctet>
        unsigned short modelId;
        ShowSignal show;
        ShowSlot slot;
    };

    Dialog* dialog = nullptr;
    Panel panel;

    KeypadDialogFixture(const Panel& p, bool offline) : DialogFixture(offline), panel(p)
    {
        NorvaDevice record = deviceRecord(p.id, p.mac, ipText(), 0xBB, p.modelId, "Main gate");
        record.Relay1_Name = "OUTPUT 1";
        record.Relay2_Name = "OUTPUT 2";
        devices.AddOrReplaceDevice(record);
        dialog = new Dialog(&mainWindow, &base);
        bind(dialog);
        QObject::connect(&net, p.show, dialog, p.slot);
        QObject::connect(&net, &NetworkManagerDouble::FileReadedFromDevice, dialog, &Dialog::OnFileReadedFromDevice);
        QObject::connect(dialog, &Dialog::ReadFileFromDevice, &net, &NetworkManagerDouble::OnReadFileFromDevice);
        QObject::connect(&net, &NetworkManagerDouble::Operation__UnlinkDeviceFromNorvaCloud__Finished, dialog,
                         &Dialog::OnOperation__UnlinkDeviceFromNorvaCloud__Finished);
    }
    ~KeypadDialogFixture() { delete dialog; }

    QString ipText() const { return QStringLiteral("127.0.0.%1").arg(panel.lastOctet); }
    void show(const QByteArray& image)
    {
        emit(net.*panel.show)(panel.id, NetworkManagerDouble::ipBytes(127, 0, 0, panel.lastOctet), ipText(), image);
    }
    void arrive(const QString& name, const QByteArray& data)
    {
        emit net.FileReadedFromDevice(panel.id, name, true, data);
    }
    QTabWidget* tabs() { return GuiTest::child<QTabWidget>(dialog, "tabWidget"); }
    QTabWidget* accessTabs() { return GuiTest::child<QTabWidget>(dialog, "tabWidgetAccessControlSettings"); }
    // A click on the tab's title, as the installer opens it.
    static void clickTab(QTabWidget* widget, int index)
    {
        QTabBar* bar = widget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    QStringList reads() const
    {
        QStringList names;
        for (const auto& r : net.fileReads)
            names << r.fileName;
        return names;
    }
    QLineEdit* edit(const char* name) { return GuiTest::child<QLineEdit>(dialog, name); }

    // An apartments table as the device sends it (172-byte rows); one flat when a number is given.
    static QByteArray apartments(const QByteArray& firstNumber)
    {
        TestTableFile file(172, 4);
        if (!firstNumber.isEmpty())
            file.pokeText(0, 0, firstNumber).pokeText(0, 8, "Rossi").pokeByte(0, 41, 1);
        return file.bytes();
    }
};
