#include "prompts.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString Prompts::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}
