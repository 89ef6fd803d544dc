// What the workers show through the main window: message boxes, yes/no questions, the status
// line, the one shared progress dialog (with the taskbar progress), the status of running
// firmware updates, backups and restores, and the backup errors.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "network/logmessageerror.h"
#include "platform/prompts.h"
#include "platform/taskbarbutton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProgressDialog>

namespace {

// Lines the update library adds to its own texts, translated here.
[[maybe_unused]] const char* const LibraryLines[] = {
    QT_TRANSLATE_NOOP("MainWindow",
                      "The device did not confirm its release: it may still be in bootloader mode, and then "
                      "the next discovery will not find it."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "A device announced itself in bootloader mode during the procedure (another device, or "
                      "this one after a restart): what the procedure read or wrote is not proven. Make sure "
                      "no other device is being updated or restarted, then repeat the procedure."),
};

QString translated(const QString& text)
{
    // The lookup returns its source text when it finds no entry, so an unchanged result is read as
    // "not known". Texts without a line break stop there.
    const QString whole = QCoreApplication::translate("MainWindow", text.toUtf8().constData());
    if (whole != text || !text.contains(QLatin1Char('\n')))
        return whole;
    // A text made of several known lines (a library failure followed by its note) is taken line by line.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Unknown lines come back as they were and the order is kept. For "A\nB" with only B known,
    // the result is A followed by the translated B.
    for (QString& line : lines)
        line = QCoreApplication::translate("MainWindow", line.toUtf8().constData());
    return lines.join(QLatin1Char('\n'));
}

// Kinds 1 to 3 and 4 to 6 repeat the same three icons. The default serves 3 and 6;
// OnViewMessageBox lets no other value through.
Prompts::Icon iconOfKind(unsigned char kind)
{
    switch (kind) {
    case 1:
    case 4:
        return Prompts::Icon::Information;
    case 2:
    case 5:
        return Prompts::Icon::Warning;
    default:
        return Prompts::Icon::Critical;
    }
}

} // namespace

void MainWindow::OnViewMessageBox(QString text, unsigned char kind)
{
    if (m_closing)
        return;
    Prompts& prompts = Prompts::instance();
    // Kinds 1 to 3 go through the translation lookup. Kinds 4 to 6 are shown as given, as rich
    // text and without a title, so their text must already be markup in the user's language. Any
    // other kind shows nothing.
    if (kind >= 1 && kind <= 3)
        prompts.message(this, iconOfKind(kind), tr("Lumaq Revura"), translated(text));
    else if (kind >= 4 && kind <= 6)
        prompts.message(this, iconOfKind(kind), QString(), text, Qt::RichText);
}

// False means "no", but also that nothing was asked, because the window is closing or the kind is
// not 1 to 3. The caller cannot tell these apart.
bool MainWindow::OnViewMessageBox_YesOrNo(QString title, QString text, unsigned char kind)
{
    if (m_closing)
        return false;
    Prompts::Icon icon;
    switch (kind) {
    case 1:
        icon = Prompts::Icon::Question;
        break;
    case 2:
        icon = Prompts::Icon::Warning;
        break;
    case 3:
        icon = Prompts::Icon::Critical;
        break;
    default:
        return false;
    }
    return Prompts::instance().question(this, icon, title, text);
}

void MainWindow::OnChangeStatusLabelText(QString text)
{
    ui->lblStatus->setText(text);
}

