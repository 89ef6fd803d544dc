/*
 * Drives the report filter dialog as a user would, picking a kind, typing bounds, dropping list
 * rows and pressing buttons, then checks the signals it emits and the window it leaves. Init
 * builds a new parent, device list and dialog ahead of a test function or data row, and cleanup
 * tears them down, so no input carries over. SendDevices, FilterAdd and FilterDelete are watched
 * through QSignalSpy, and the sets carried by the first two are mostly compared by device ID. A
 * null set stands for the whole site, so it is checked apart from a set that holds devices.
 */
#include "reportguifixture.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "registry/norvadevices.h"
#include "report/form_report_filter.h"
#include "report/widget_filter_id_to_id.h"
#include "report/widget_filter_ip_to_ip.h"
#include "report/widget_filter_select_devices.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace ReportGuiFixture;

namespace {

// Addresses on both sides of the ranges below; two devices share ID 3; one has no ID yet.
const QVector<Dev> Site = {
    {"02:00:00:00:00:01", 1, 0xBB, 16, "10.0.0.5", "Gate"},
    {"02:00:00:00:00:02", 2, 0xAA, 17, "127.0.0.1", "Flat 1"},
    {"02:00:00:00:00:03", 3, 0xAA, 19, "192.168.0.9", "Flat 2"},
    {"02:00:00:00:00:04", 4, 0xCC, 20, "9.255.255.255", "Module"},
    {"02:00:00:00:00:05", 5, 0xDD, 22, "192.168.1.6", "Lobby"},
    {"02:00:00:00:00:06", 6, 0xBB, 25, "0.0.0.0", "Back"},
    {"02:00:00:00:00:07", 65535, 0xBB, 28, "192.168.2.1", "New"},
    {"02:00:00:00:00:08", 3, 0xBB, 18, "192.168.3.3", "Keypad"},
};

// The set is a hash keyed by MAC, so its walking order is not fixed; sorting makes the result
// comparable. Duplicates stay: two devices with ID 3 give 3, 3. Null and an empty set both give an
// empty list, so a test that must tell them apart checks the pointer itself.
QList<int> idsOf(const ReportDevices& devices)
{
    QList<int> ids;
    if (devices) {
        for (const NorvaDevice& d : *devices)
            ids << d.DeviceID;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The spy stores signal arguments as QVariants, and value() quietly returns a null set if the
// stored type does not match. Null is also a meaningful answer in these tests, so the type must be
// right for it to prove anything.
ReportDevices devicesIn(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<ReportDevices>();
}

} // namespace

// The report filter dialog offscreen: the four kinds and the window's shape for each, confirming
// and cancelling, and the filters themselves, which give the set of passing devices and leave the
// program's device list exactly as it was.
class tst_form_report_filter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDialog();
    void kindsShapeTheWindow();
    void filters_data();
    void filters();
    void deviceChoiceFilter();
    void confirmingWithApply();
    void noFilterButton();
    void closingByTheTitleBar_data();
    void closingByTheTitleBar();

private:
    void choose(int index);

    std::unique_ptr<ScriptedPrompts> m_prompts;
    // The dialog gets a bare pointer to this list, so the list has to outlive m_parent.
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent as its child widget, and the combo box in turn by the dialog; neither
    // pointer is deleted here.
    form_report_filter* m_dialog = nullptr;
    QComboBox* m_combo = nullptr;
};

void tst_form_report_filter::init()
{
    // The types are registered before a test makes a QSignalSpy, which has to know the signal's
    // argument type to keep its value.
    registerNorvaDeviceMetaTypes();
    registerReportDevicesMetaType();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    fill(*m_devices, Site);
    m_parent = std::make_unique<QWidget>();
    m_parent->setGeometry(100, 300, 700, 500);
    m_parent->show();
    m_dialog = new form_report_filter(m_parent.get(), m_devices.get());
    // The device choice moves the window up by 150, so a start at y 400 leaves it at 250, still on
    // the screen.
    m_dialog->move(200, 400);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    m_combo = m_dialog->findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(m_combo);
}

// The order matters: the parent goes first and takes the dialog with it, while the device list and
// the prompts that the dialog may still use are alive.
void tst_form_report_filter::cleanup()
{
    m_parent.reset();
    m_devices.reset();
    m_prompts.reset();
}

// Picks through the widget as a user does and not by setting the index. QVERIFY and QCOMPARE
// return only from the function they stand in, so after a failed pick the failure is recorded but
// the calling test runs on.
void tst_form_report_filter::choose(int index)
{
    QVERIFY(GuiTest::pickComboItem(m_combo, index));
    QCOMPARE(m_combo->currentIndex(), index);
}

void tst_form_report_filter::newDialog()
{
    QCOMPARE(m_dialog->size(), QSize(400, 75));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
    QStringList items;
    for (int i = 0; i < m_combo->count(); ++i)
        items << m_combo->itemText(i);
    QCOMPARE(items, (QStringList{"No Filter", "From IP to IP", "From ID to ID", "Select Devices"}));
    QCOMPARE(m_dialog->GetCurrentFilterIndex(), 0);
    GUITEST_CHILD(QLabel, label, m_dialog, "label");
    QCOMPARE(label->text(), QStringLiteral("Please select the filter you want use."));
    QCOMPARE(label->geometry(), QRect(100, 10, 240, 16));
    QCOMPARE(m_combo->geometry(), QRect(110, 39, 171, 22));
    GUITEST_CHILD(QPushButton, noFilter, m_dialog, "pushButton");
    QCOMPARE(noFilter->geometry(), QRect(300, 38, 25, 25));
    QVERIFY(noFilter->isVisible());
    QVERIFY(noFilter->text().isEmpty());
    GUITEST_CHILD(QFrame, line, m_dialog, "line");
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QVERIFY(!m_dialog->ipPage()->isVisible() && !m_dialog->idPage()->isVisible() &&
            !m_dialog->selectPage()->isVisible());

    QSignalSpy sent(m_dialog, &form_report_filter::SendDevices);
    m_dialog->ApplyFilterAndSendDevices();
    QCOMPARE(sent.count(), 1);
    QVERIFY(!devicesIn(sent, 0)); // every device
}

// Walks the kinds 0, 1, 3, 2, 0, so the large window is entered from a small one and left for a
// small one. A change has to lay out the new page and also undo what the previous one did to size,
// position and input.
void tst_form_report_filter::kindsShapeTheWindow()
{
    const QPoint start = m_dialog->pos();
    GUITEST_CHILD(QLabel, label, m_dialog, "label");
    choose(1);
    QCOMPARE(m_dialog->size(), QSize(400, 195));
    QVERIFY(m_dialog->ipPage()->isVisible());
    QCOMPARE(m_dialog->ipPage()->parentWidget()->objectName(), QStringLiteral("widget"));
    QVERIFY(!m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->isVisible());
    GuiTest::typeInto(m_dialog->ipPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom")),
                      QStringLiteral("10.0.0.1"));

    choose(3);
    QCOMPARE(m_dialog->size(), QSize(520, 493));
    // Measured against the position read before the first choice, so an offset added by the window
    // system does not matter.
    QCOMPARE(m_dialog->pos(), start - QPoint(0, 150));
    // Both controls move right by 75 in the wide window, the combo box from 110 to 185 and the
    // label from 100 to 175.
    QCOMPARE(m_combo->pos(), QPoint(185, 39));
    QCOMPARE(label->pos(), QPoint(175, 10));
    QVERIFY(m_dialog->selectPage()->isVisible());
    QVERIFY(!m_dialog->ipPage()->isVisible());
    // The source list is filled afresh, with every device of the site.
    QCOMPARE(m_dialog->selectPage()->fromList()->count(), 3 + 8);
    // What was typed on another page is gone.
    QVERIFY(m_dialog->ipPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom"))->text().isEmpty());

    choose(2);
    QCOMPARE(m_dialog->size(), QSize(400, 195));
    QCOMPARE(m_dialog->pos(), start);
    QCOMPARE(m_combo->pos(), QPoint(110, 39));
    QCOMPARE(label->pos(), QPoint(100, 10));
    // Leaving the page empties the list, from 11 rows to 0, so that filling it on the next visit
    // does not double the rows.
    QCOMPARE(m_dialog->selectPage()->fromList()->count(), 0);

    choose(0);
    QCOMPARE(m_dialog->size(), QSize(400, 75));
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->isVisible());
    QVERIFY(!m_dialog->idPage()->isVisible());
}

// The passing IDs are written in rising order because idsOf sorts what it is compared with.
void tst_form_report_filter::filters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QList<int>>("passing");
    QTest::newRow("IP range") << 1 << "10.0.0.1"
                              << "192.168.1.5" << QList<int>{1, 2, 3};
    // Both bounds are addresses of devices, IDs 1 and 5; with exclusive bounds only 2 and 3 would
    // pass.
    QTest::newRow("IP bounds included") << 1 << "10.0.0.5"
                                        << "192.168.1.6" << QList<int>{1, 2, 3, 5};
    QTest::newRow("IP 0.0.0.0 only") << 1 << "0.0.0.0"
                                     << "0.0.0.0" << QList<int>{6};
    QTest::newRow("IP leading zeros are decimal") << 1 << "010.000.000.005"
                                                  << "010.0.0.5" << QList<int>{1};
    QTest::newRow("ID range") << 2 << "2"
                              << "5" << QList<int>{2, 3, 3, 4, 5};
    // Both devices with ID 3 pass, because the set is keyed by MAC; a set keyed by ID would lose
    // one.
    QTest::newRow("ID shared by two") << 2 << "3"
                                      << "3" << QList<int>{3, 3};
    // The upper bound takes in the highest 16-bit value, which is the ID of the device that has
    // none yet.
    QTest::newRow("ID up to 65535") << 2 << "6"
                                    << "65535" << QList<int>{6, 65535};
}

