/*
 * Drives the cascade panel with simulated clicks and combo picks, then compares the raw bytes of a
 * flat's row with hand-built rows. Two byte tables stand behind the panel, one being edited and
 * one as the device holds it, and it reaches both through callbacks. A typical test builds the
 * tables, selects a flat together with its intercom count, acts on a widget and checks the row,
 * the widgets and the last (changed, valid) report. The ringing-time dialog is tested through a
 * cell of the panel and by itself.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "panels/form_cascademodeadvanced__changeringingtime.h"
#include "panels/widget_door_panel_cascade_settings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Sixteen stages fill the row exactly: masks in bytes 4 to 35, flags in 36 to 51, times in 52 to
// 67. This is also the stride from one flat to the next.
constexpr int kRow = 68;
// Offsets in a row: mode 3, call masks 4 + 2 s (little-endian), flags 36 + s, ringing times 52 + s.
constexpr int kMode = 3, kMasks = 4, kFlags = 36, kTimes = 52;

const QString kUnsupported = QStringLiteral("The device current firmware version does not support this "
                                            "feature, please update to the latest firmware");

// A Standard row literal: stage i calls intercom i with both flags and `time` seconds.
QByteArray standardRow(int intercoms, int time)
{
    QByteArray r(kRow, '\0');
    r[kMode] = 1;
    for (int i = 0; i < intercoms; ++i) {
        // Bit i stands for intercom i, low byte first: stage 2 gets 0x0004, stored as 04 00.
        r.replace(kMasks + 2 * i, 2, TestBytes::u16Le(uint16_t(1u << i)));
        r[kFlags + i] = 3;
        r[kTimes + i] = char(time);
    }
    return r;
}

QByteArray advancedRow(int intercoms)
{
    QByteArray r = standardRow(intercoms, 20);
    r[kMode] = 2;
    // An Advanced row has a time in all 16 stages, even those that call nobody; a Standard row
    // leaves the times past its intercoms at 0.
    for (int s = 0; s < 16; ++s)
        r[kTimes + s] = 20;
    return r;
}

// A table of `rows` flats held by the test as the host would hold it.
struct Panel
{
    QByteArray edited;
    QByteArray device;
    ScriptedPrompts prompts;
    widget_door_panel_cascade_settings panel;
    QSignalSpy changed{&panel, &widget_door_panel_cascade_settings::MemorySection__CascadeParametersChanged};

    // Fills the first rows and leaves the rest, up to `capacity`, zero as room for AddFlat. Both
    // tables start equal, so selecting a flat reports no change. `cascade` and `advanced` say what
    // the device supports.
    Panel(const QList<QByteArray>& rows, int capacity, bool cascade = true, bool advanced = true)
    {
        edited = QByteArray(capacity * kRow, '\0');
        for (int i = 0; i < rows.size(); ++i)
            edited.replace(i * kRow, kRow, rows[i]);
        device = edited;
        // The callbacks capture `this` and look the table up at call time, so the panel gets the
        // current address even after a QByteArray has moved its bytes.
        panel.SetWidgetParameters(
            0, 0, uint32_t(rows.size()), [this] { return rowsOf(edited); }, [this] { return rowsOf(device); },
            cascade, advanced);
        if (!GuiTest::showActive(&panel))
            qWarning("the panel did not become active");
    }
    static CascadeRows rowsOf(QByteArray& table)
    {
        // The non-const data() detaches the array, which separates the two tables that share one
        // buffer after the constructor's copy. The count is the capacity, not the number of flats.
        return {reinterpret_cast<unsigned char*>(table.data()), uint32_t(table.size() / kRow)};
    }
    QByteArray row(int i) const { return edited.mid(i * kRow, kRow); }
    QComboBox* mode() { return panel.findChild<QComboBox*>("cmbCascade_Mode"); }
    QComboBox* time() { return panel.findChild<QComboBox*>("cmbCascade_RingingMaxTime"); }
    QTableWidget* table(const char* name) { return panel.findChild<QTableWidget*>(QLatin1String(name)); }
    QList<QVariant> last() const { return GuiTest::lastOf(changed); }
};

// Clicks a cell of a table in its middle.
void clickCell(QTableWidget* t, int row, int column)
{
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the table.
    const QRect r = t->visualItemRect(t->item(row, column));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

bool isOn(QTableWidget* t, int row, int column)
{
    return t->item(row, column)->background().color() == QColor(2, 2, 200);
}

} // namespace

// Cascade panel and its ringing-time dialog: modes, the grid, the bounds of the host's table.
class TestDoorPanelCascadeSettings : public QObject
{
    Q_OBJECT

private slots:
    void modesShowTheirWidgets()
    {
        Panel p({QByteArray(kRow, '\0'), standardRow(3, 30), advancedRow(2)}, 4);
        QCOMPARE(p.changed.count(), 0);
        QVERIFY(p.mode()->isHidden());
        p.panel.CurrentFlat_Changed(1, 3);
        QCOMPARE(p.last(), GuiTest::report(false, true));
        QVERIFY(p.mode()->isVisible());
        QCOMPARE(p.mode()->currentText(), QString("Standard"));
        QCOMPARE(p.time()->currentText(), QString("30"));
        QVERIFY(p.table("tableCascadeAdvanced_ConfIntercoms")->isHidden());
        p.panel.CurrentFlat_Changed(2, 2);
        QCOMPARE(p.mode()->currentText(), QString("Advanced"));
        QVERIFY(p.time()->isHidden());
        QTableWidget* grid = p.table("tableCascadeAdvanced_ConfIntercoms");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnCount(), 16);
        QCOMPARE(grid->horizontalHeaderItem(15)->text(), QString("16"));
        // Rows are intercoms and columns are stages, so the masks 0x0001 and 0x0002 light the
        // diagonal.
        QVERIFY(isOn(grid, 0, 0) && isOn(grid, 1, 1) && !isOn(grid, 0, 1));
        QTableWidget* times = p.table("tableCascadeAdvanced_ConfRingingTime");
        QCOMPARE(times->item(0, 15)->text(), QString("20"));
        QCOMPARE(times->verticalHeaderItem(0)->text(), QString("Ring. Time (s):"));
        QCOMPARE(p.table("tableCascadeAdvanced_ConfVoip")->verticalHeaderItem(1)->text(),
                 QString("Sip Call:"));
    }

    void standardToAdvancedAndBack()
    {
        Panel p({standardRow(3, 30)}, 2);
        p.panel.CurrentFlat_Changed(0, 3);
        QVERIFY(GuiTest::pickComboItem(p.mode(), 1));
        // Switching to Advanced drops the 30 seconds and puts 20 into all 16 stages; masks and
        // flags stay.
        QCOMPARE(p.row(0), advancedRow(3));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(GuiTest::markOf(p.mode()), QString("changed"));
        QVERIFY(GuiTest::pickComboItem(p.mode(), 0));
        // The old 30 seconds do not return: three stages keep 20 and the thirteen unused times go
        // back to 0.
        QCOMPARE(p.row(0), standardRow(3, 20));
        QCOMPARE(p.time()->currentText(), QString("20"));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        // Marks are kept per field: the mode equals the device's again, but the time is 20 against
        // 30, so the report still says changed.
        QCOMPARE(GuiTest::markOf(p.mode()), QString("plain"));
        QCOMPARE(GuiTest::markOf(p.time()), QString("changed"));
        QVERIFY(GuiTest::pickComboItem(p.time(), 2));
        QCOMPARE(p.row(0), standardRow(3, 30));
        QCOMPARE(p.last(), GuiTest::report(false, true));
    }

    void advancedNeedsFirmware()
    {
        Panel p({standardRow(2, 20)}, 1, true, false);
        p.panel.CurrentFlat_Changed(0, 2);
        // Selecting the flat has already emitted a report, so the refused pick is measured from
        // this count.
        const int reports = p.changed.count();
        QVERIFY(GuiTest::pickComboItem(p.mode(), 1));
        QCOMPARE(p.prompts.texts(), QStringList{kUnsupported});
        QCOMPARE(p.mode()->currentIndex(), 0);
        QCOMPARE(p.row(0), standardRow(2, 20));
        QCOMPARE(p.changed.count(), reports);
    }

    void gridAndFlagCells()
    {
        Panel p({advancedRow(3)}, 1);
        p.panel.CurrentFlat_Changed(0, 3);
        QTableWidget* grid = p.table("tableCascadeAdvanced_ConfIntercoms");
        // Adds intercom 2 to stage 0: 0x0001 | 0x0004 = 0x0005. The second click takes it out
        // again.
        clickCell(grid, 2, 0);
        QCOMPARE(p.row(0).mid(kMasks, 2), TestBytes::u16Le(0x0005));
        QVERIFY(isOn(grid, 2, 0));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        clickCell(grid, 2, 0);
        QCOMPARE(p.row(0), advancedRow(3));
        QCOMPARE(p.last(), GuiTest::report(false, true));
        QTableWidget* flags = p.table("tableCascadeAdvanced_ConfVoip");
        clickCell(flags, 1, 1);
        QCOMPARE(uint8_t(p.row(0).at(kFlags + 1)), uint8_t(1));
        // Stage 5 calls nobody and has flags 0, yet its cell can be set: the first table row is
        // bit 0, the second bit 1.
        clickCell(flags, 0, 5);
        QCOMPARE(uint8_t(p.row(0).at(kFlags + 5)), uint8_t(1));
        QVERIFY(isOn(flags, 0, 5));
    }

    void ringingTimeDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("times");
        QByteArray one = advancedRow(2).mid(kTimes, 16);
        one[3] = 40;
        QTest::newRow("this stage") << "btnConfirm_ForThisStage" << one;
        QTest::newRow("all stages") << "btnConfirm_ForAllStages" << QByteArray(16, char(40));
        QTest::newRow("closed") << "" << advancedRow(2).mid(kTimes, 16);
    }

    void ringingTimeDialog()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, times);
        Panel p({advancedRow(2)}, 1);
        p.panel.CurrentFlat_Changed(0, 2);
        bool shown = false;
        // Queued before the click, because the dialog is opened and answered while clickCell is
        // still running; the checks after it expect the dialog to be gone.
        QTimer::singleShot(0, [&] {
            auto* dialog = p.panel.findChild<Form_CascadeModeAdvanced__ChangeRingingTime*>();
            // A dialog that does not show within 3 seconds is rejected so that the click can
            // return; `shown` then stays false and fails the test.
            if (!dialog || !QTest::qWaitForWindowExposed(dialog, 3000)) {
                if (dialog)
                    dialog->reject();
                return;
            }
            shown = true;
            auto* combo = dialog->findChild<QComboBox*>("cmbChooseRingingTime");
            combo->setCurrentIndex(combo->findText("40"));
            if (button.isEmpty())
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                GuiTest::click(dialog->findChild<QPushButton*>(button));
        });
        clickCell(p.table("tableCascadeAdvanced_ConfRingingTime"), 0, 3);
        QVERIFY(shown);
        QCOMPARE(p.row(0).mid(kTimes, 16), times);
        QCOMPARE(p.table("tableCascadeAdvanced_ConfRingingTime")->item(0, 3)->text(),
                 QString::number(uint8_t(times.at(3))));
        QVERIFY(!p.panel.findChild<Form_CascadeModeAdvanced__ChangeRingingTime*>());
    }

    void theDialogAlone()
    {
        Form_CascadeModeAdvanced__ChangeRingingTime dialog;
        QCOMPARE(dialog.windowTitle(), QString("Lumaq Revura"));
        QCOMPARE(dialog.size(), QSize(192, 135));
        // A time of 0, which the unused stages of a Standard row hold, is shown as 10.
        dialog.SetCurrentRingingTime("0");
        QCOMPARE(dialog.findChild<QComboBox*>("cmbChooseRingingTime")->currentText(), QString("10"));
        dialog.SetCurrentRingingTime("120");
        dialog.on_btnConfirm_ForThisStage_clicked();
        QCOMPARE(dialog.chosenRingingTime(), QString("120"));
        QVERIFY(!dialog.forAllStages());
        // Confirming leaves result() at Rejected, so the choice has to be read from
        // chosenRingingTime() and forAllStages().
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void monitorsAddedAndRemoved()
    {
        Panel p({standardRow(2, 40), advancedRow(3)}, 2);
        p.panel.CurrentFlat_Changed(0, 2);
        // The argument is the new number of intercoms. The added one gets its own stage with both
        // flags and the flat's 40 seconds.
        p.panel.AddMonitor_ToThisFlat(3);
        QCOMPARE(p.row(0), standardRow(3, 40));
        // Standard stages close up: intercoms 1 and 2 become 0 and 1, and the third stage is
        // zeroed.
        p.panel.RemoveMonitor_FromThisFlat(0);
        QCOMPARE(p.row(0), standardRow(2, 40));
        // This leaves a single intercom, and a row with fewer than two is cleared completely, mode
        // included.
        p.panel.RemoveMonitor_FromThisFlat(1);
        QCOMPARE(p.row(0), QByteArray(kRow, '\0'));
        QVERIFY(p.mode()->isHidden());

        // Advanced: intercom 1 of 3 removed; stage 2 keeps its call flags (so it stays, calling
        // nobody) and the calls to intercom 2 become calls to intercom 1.
        p.panel.CurrentFlat_Changed(1, 3);
        p.panel.RemoveMonitor_FromThisFlat(1);
        QCOMPARE(p.row(1).mid(kMasks, 6), TestBytes::u16Le(1) + TestBytes::u16Le(0) + TestBytes::u16Le(2));
        QCOMPARE(p.panel.intercomCount(), uint8_t(2));
        // Never below zero.
        p.panel.CurrentFlat_Changed(1, 0);
        const QByteArray before = p.edited;
        // The count is a uint8_t, where 0 - 1 would wrap to 255.
        p.panel.RemoveMonitor_FromThisFlat(0);
        QCOMPARE(p.panel.intercomCount(), uint8_t(0));
        QCOMPARE(p.edited, before);
    }

    void flatsAddedAndRemovedStayInsideTheTable()
    {
        Panel p({standardRow(2, 30), standardRow(3, 40)}, 3);
        p.panel.AddFlat();
        QCOMPARE(p.panel.flatCount(), 3u);
        const QByteArray full = p.edited;
        p.panel.AddFlat(); // no fourth row
        QCOMPARE(p.panel.flatCount(), 3u);
        QCOMPARE(p.edited, full);
        // Row 1 moves up into row 0 and the empty third row into row 1, so no copy of the moved
        // flat stays behind.
        p.panel.RemoveFlat(0);
        QCOMPARE(p.row(0), standardRow(3, 40));
        QCOMPARE(p.row(1), QByteArray(kRow, '\0'));
        QCOMPARE(p.panel.flatCount(), 2u);
        p.panel.RemoveFlat(5); // past the flats: nothing
        QCOMPARE(p.panel.flatCount(), 2u);
        p.panel.RemoveFlat(1);
        p.panel.RemoveFlat(0);
        QCOMPARE(p.panel.flatCount(), 0u);
        QVERIFY(p.panel.isHidden());
        // The flat count is unsigned too, so removing from an empty list must stop at 0.
        p.panel.RemoveFlat(0);
        QCOMPARE(p.panel.flatCount(), 0u);
    }

    void aFlatPastTheTableIsNeverTouched()
    {
        Panel p({standardRow(2, 30)}, 1);
        const QByteArray before = p.edited;
        // Flat 4 would begin at byte 4 * 68 = 272 of a 68-byte table. The count of 20 is capped at
        // 16, the number of bits in a call mask.
        p.panel.CurrentFlat_Changed(4, 20);
        QCOMPARE(p.panel.intercomCount(), uint8_t(16));
        p.panel.AddMonitor_ToThisFlat(17);
        p.panel.RemoveMonitor_FromThisFlat(3);
        QCOMPARE(p.edited, before);
    }

    void withoutSupportNothingIsReported()
    {
        Panel p({standardRow(2, 30)}, 1, false, false);
        p.panel.CurrentFlat_Changed(0, 2);
        // With cascade unsupported the count stays at the 2 given on selection.
        p.panel.AddMonitor_ToThisFlat(3);
        QCOMPARE(p.panel.intercomCount(), uint8_t(2));
        QCOMPARE(p.changed.count(), 0);
    }

    void noFlatsReportsNoChange()
    {
        Panel p({}, 2);
        // With no row to compare, the host still gets a report: unchanged and valid.
        p.panel.CurrentFlat_Changed(0, 0);
        QCOMPARE(p.last(), GuiTest::report(false, true));
    }
};

QTEST_MAIN(TestDoorPanelCascadeSettings)
#include "tst_widget_door_panel_cascade_settings.moc"
