#include "prompts.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {
Prompts* g_override = nullptr;

QMessageBox::Icon toBoxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Critical:
        return QMessageBox::Critical;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// The suffix of a filter's first pattern ("Lumaq Report (*.pdf)" gives "pdf"); empty when none.
QString suffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    return pattern.match(filter).captured(1);
}
} // namespace

Prompts::~Prompts() = default;

Prompts& Prompts::instance()
{
    static Prompts realDialogs;
    return g_override ? *g_override : realDialogs;
}

void Prompts::setInstance(Prompts* prompts)
{
    g_override = prompts;
}

void Prompts::message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                      Qt::TextFormat format)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setTextFormat(format);
    box.exec();
}

bool Prompts::question(QWidget* parent, Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Questions carry device texts and file names: never read as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

int Prompts::choose(QWidget* parent, Icon icon, const QString& title, const QString& text,
                    const QStringList& buttons)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::AcceptRole);
    box.exec();
    return added.indexOf(box.clickedButton());
}

int Prompts::askStandard(QWidget* parent, Icon icon, const QString& title, const QString& text,
                         const QString& informativeText, int buttons, int defaultButton,
                         const QList<QPair<int, QString>>& texts)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::StandardButtons(buttons), parent);
    box.setInformativeText(informativeText);
    box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    for (const auto& [button, label] : texts)
        if (QAbstractButton* b = box.button(QMessageBox::StandardButton(button)))
            b->setText(label);
    return box.exec();
}

QString Prompts::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList Prompts::openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString Prompts::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter)
{
    // Started as Qt's own save dialog starts: a start path that is not a folder names the file.
    const QFileInfo start(dir);
    const bool startsAtFile = !dir.isEmpty() && !start.isDir();
    QFileDialog dialog(parent, caption, startsAtFile ? start.absolutePath() : dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (startsAtFile)
        dialog.selectFile(start.fileName());
    // A bare name gets the suffix of the chosen filter, before the dialog asks about overwriting, so
    // that the file can be found by the dialogs that open it.
    dialog.setDefaultSuffix(suffixOfFilter(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(suffixOfFilter(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString Prompts::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}
