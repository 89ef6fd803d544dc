#include "app/programobjects.h"
#include "common/debuglogcapture.h"
#include "common/guitest.h"
#include "common/testbytes.h"
#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"
#include "optiondialogsite.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// Every model's option dialog on a device as it comes from the factory: the whole program against a
// simulated site of one device of each model, each device opened from its table row, one field of
// the dialog's own changed with real clicks, applied, and the device's image compared with the
// image it had plus the bytes of that field. A device from the factory holds values its dialog
// accepts: the dialog loads without an error line, every list shows a choice, Apply is offered
// after the change and stays offered when every text field the installer can reach is entered again
// as it shows, and the write holds nothing else.
class tst_freshdevicedialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void oneFieldOnAFreshDevice_data();
    void oneFieldOnAFreshDevice();
    void description_data();
    void description();

private:
    QDialog* dialogOf(const QString& model) const;
    // Brings the tab pages that hold `widget` to the front with clicks on their tab bars.
    static bool reveal(QWidget* widget);
    // True when `widget` shows once the tab pages that hold it are brought to the front.
    static bool shownOnItsTab(QWidget* widget, QWidget* root);
    // Enters every text field the installer can reach again, as it shows (an empty one by a key and
    // its deletion), so that each field's own check runs on the device's value; the first field after
    // which Apply is no longer offered, or whose text changed, with the warnings shown; empty when none.
    static QString retypeEveryField(QDialog* dialog);
    // The warning labels of the dialog that show a text, for failure messages.
    static QString shownWarnings(QDialog* dialog);

    std::unique_ptr<OptionDialogSite> m_site;
    QDialog* m_open = nullptr;
};

namespace {

struct Model
{
    const char* name;
    int id;
};

// One device of each model the simulator offers, in its site order.
const Model kModels[] = {{"8101", 100}, {"8102V", 101}, {"8106V", 102}, {"8107", 103}, {"8109", 104},
                         {"8113", 105}, {"8114", 106},  {"8115", 107},  {"8116", 108}, {"8117", 109},
                         {"8118", 110}, {"8127", 111},  {"8128", 112}};

} // namespace

void tst_freshdevicedialogs_site::initTestCase()
{
    QStringList devices;
    int i = 0;
    for (const Model& m : kModels) {
        devices << DeviceSimProcess::device(
            QString::fromLatin1(m.name), m.id, QStringLiteral("172.20.1.%1").arg(20 + i),
            {QStringLiteral("mac=02:00:00:00:57:%1").arg(i, 2, 10, QLatin1Char('0')),
             QStringLiteral("desc=Panel %1").arg(QString::fromLatin1(m.name))});
        ++i;
    }
    m_site = std::make_unique<OptionDialogSite>();
    QString error;
    QVERIFY2(m_site->start(devices, int(std::size(kModels)), &error), qPrintable(error));
}

void tst_freshdevicedialogs_site::cleanupTestCase()
{
    m_site.reset();
}

void tst_freshdevicedialogs_site::cleanup()
{
    // A row that failed with its dialog open leaves it without the edits.
    if (m_open && m_open->isVisible()) {
        m_site->prompts.answerChoice(int(QMessageBox::No));
        m_open->close();
    }
    m_open = nullptr;
}

QDialog* tst_freshdevicedialogs_site::dialogOf(const QString& model) const
{
    const ProgramObjects& o = m_site->objects();
    const QHash<QString, QDialog*> dialogs = {
        {"8101", o.pdc8101},        {"8102V", o.pdc8102},      {"8106V", o.pdc8106},
        {"8107", o.pdc8107},        {"8109", o.pdc8109},       {"8113", o.intercom},
        {"8114", o.intercom},       {"8115", o.intercom},      {"8116", o.intercom8116},
        {"8117", o.intercom8117},   {"8118", o.audioIntercom}, {"8127", o.ioModule8127},
        {"8128", o.ipInterface8128}};
    return dialogs.value(model);
}

bool tst_freshdevicedialogs_site::reveal(QWidget* widget)
{
    // From the outermost tab widget in: each page brought to the front by a click on its tab.
    QList<QPair<QTabWidget*, QWidget*>> chain;
    for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs)
            chain.prepend({tabs, w});
    }
    for (const auto& link : chain) {
        const int index = link.first->indexOf(link.second);
        QTabBar* bar = link.first->tabBar();
        if (index < 0)
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        if (link.first->currentIndex() != index)
            return false;
    }
    return widget->isVisible();
}