// One dialog is made at the first show, updated by later calls and deleted when show is false. The
// result is false on every path and carries no information.
bool MainWindow::OnShow_ProgramMainWindow_ProgressDialog(bool show, QString title, bool, QString text,
                                                         uint32_t minimum, uint32_t maximum, uint32_t value)
{
    // While closing, a leftover dialog is deleted and the taskbar is not touched. Deleting a null
    // pointer does nothing, so repeated calls are harmless.
    if (m_closing) {
        delete m_progressDialog;
        m_progressDialog = nullptr;
        return false;
    }
    // Given again at each call, because windowHandle() is null until the window has a native
    // handle.
    m_taskbarButton->setWindow(windowHandle());
    m_taskbarProgress->setRange(int(minimum), int(maximum));
    m_taskbarProgress->setValue(int(value));
    m_taskbarProgress->show();
    if (!show) {
        // closeProgressDialog passes zeros, which have just been set above; this puts an ordinary
        // range at its start in their place.
        m_taskbarProgress->setRange(0, 2);
        m_taskbarProgress->setValue(0);
        delete m_progressDialog;
        m_progressDialog = nullptr;
        return false;
    }
    if (!m_progressDialog) {
        auto* dialog = new QProgressDialog(this);
        // Window modality blocks the main window while the box is up. It also makes
        // QProgressDialog::setValue process pending events, so other slots of this window can run
        // inside that call.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setFixedSize(300, 100);
        // A null button removes Cancel; with the close hint dropped below as well, the user is
        // offered no way to dismiss a running procedure.
        dialog->setCancelButton(nullptr);
        dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowCloseButtonHint &
                               ~Qt::WindowContextHelpButtonHint);
        // By default QProgressDialog resets and hides itself when the value reaches the maximum.
        // Here one device reaching its maximum is not the end of a run, so closing is left to the
        // show=false call.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        m_progressDialog = dialog;
        m_progressDialog->setWindowTitle(title);
        m_progressDialog->setLabelText(text);
        fitProgressDialogToText();
        m_progressDialog->setRange(int(minimum), int(maximum));
        m_progressDialog->setValue(int(value));
        m_progressDialog->show();
        return false;
    }
    m_progressDialog->setWindowTitle(title);
    m_progressDialog->setLabelText(text);
    // Must follow setLabelText, since the size hint depends on the new text.
    fitProgressDialogToText();
    m_progressDialog->setRange(int(minimum), int(maximum));
    m_progressDialog->setValue(int(value));
    return false;
}

void MainWindow::fitProgressDialogToText()
{
    // Still a fixed size, at least the first one, grown (never shrunk, so that it does not jump as the
    // counters change) to what the label needs in the window's style.
    m_progressDialog->ensurePolished();
    // Width and height grow separately: a 300x100 box whose hint is 340x90 becomes 340x100. The
    // caller must have made the dialog already.
    m_progressDialog->setFixedSize(m_progressDialog->size().expandedTo(m_progressDialog->sizeHint()));
}

void MainWindow::closeProgressDialog()
{
    // Going through the common method resets the taskbar progress along with deleting the box.
    OnShow_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
}

// Builds the whole box text for one operation. Backup and restore use fixed wording and ignore
// statusText; only an update shows it. For device 2 of 5 the counter reads "2/5".
QString MainWindow::countedLabel(const CountedOperationDialog& operation, const QString& statusText,
                                 int counter, int count) const
{
    // The expected end, once the procedure has said how long it takes.
    const QString endTime = m_expectedEnd.toString(QStringLiteral("HH:mm"));
    // Both wait lines below follow the same rule: a value of zero means no line.
    QString end = m_secondsToFinish > 0 ? QStringLiteral("\n") + tr("Expected end: ") + endTime : QString();
    if (m_bootloaderWaitSeconds > 0)
        end += QStringLiteral("\n") + waitLine(m_bootloaderWaitSeconds);
    if (m_announcementsWaitSeconds > 0)
        end += QStringLiteral("\n") + announcementsLine(m_announcementsWaitSeconds);
    switch (operation.kind) {
    case CountedOperation::Backup:
        return QStringLiteral("\n") + tr("Creation Backup... ") + QStringLiteral("\n") + tr("Device : ") +
               QString::number(counter) + QStringLiteral("/") + QString::number(count) + end +
               QStringLiteral("\n") + tr("Please not turn off any devices or close this program!") +
               QStringLiteral("\n");
    case CountedOperation::Restore:
    // A replacement is shown with the restore wording; its callers pass a count of 1.
    case CountedOperation::Replace:
        return QStringLiteral("\n") + tr("Restore Backup... ") + QStringLiteral("\n") + tr("Device : ") +
               QString::number(counter) + QStringLiteral("/") + QString::number(count) + end +
               QStringLiteral("\n") + tr("Please not turn off any devices or close this program!") +
               QStringLiteral("\n");
    case CountedOperation::Update:
        break;
    }
    // An update's text leaves out the expected end, so it adds the two wait lines itself instead
    // of using the string built above.
    return statusText + QStringLiteral("\n\n") + tr("Upgrade device : ") + QString::number(counter) +
           QStringLiteral("/") + QString::number(count) +
           (m_bootloaderWaitSeconds > 0 ? QStringLiteral("\n") + waitLine(m_bootloaderWaitSeconds)
                                        : QString()) +
           (m_announcementsWaitSeconds > 0 ? QStringLiteral("\n") + announcementsLine(m_announcementsWaitSeconds)
                                           : QString());
}