void tst_form_report_filter::filters()
{
    QFETCH(int, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QList<int>, passing);
    // Taken ahead of the choice, so a change to the list made by opening the page or typing would
    // show as well.
    const QStringList before = describe(*m_devices);
    choose(kind);
    // Both range pages have fields named FilterFrom and FilterTo, so the lookup starts at the
    // page; from the dialog it could find those of the hidden one.
    QWidget* page = kind == 1 ? static_cast<QWidget*>(m_dialog->ipPage()) : m_dialog->idPage();
    GuiTest::typeInto(page->findChild<QLineEdit*>(QStringLiteral("FilterFrom")), from);
    GuiTest::typeInto(page->findChild<QLineEdit*>(QStringLiteral("FilterTo")), to);

    QSignalSpy sent(m_dialog, &form_report_filter::SendDevices);
    m_dialog->ApplyFilterAndSendDevices();
    QCOMPARE(sent.count(), 1);
    const ReportDevices set = devicesIn(sent, 0);
    QVERIFY(set);
    QCOMPARE(idsOf(set), passing);
    // The passing records are whole; the program's list is exactly as it was.
    for (const NorvaDevice& d : *set) {
        QCOMPARE(d.EepromMap.size(), 8192);
        QCOMPARE(int(d.FileManager.Get_NumOfFiles()), 1);
        QVERIFY(d.OfflineMode_UpdateEepromFlag);
    }
    QCOMPARE(describe(*m_devices), before);
    // Shared pointers compare by address: the dialog keeps the very set it sent, not an equal
    // copy.
    QCOMPARE(m_dialog->savedDevices(), set);

    // Again: the same set from the same list, a new one each time.
    m_dialog->ApplyFilterAndSendDevices();
    QCOMPARE(idsOf(devicesIn(sent, 1)), passing);
    // The first set is still held by this test and the spy, so its address cannot be reused and a
    // different pointer does mean a new set.
    QVERIFY(devicesIn(sent, 1) != set);
}

