#include "optiondialogsite.h"

#include "common/guitest.h"
#include "panels/widget_options_base.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

namespace {
const int OpenTimeoutMs = 60000;
const int WriteTimeoutMs = 120000;
const QString Written = QStringLiteral("Device Correctly Updated");
const QString NotAvailable = QStringLiteral("This function is not available yet");
} // namespace

bool OptionDialogSite::start(const QStringList& devices, int rows, QString* error)
{
    if (!SiteProgram::start(devices, error))
        return false;
    if (!discover(rows)) {
        *error = QStringLiteral("discovery did not end with %1 rows; boxes: %2").arg(rows).arg(shownTexts());
        return false;
    }
    return true;
}

bool OptionDialogSite::open(int id, QDialog* dialog, QString* error)
{
    if (!dialog) {
        *error = QStringLiteral("the model's dialog is not part of the program");
        return false;
    }
    const int row = rowOfId(id);
    QPushButton* button = row < 0 ? nullptr : rowButton(row, 6);
    if (!button || !button->isEnabled()) {
        *error = QStringLiteral("no enabled properties button for the device %1").arg(id);
        return false;
    }
    const int boxesBefore = prompts.texts().size();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return dialog->isVisible() || prompts.texts().size() > boxesBefore; },
                         OpenTimeoutMs) ||
        !dialog->isVisible()) {
        *error = QStringLiteral("the dialog did not open; boxes: %1").arg(shownTexts());
        return false;
    }
    if (!GuiTest::showActive(dialog)) {
        *error = QStringLiteral("the dialog did not become active");
        return false;
    }
    return true;
}

QPushButton* OptionDialogSite::applyButton(QDialog* dialog)
{
    auto* base = dialog ? dialog->findChild<widget_options_base*>() : nullptr;
    return base ? GuiTest::child<QPushButton>(base, QStringLiteral("btnApplyAllChanges")) : nullptr;
}

bool OptionDialogSite::apply(QDialog* dialog, QString* error)
{
    if (applyForBox(dialog) != Written) {
        *error = QStringLiteral("the write did not succeed; boxes: %1").arg(shownTexts());
        return false;
    }
    return true;
}

QString OptionDialogSite::applyForBox(QDialog* dialog)
{
    QPushButton* button = applyButton(dialog);
    if (!button || !button->isEnabled())
        return QString();
    const int boxesBefore = prompts.texts().size();
    GuiTest::click(button);
    // The write's own box ends it; any other box first (a refusal, a failure) is its end too.
    if (!QTest::qWaitFor([&] { return prompts.texts().size() > boxesBefore; }, WriteTimeoutMs))
        return QString();
    return prompts.texts().at(boxesBefore);
}

bool OptionDialogSite::close(QDialog* dialog, QString* error)
{
    dialog->close();
    if (!QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000)) {
        *error = QStringLiteral("the dialog stayed open; boxes: %1").arg(shownTexts());
        return false;
    }
    return true;
}

QString OptionDialogSite::shownTexts() const
{
    return prompts.texts().join(QStringLiteral(" | "));
}

bool OptionDialogSite::saidNotAvailable() const
{
    for (const QString& text : prompts.texts()) {
        if (text.startsWith(NotAvailable))
            return true;
    }
    return false;
}

QString OptionDialogSite::differences(const QByteArray& actual, const QByteArray& expected)
{
    QStringList out;
    if (actual.size() != expected.size())
        out << QStringLiteral("size %1 want %2").arg(actual.size()).arg(expected.size());
    const int n = qMin(actual.size(), expected.size());
    for (int i = 0; i < n && out.size() < 24; ++i) {
        if (actual.at(i) != expected.at(i))
            out << QStringLiteral("%1: %2 want %3")
                       .arg(i)
                       .arg(quint8(actual.at(i)), 2, 16, QLatin1Char('0'))
                       .arg(quint8(expected.at(i)), 2, 16, QLatin1Char('0'));
    }
    return out.join(QStringLiteral(", "));
}