QString MainWindow::announcementsLine(int seconds)
{
    return tr("Waiting until no other device announces itself in bootloader mode: %1 s").arg(seconds);
}

void MainWindow::OnAnnouncementsWait(int seconds)
{
    if (m_closing)
        return;
    // Negative values become 0, which removes the line. Passing the stored bootloader wait back in
    // changes nothing there and only redraws the box. This wait appears only while a counted
    // dialog is visible.
    m_announcementsWaitSeconds = qMax(0, seconds);
    // The counted procedure's box shows it with the other wait, if any.
    OnBootloaderModeWait(m_bootloaderWaitSeconds);
}

QString MainWindow::waitLine(int seconds)
{
    return tr("Waiting for the previous bootloader session's traffic to end: %1 s").arg(seconds);
}

// Redraws the box with the remaining wait. A visible counted dialog takes it into its own label;
// otherwise a box with just the wait line is used, and zero ends that box if the wait opened it.
void MainWindow::OnBootloaderModeWait(int seconds)
{
    if (m_closing)
        return;
    m_bootloaderWaitSeconds = qMax(0, seconds);
    // Range and position are read back from the open box so that a wait tick changes the text but
    // not the bar. QProgressDialog's value can be -1, which would turn into a huge unsigned number
    // without the lower bound.
    const uint32_t minimum = m_progressDialog ? uint32_t(m_progressDialog->minimum()) : 0;
    const uint32_t maximum = m_progressDialog ? uint32_t(m_progressDialog->maximum()) : 0;
    const uint32_t value = m_progressDialog ? uint32_t(qMax(0, m_progressDialog->value())) : 0;
    for (const CountedOperationDialog& operation : qAsConst(m_countedOperations)) {
        if (!operation.dialog || !operation.dialog->isVisible())
            continue;
        // The kind is tested first because a replacement registers no count function; any other
        // dialog without one counts as 0.
        const int count = operation.kind == CountedOperation::Replace
                              ? 1
                              : (operation.deviceCount ? operation.deviceCount() : 0);
        OnShow_ProgramMainWindow_ProgressDialog(
            true, QStringLiteral("Lumaq Revura"), true,
            countedLabel(operation, m_lastStatusText, counterOf(operation.kind), count), minimum, maximum,
            value);
        return;
    }
    // A device sent into bootloader mode alone: the box says why nothing happens yet.
    if (m_bootloaderWaitSeconds > 0) {
        // Remembers that the wait itself opened the box, and stays set on later ticks, when the
        // box already exists. Example: 3 opens it and sets the flag, 2 finds a box but keeps the
        // flag, 0 closes it.
        m_waitBoxOwn = m_waitBoxOwn || !m_progressDialog;
        OnShow_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true, waitLine(seconds),
                                                minimum, maximum, value);
        return;
    }
    // A box opened by a procedure is left for that procedure to close.
    if (m_waitBoxOwn)
        closeProgressDialog();
    m_waitBoxOwn = false;
}