void tst_form_report_filter::deviceChoiceFilter()
{
    const QStringList before = describe(*m_devices);
    choose(3);
    widget_filter_select_devices* page = m_dialog->selectPage();
    QListWidget* source = page->fromList();
    // A drop of "Flat 2" (ID 3) and "Lobby" into the chosen list.
    QModelIndexList rows;
    for (int r = 0; r < source->count(); ++r) {
        const QString text = source->item(r)->text();
        // Rows are found by their whole text, since the keypad also has ID 3 and a match on the ID
        // alone would pick it too.
        if (text == QLatin1String("  3 - Flat 2") || text == QLatin1String("  5 - Lobby")) {
            rows << source->model()->index(r, 0);
            source->item(r)->setSelected(true);
        }
    }
    QCOMPARE(rows.size(), 2);
    // The caller owns the object that mimeData returns.
    std::unique_ptr<QMimeData> data(source->model()->mimeData(rows));
    QVERIFY(page->toList()->model()->dropMimeData(data.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    // A real drag lets the source view remove the moved rows; here the test does it. It goes from
    // the last row up, because the indexes are not updated: after removing row 4 first, the old
    // row 6 would be row 5.
    for (int i = rows.size() - 1; i >= 0; --i)
        source->model()->removeRow(rows.at(i).row());

    QSignalSpy sent(m_dialog, &form_report_filter::SendDevices);
    m_dialog->ApplyFilterAndSendDevices();
    // Every device with a chosen ID passes: the keypad shares ID 3 with "Flat 2".
    QCOMPARE(idsOf(devicesIn(sent, 0)), (QList<int>{3, 3, 5}));
    QCOMPARE(describe(*m_devices), before);
}

// The page's button reports the choice by FilterAdd and hides the window, but does not run the
// filter. The set it carries is the one saved by the last ApplyFilterAndSendDevices: null on the
// first click, IDs 2, 3, 3, 4 on the second.
void tst_form_report_filter::confirmingWithApply()
{
    QSignalSpy added(m_dialog, &form_report_filter::FilterAdd);
    QSignalSpy deleted(m_dialog, &form_report_filter::FilterDelete);
    choose(2);
    QLineEdit* from = m_dialog->idPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom"));
    GuiTest::typeInto(from, QStringLiteral("2"));
    GuiTest::typeInto(m_dialog->idPage()->findChild<QLineEdit*>(QStringLiteral("FilterTo")),
                      QStringLiteral("4"));
    GuiTest::click(m_dialog->idPage()->findChild<QPushButton*>(QStringLiteral("pushButton")));
    QCOMPARE(added.count(), 1);
    QVERIFY(!devicesIn(added, 0)); // no filter has run yet
    QCOMPARE(deleted.count(), 0);
    QVERIFY(!m_dialog->isVisible());
    // Shown again, it keeps the kind and the input.
    m_dialog->show();
    QCOMPARE(m_combo->currentIndex(), 2);
    QCOMPARE(from->text(), QStringLiteral("2"));
    m_dialog->ApplyFilterAndSendDevices();
    GuiTest::click(m_dialog->idPage()->findChild<QPushButton*>(QStringLiteral("pushButton")));
    QCOMPARE(added.count(), 2);
    QCOMPARE(idsOf(devicesIn(added, 1)), (QList<int>{2, 3, 3, 4}));
}

// Going back to the first kind does not drop the saved set, so this button still sends the old one
// with FilterAdd, followed up by FilterDelete. Whoever receives FilterAdd cannot take its set as
// the current choice; the next ApplyFilterAndSendDevices sends null.
void tst_form_report_filter::noFilterButton()
{
    choose(2);
    GuiTest::typeInto(m_dialog->idPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom")),
                      QStringLiteral("1"));
    GuiTest::typeInto(m_dialog->idPage()->findChild<QLineEdit*>(QStringLiteral("FilterTo")),
                      QStringLiteral("2"));
    m_dialog->ApplyFilterAndSendDevices();
    const ReportDevices last = m_dialog->savedDevices();
    QVERIFY(last);

    choose(0);
    QSignalSpy added(m_dialog, &form_report_filter::FilterAdd);
    QSignalSpy deleted(m_dialog, &form_report_filter::FilterDelete);
    QSignalSpy sent(m_dialog, &form_report_filter::SendDevices);
    GuiTest::click(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton")));
    QCOMPARE(added.count(), 1);
    QCOMPARE(devicesIn(added, 0), last);
    QCOMPARE(deleted.count(), 1);
    QVERIFY(!m_dialog->isVisible());
    // With no filter the report covers every device, whatever an earlier filter kept.
    m_dialog->ApplyFilterAndSendDevices();
    QVERIFY(!devicesIn(sent, 0));
}

void tst_form_report_filter::closingByTheTitleBar_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answer");
    // The answer plays no part in this row, since no question is put.
    QTest::newRow("no filter: nothing asked") << 0 << true;
    QTest::newRow("IP range, No") << 1 << false;
    QTest::newRow("IP range, Yes") << 1 << true;
    QTest::newRow("device choice, Yes") << 3 << true;
}

void tst_form_report_filter::closingByTheTitleBar()
{
    QFETCH(int, kind);
    QFETCH(bool, answer);
    const QPoint start = m_dialog->pos();
    if (kind != 0)
        choose(kind);
    if (kind == 1) {
        GuiTest::typeInto(m_dialog->ipPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom")),
                          QStringLiteral("10.0.0.1"));
        // Gives the dialog a saved set, so that No can be seen to keep it and Yes to drop it.
        m_dialog->ApplyFilterAndSendDevices();
    }
    // Set before close(), which asks the question and needs the answer before it returns.
    m_prompts->answerQuestion(answer);
    QSignalSpy added(m_dialog, &form_report_filter::FilterAdd);
    QSignalSpy deleted(m_dialog, &form_report_filter::FilterDelete);
    m_dialog->close();
    QCOMPARE(added.count(), 0);
    if (kind == 0) {
        QVERIFY(m_prompts->shown().isEmpty());
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(deleted.count(), 0);
        return;
    }
    QCOMPARE(m_prompts->texts(), QStringList{"The filter that you've selected will cancel, are you sure?\n"});
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    if (!answer) {
        QVERIFY(m_dialog->isVisible());
        // No leaves everything in place: the window, the kind, the typed bound and the saved set.
        QCOMPARE(m_combo->currentIndex(), kind);
        QCOMPARE(m_dialog->ipPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom"))->text(),
                 QStringLiteral("10.0.0.1"));
        QCOMPARE(deleted.count(), 0);
        QVERIFY(m_dialog->savedDevices());
        return;
    }
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_combo->currentIndex(), 0);
    QCOMPARE(m_dialog->size(), QSize(400, 75));
    // Matters most for the device choice, whose window had moved up and must come back to its
    // start.
    QCOMPARE(m_dialog->pos(), start);
    QCOMPARE(deleted.count(), 1);
    QVERIFY(!m_dialog->savedDevices());
}

// The macro creates the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_form_report_filter)
#include "tst_form_report_filter.moc"