bool tst_freshdevicedialogs_site::shownOnItsTab(QWidget* widget, QWidget* root)
{
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        const bool page = qobject_cast<QStackedWidget*>(w->parentWidget()) &&
                          qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        if (w->isHidden() && !page)
            return false;
    }
    return true;
}

QString tst_freshdevicedialogs_site::retypeEveryField(QDialog* dialog)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (!shownOnItsTab(edit, dialog) || !edit->isEnabled() || edit->isReadOnly() ||
            qobject_cast<QComboBox*>(edit->parentWidget()) || !reveal(edit) ||
            edit->visibleRegion().isEmpty())
            continue;
        const QString text = edit->text();
        if (text.isEmpty()) {
            GuiTest::typeInto(edit, QStringLiteral("1"));
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            GuiTest::typeInto(edit, text);
        }
        if (!OptionDialogSite::applyButton(dialog)->isEnabled() || edit->text() != text)
            return QStringLiteral("%1 \"%2\" (now \"%3\"): %4")
                .arg(edit->objectName(), text, edit->text(), shownWarnings(dialog));
    }
    return QString();
}

QString tst_freshdevicedialogs_site::shownWarnings(QDialog* dialog)
{
    QStringList shown;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->objectName().contains(QLatin1String("Warning")) && label->isVisible())
            shown << label->objectName() + QStringLiteral(": ") + label->text();
    }
    return shown.join(QStringLiteral("; "));
}

void tst_freshdevicedialogs_site::oneFieldOnAFreshDevice_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("container"); // the panel holding the field; empty: the dialog
    QTest::addColumn<QString>("field");     // a combo box (pick `value`) or a radio button (click)
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes"); // what the field then holds

    // The door panels' reassurance tone: "HIGH", index 2, stored as one byte; in the common settings
    // section (at 0x4900 on the 8101 and 8109, 0x4700 on the 8106) at +96, on the 8107 and 8102 at
    // byte 5744.
    QTest::newRow("8101") << 0 << QString() << "cmbRingToneVolume" << 2 << 0x4960 << TestBytes::of({2});
    QTest::newRow("8102V") << 1 << QString() << "cmbRingToneVolume" << 2 << 5744 << TestBytes::of({2});
    QTest::newRow("8106V") << 2 << QString() << "cmbRingToneVolume" << 2 << 0x4760 << TestBytes::of({2});
    QTest::newRow("8107") << 3 << QString() << "cmbRingToneVolume" << 2 << 5744 << TestBytes::of({2});
    QTest::newRow("8109") << 4 << QString() << "cmbRingToneVolume" << 2 << 0x4960 << TestBytes::of({2});
    // The intercoms' number of rings, "5" (index 4), stored as the count: byte 11760 on the video
    // intercoms, 1280 on the audio intercom.
    QTest::newRow("8113") << 5 << QString() << "cmbNumberOfRings" << 4 << 11760 << TestBytes::of({5});
    QTest::newRow("8114") << 6 << QString() << "cmbNumberOfRings" << 4 << 11760 << TestBytes::of({5});
    QTest::newRow("8115") << 7 << QString() << "cmbNumberOfRings" << 4 << 11760 << TestBytes::of({5});
    QTest::newRow("8116") << 8 << QString() << "cmbNumberOfRings" << 4 << 11760 << TestBytes::of({5});
    QTest::newRow("8117") << 9 << QString() << "cmbNumberOfRings" << 4 << 11760 << TestBytes::of({5});
    QTest::newRow("8118") << 10 << QString() << "cmbNumberOfRings" << 4 << 1280 << TestBytes::of({5});
    // The module's ringtone repeater (section at 2880) switched to its own relay: mode 1 at +0.
    QTest::newRow("8127") << 11 << QString("widgetRingtoneRepeaterSettings")
                          << "radio_RingtoneRepeater__MODE1_TrigLocalRelay" << 0 << 2880
                          << TestBytes::of({1});
    // The IP interface's video quality to WAN clients: "LOW" (index 1) is the value 2, byte 624.
    QTest::newRow("8128") << 12 << QString() << "comboWAN" << 1 << 624 << TestBytes::of({2});
}