// Handles every status of a running procedure: a question, a step of a counted run, or a device
// updated alone. The result matters only for questions, where it is the user's answer; the other
// paths return false.
bool MainWindow::OnUpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                                 int CurrProgressBarValue, QString MessageToShow,
                                                 bool bAskQuestionToUser, bool bAskQuestionToUserWithAlert,
                                                 bool bUpdateProcessCompleted,
                                                 bool bUpdateProcessCompleted__Esit)
{
    if (m_closing)
        return false;
    if (bAskQuestionToUser) {
        // One answer serves every device of the run.
        if (m_bQuestionAnswered)
            return m_bStoredAnswer;
        m_bStoredAnswer = OnViewMessageBox_YesOrNo(QStringLiteral("Lumaq Revura"), MessageToShow,
                                                   bAskQuestionToUserWithAlert ? 1 : 2);
        // Stored only after the box has closed; later questions return this answer without asking
        // until the flag is cleared.
        m_bQuestionAnswered = true;
        return m_bStoredAnswer;
    }
    // A procedure's own reason for its failure goes into the report row of the procedure that ran it.
    if (bUpdateProcessCompleted && !bUpdateProcessCompleted__Esit && !MessageToShow.isEmpty())
        LogMessageError::GetInstance()->NoteProcedureFailure(translated(MessageToShow));
    // The last non-empty text is kept because wait ticks redraw an update's label with it.
    if (!MessageToShow.isEmpty())
        m_lastStatusText = MessageToShow;
    // A real status takes over the box, so a wait that ends later must not close it.
    m_waitBoxOwn = false;

    for (const CountedOperationDialog& operation : qAsConst(m_countedOperations)) {
        if (!operation.dialog || !operation.dialog->isVisible())
            continue;
        // A reference: the increment below changes the stored counter of this kind, which the wait
        // redraw also reads.
        int& counter = counterOf(operation.kind);
        const int count = operation.kind == CountedOperation::Replace
                              ? 1
                              : (operation.deviceCount ? operation.deviceCount() : 0);
        uint32_t minimum = uint32_t(MinProgressBarValue);
        uint32_t maximum = uint32_t(MaxProgressBarValue);
        uint32_t value = uint32_t(CurrProgressBarValue);
        // Example: 5 devices, counter 2, status 50 in a range of 0 to 200. The share is 25, so the
        // bar stands at 125 of 500. When that device completes, the share is 100 and the bar shows
        // 200.
        if (operation.kind == CountedOperation::Backup && count > 0) {
            // A backup's statuses end every device at 99 %: the bar shows the site instead, a
            // hundred steps per device, the running device's share as its status gives it.
            const bool done = bUpdateProcessCompleted && bUpdateProcessCompleted__Esit;
            const int span = MaxProgressBarValue - MinProgressBarValue;
            // The span test avoids a division by zero. The cap of 99 keeps the full hundred for a
            // successful completion.
            const int share = done || span <= 0
                                  ? (done ? 100 : 0)
                                  : qBound(0, (CurrProgressBarValue - MinProgressBarValue) * 100 / span, 99);
            minimum = 0;
            maximum = uint32_t(count) * 100;
            value = uint32_t(qBound(0, counter - 1, count)) * 100 + uint32_t(share);
        }
        OnShow_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true,
                                                countedLabel(operation, MessageToShow, counter, count),
                                                minimum, maximum, value);
        // Progress and failed completions stop here: only a success advances the counter.
        if (!(bUpdateProcessCompleted && bUpdateProcessCompleted__Esit))
            return false;
        ++counter;
        // The counter is the number of the device now running. With 3 devices, going from 2 to 3
        // carries on, and going from 3 to 4 ends the run.
        if (counter <= count)
            return false;
        // Closed before the result messages, so the modal progress box does not stay up beside
        // them.
        closeProgressDialog();
        switch (operation.kind) {
        case CountedOperation::Backup:
            // Reported by the backup dialog once the file is written: the devices being read is not
            // the backup being saved.
            break;
        case CountedOperation::Restore:
            OnViewMessageBox(tr("System restored from backup completed"), 1);
            break;
        case CountedOperation::Replace:
            OnViewMessageBox(tr("System restored from backup completed"), 1);
            break;
        case CountedOperation::Update:
            // Lets the next update run ask its question again.
            m_bQuestionAnswered = false;
            break;
        }
        // Runs after the result message; it is null for a backup, whose dialog finishes by itself.
        if (operation.endOfOperation)
            operation.endOfOperation();
        // Comes last, once the replacement dialog has been reset and hidden.
        if (operation.kind == CountedOperation::Replace)
            OnViewMessageBox(
                tr("It's recommended to remake a backup of the system since you've replaced one device."), 2);
        return false;
    }

    // A single device updated from its settings window or its table row. A status without text is
    // a file transfer's own report arriving after its operation's dialog has closed: nothing to show.
    if (MessageToShow.isEmpty())
        return false;
    // Reached only when no counted dialog is visible, so the status's own range and text are used
    // without a counter.
    if (!bUpdateProcessCompleted) {
        OnShow_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true, MessageToShow,
                                                uint32_t(MinProgressBarValue), uint32_t(MaxProgressBarValue),
                                                uint32_t(CurrProgressBarValue));
        return false;
    }
    closeProgressDialog();
    // The installer asked to close: the window goes as soon as the update has ended.
    if (!m_closeAfterFirmwareUpdate)
        Prompts::instance().message(
            this, bUpdateProcessCompleted__Esit ? Prompts::Icon::Information : Prompts::Icon::Critical,
            tr("Lumaq Revura"), translated(MessageToShow));
    return false;
}