void tst_freshdevicedialogs_site::oneFieldOnAFreshDevice()
{
    QFETCH(int, device);
    QFETCH(QString, container);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    const Model& model = kModels[device];
    QDialog* dialog = dialogOf(QString::fromLatin1(model.name));
    QVERIFY(dialog);
    const QByteArray before = m_site->sim.image(device);
    QVERIFY(!before.isEmpty());
    QVERIFY2(before.mid(offset, bytes.size()) != bytes, "the field holds the new value already");

    DebugLogCapture log;
    QString error;
    QVERIFY2(m_site->open(model.id, dialog, &error), qPrintable(error));
    m_open = dialog;
    QVERIFY(!m_site->saidNotAvailable());
    QTest::qWait(500); // the files the dialog asks for at its show
    const QStringList errors = log.lines().filter(QStringLiteral("ERROR"));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QStringList unselected;
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (shownOnItsTab(combo, dialog) && combo->count() > 0 && combo->currentIndex() < 0)
            unselected << combo->objectName();
    }
    QVERIFY2(unselected.isEmpty(), qPrintable(unselected.join(QStringLiteral(", "))));

    QWidget* root = dialog;
    if (!container.isEmpty()) {
        GUITEST_CHILD(QWidget, panel, dialog, container);
        root = panel;
    }
    GUITEST_CHILD(QWidget, control, root, field);
    QVERIFY2(reveal(control), qPrintable(field));
    if (auto* combo = qobject_cast<QComboBox*>(control))
        QVERIFY(GuiTest::pickComboItem(combo, value));
    else
        GuiTest::clickIndicator(control);
    QVERIFY2(OptionDialogSite::applyButton(dialog)->isEnabled(), qPrintable(shownWarnings(dialog)));
    const QString refused = retypeEveryField(dialog);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QStringList afterEdit = log.lines().filter(QStringLiteral("ERROR"));
    QVERIFY2(afterEdit.isEmpty(), qPrintable(afterEdit.join(QLatin1Char('\n'))));

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));
    QByteArray expected = before;
    expected.replace(offset, bytes.size(), bytes);
    const QByteArray after = m_site->sim.image(device);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
    m_open = nullptr;
}

void tst_freshdevicedialogs_site::description_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning"); // empty: accepted, and written at 304 with its NUL

    QTest::newRow("8107, lower case") << 3 << "W8c02_100" << QString();
    QTest::newRow("8107, upper case") << 3 << "WALKEIGHT" << QString();
    QTest::newRow("8107, 31 characters") << 3 << "Main entrance, north gate 1-2-3" << QString();
    QTest::newRow("8102V, lower case") << 1 << "W8c02_101" << QString();
    QTest::newRow("8107, empty") << 3 << ""
                                 << "DESCR. CANNOT BE EMPTY";
    QTest::newRow("8107, another device's") << 3 << "Panel 8101"
                                            << "DESCR. USED BY ANOTHER DEVICE";
    QTest::newRow("8102V, another device's") << 1 << "Panel 8109"
                                             << "DESCR. USED BY ANOTHER DEVICE";
}

void tst_freshdevicedialogs_site::description()
{
    QFETCH(int, device);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    const Model& model = kModels[device];
    QDialog* dialog = dialogOf(QString::fromLatin1(model.name));
    const QByteArray before = m_site->sim.image(device);
    QString error;
    QVERIFY2(m_site->open(model.id, dialog, &error), qPrintable(error));
    m_open = dialog;
    GUITEST_CHILD(QLineEdit, edit, dialog, "txtDeviceDescription");
    GUITEST_CHILD(QLabel, label, dialog, "lblDeviceDescription__Warnings");
    if (text.isEmpty()) {
        GuiTest::typeInto(edit, QStringLiteral("A"));
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        GuiTest::typeInto(edit, text);
    }
    QCOMPARE(edit->text(), text);
    if (!warning.isEmpty()) {
        // Refused: Apply is not offered, and the label next to the field says why.
        QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), warning);
        QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
        QCOMPARE(m_site->sim.image(device), before);
        m_open = nullptr;
        return;
    }
    QVERIFY2(!label->isVisible(), qPrintable(label->text()));
    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));
    QByteArray expected = before;
    expected.replace(304, text.size() + 1, text.toLatin1() + '\0');
    const QByteArray after = m_site->sim.image(device);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
    m_open = nullptr;
}

QTEST_MAIN(tst_freshdevicedialogs_site)
#include "tst_freshdevicedialogs_site.moc"