// Every code, known or not, first resets the dialogs, asks for the release procedure and resets
// the main window; only then is a message chosen. An unknown code does all this and shows nothing.
void MainWindow::OnBackupError(int code, QString text)
{
    resetBackupDialogs();
    emit StartReleaseProcedure();
    OnResetMainWindow();
    switch (code) {
    case 1:
        OnViewMessageBox(tr("Backup file corrupted, please try again."), 2);
        break;
    case 16:
        // The text argument is set between two translated halves. The finished sentence goes
        // through the lookup in OnViewMessageBox again and comes back unchanged when it has no
        // entry of its own.
        OnViewMessageBox(tr("An error occurred while restore backup on ") + text +
                             tr(" device is ongoing, please try again!"),
                         2);
        break;
    case 32:
        OnViewMessageBox(
            tr("Sorry, but you cannot restore the backup on this/these device/s 8127 because your "
               "bootloader version is not updated. Please contact the customer service!"),
            2);
        break;
    case 64:
        OnViewMessageBox(
            tr("The procedure will be interrupted because ") + text +
                tr(" is connected to Norva Cloud. Please disconnect the device/s to use this function."),
            2);
        break;
    case 128:
        OnViewMessageBox(tr("An error occurred during the backup restoring process on the device  ") + text +
                             tr("! Please try again!"),
                         2);
        break;
    case 256:
        OnViewMessageBox(tr("Damaged file, try again or contact the customer service."), 2);
        break;
    case 512:
        // The dialog has been reset by now but is still asked whether it is saving: if so, the
        // message waits for the save, otherwise it appears at once.
        afterBackupSave([this] {
            OnViewMessageBox(tr("An error occurred during the backup creation on 8127 devices!"), 2);
        });
        break;
    case 1024:
        // Kind 2 sends the text through the lookup as plain text, unlike the rich text of code
        // 2048.
        OnViewMessageBox(text, 2);
        break;
    case 2048:
        // The text is captured by value because the lambda may run after this method has returned.
        afterBackupSave([this, text] { OnViewMessageBox(text, 5); });
        break;
    default:
        break;
    }
}
